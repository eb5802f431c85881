#!/usr/bin/env bash
# An install into a DESTDIR holds every file a desktop expects, the manual page, the sound modules, the effects' clips and the
# pictures and music of the build's asset folder without the play counter and without the
# pictures BUILTIN (comma-separated) the program carries inside itself; the fonts cut to the
# game's texts, when the build cut them, in the data folder's fonts/.
#   install_tree.sh BUILD PREFIX BINDIR DATADIR ASSETS APP_ID MANDIR BUILTIN SIZE...
set -euo pipefail
build=$1 prefix=$2 bindir=$3 datadir=$4 assets=$5 id=$6 mandir=$7
IFS=, read -ra builtin <<<"$8"
shift 8
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" >/dev/null
root=$dest$prefix
failed=0
need() {
  if [ ! -s "$1" ]; then echo "missing or empty: ${1#"$dest"}"; failed=1; fi
}

need "$root/$bindir/omok"
[ -x "$root/$bindir/omok" ] || { echo "not executable: $bindir/omok"; failed=1; }
need "$root/$datadir/applications/$id.desktop"
need "$root/$datadir/metainfo/$id.metainfo.xml"
need "$root/$mandir/man6/omok.6"
# The sound modules, in the game's own folder of the library folder, as the program looks for them.
for module in omok-sound-output.so omok-sound-synth.so; do
  modules=$(find "$root" -name "$module" -path "*/lib*/omok/$module" -type f)
  [ "$(wc -w <<<"$modules")" -eq 1 ] || { echo "no one sound module lib.../omok/$module: '$modules'"; failed=1; }
done
# Each effect's clip beside its notes.
for midi in "$root/$datadir"/omok/fx_*.mid; do
  need "${midi%.mid}.fxc"
done
for size in "$@"; do
  png=$root/$datadir/icons/hicolor/${size}x${size}/apps/$id.png
  need "$png"
  # The PNG's own header must give the size of its folder.
  if [ -s "$png" ]; then
    got=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$got" = "${size}x${size}" ] || { echo "$png is $got"; failed=1; }
  fi
done

# Every picture, piece of music and effect's clip the build made but those built in, byte for byte, and
# nothing else.
is_builtin() {
  local b
  for b in "${builtin[@]}"; do [ "$b" = "$1" ] && return 0; done
  return 1
}
[ ${#builtin[@]} -gt 0 ] || { echo "no built-in pictures named"; failed=1; }
for b in "${builtin[@]}"; do
  [ -e "$assets/$b" ] || { echo "the build made no built-in picture $b"; failed=1; }
  [ -e "$root/$datadir/omok/$b" ] && { echo "installed though built in: $b"; failed=1; }
done
count=0
for f in "$assets"/*.ico "$assets"/*.bmp "$assets"/*.mid "$assets"/*.fxc "$assets"/fonts/*.ttf; do
  [ -e "$f" ] || continue
  is_builtin "$(basename "$f")" && continue
  count=$((count + 1))
  name=${f#"$assets/"}
  cmp -s "$f" "$root/$datadir/omok/$name" || { echo "not installed as built: $name"; failed=1; }
done
[ "$count" -gt 0 ] || { echo "the build's asset folder $assets holds no pictures"; failed=1; }
installed=$(find "$root/$datadir/omok" -type f | wc -l)
[ "$installed" -eq "$count" ] || { echo "share/omok holds $installed files, the build made $count:"; ls "$root/$datadir/omok"; failed=1; }

[ $failed -eq 0 ] && echo "install tree complete: $count assets (${#builtin[@]} built in left out), $# icon sizes, the manual page"
exit $failed
