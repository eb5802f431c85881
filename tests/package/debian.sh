#!/usr/bin/env bash
# The Debian package, built as a distribution builds it from a copy of the source tree in a
# scratch folder (so the tree stays clean), without its own test run: the binary package holds
# the game in /usr/games with the distribution's hardening, its manual page, changelog and
# copyright, its sound modules in /usr/lib, and none of the pictures built into the program; lintian on the binary and the
# source package, pedantic tags shown, finds no error and no warning. Skipped (77) without the
# packaging tools.
#   debian.sh SOURCE VERSION BUILTIN
# BUILTIN: the pictures built into the program, comma-separated. OMOK_PACKAGE_JOBS sets the
# build's parallel jobs (4 unless given).
set -uo pipefail
source=$1 version=$2
IFS=, read -ra builtin <<<"$3"
for tool in dpkg-buildpackage dh lintian hardening-check; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tree=$tmp/omok-$version
mkdir "$tree"
# The tree as checked out or being edited, without build folders, the repository, the browser
# build's npm modules or what an earlier package build in the tree left behind.
tar -C "$source" --exclude-vcs --exclude='./build*' --exclude='./.cache' --exclude='./obj-*' \
  --exclude='./src/web/node_modules' \
  --exclude='./debian/omok' --exclude='./debian/omok-dbgsym' --exclude='./debian/.debhelper' \
  --exclude='./debian/tmp' --exclude='./debian/files' --exclude='./debian/*.substvars' \
  --exclude='./debian/debhelper-build-stamp' -cf - . | tar -C "$tree" -xf -

failed=0
changelog=$(cd "$tree" && dpkg-parsechangelog -S Version)
[ "$changelog" = "$version" ] || { echo "debian/changelog is at $changelog, the project at $version"; failed=1; }

# The source package first, while the copy is clean; then the binary package from the copy.
if ! (cd "$tmp" && dpkg-source -b "$(basename "$tree")") >"$tmp/source.log" 2>&1; then
  echo "dpkg-source failed:"; cat "$tmp/source.log"; exit 1
fi
if ! (cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=${OMOK_PACKAGE_JOBS:-4}" \
  dpkg-buildpackage -us -uc -b -Pnocheck) >"$tmp/build.log" 2>&1; then
  echo "dpkg-buildpackage failed:"
  tail -n 40 "$tmp/build.log"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$tmp/omok_${changelog}_$arch.deb
changes=$tmp/omok_${changelog}_$arch.changes
dsc=$tmp/omok_$changelog.dsc
[ -f "$deb" ] && [ -f "$changes" ] && [ -f "$dsc" ] || { echo "no $(basename "$deb"), .changes and .dsc:"; ls "$tmp"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/games/omok ./usr/share/man/man6/omok.6.gz ./usr/share/doc/omok/copyright \
  ./usr/share/doc/omok/changelog.gz ./usr/share/omok/title.bmp \
  ./usr/share/applications/io.github.torongomok.omok.desktop ./usr/share/omok/fonts/omok-Gothic.ttf; do
  grep -qx "$path" <<<"$contents" || { echo "the package lacks $path"; failed=1; }
done
grep -q '^\./usr/bin/' <<<"$contents" && { echo "the package puts programs in /usr/bin"; failed=1; }
for b in "${builtin[@]}"; do
  grep -qx "./usr/share/omok/$b" <<<"$contents" && { echo "the package installs the built-in $b"; failed=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for font in fonts-nanum fonts-nanum-extra timgm6mb-soundfont; do
  grep -qE "(^|, )$font(,|$| )" <<<"$depends" || { echo "Depends lacks $font: $depends"; failed=1; }
done

# The sound stack is two private modules of the game's, and the libraries they link are depended on.
modules=()
for name in omok-sound-output.so omok-sound-synth.so; do
  module=./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/omok/$name
  modules+=("$module")
  grep -qx "$module" <<<"$contents" || { echo "the package lacks $module"; failed=1; }
done
for lib in libfluidsynth3 libpulse0 libasound2; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || { echo "Depends lacks $lib: $depends"; failed=1; }
done

# Position-independent, stack protector, fortified functions, read-only relocations, bound now;
# control-flow protection is not among Debian 12's hardening flags.
dpkg-deb -x "$deb" "$tmp/root"
# The outputs' module, built with the same flags, calls only the string and memory functions whose
# bounds the compiler knows, so hardening-check finds no fortified call in it to judge by.
if ! hardening-check --nocfprotection "$tmp/root/usr/games/omok" "$tmp/root/${modules[1]}" >"$tmp/hardening" 2>&1 ||
  ! hardening-check --nocfprotection --nofortify "$tmp/root/${modules[0]}" >>"$tmp/hardening" 2>&1; then
  echo "not hardened:"; cat "$tmp/hardening"; failed=1
fi

# Lintian refuses nothing for running as root, but says so; that line is not a finding.
lintian --pedantic --display-info --fail-on error,warning "$changes" "$dsc" 2>&1 |
  grep -v '^running with root privileges is not recommended!$' >"$tmp/lintian"
status=${PIPESTATUS[0]}
if [ -s "$tmp/lintian" ]; then echo "lintian:"; cat "$tmp/lintian"; fi
[ $status -eq 0 ] || { echo "lintian found errors or warnings (status $status)"; failed=1; }

[ $failed -eq 0 ] && echo "$(basename "$deb"): /usr/games/omok hardened, manual page, changelog, copyright;" \
  "lintian on the .changes and the .dsc: $(grep -c . "$tmp/lintian") tags, no error or warning"
exit $failed
