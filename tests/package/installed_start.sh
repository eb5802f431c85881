#!/usr/bin/env bash
# The installed game, started by its desktop entry's command from an empty folder with a fresh
# player data folder, under a private Xvfb: it makes that folder, finds every picture and piece
# of music the build made in its installed data folder and its sound module in the install, leaves
# the working folder alone, and
# ends on SIGTERM. The build's own copy, started the same way, misses its pictures: that shows
# the check can see a miss.
#   installed_start.sh BUILD PREFIX BINDIR DATADIR ASSETS APP_ID
set -uo pipefail
build=$1 prefix=$2 bindir=$3 datadir=$4 assets=$5 id=$6
# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"
start_xvfb

DESTDIR=$tmp/root cmake --install "$build" >/dev/null || { echo "install failed"; exit 1; }
root=$tmp/root$prefix
command=$(sed -n 's/^Exec=//p' "$root/$datadir/applications/$id.desktop")
[ -n "$command" ] || { echo "the desktop entry has no Exec line"; exit 1; }

# run NAME BINDIR: starts the entry's command found in BINDIR from an empty folder, leaves the
# intro for the title screen so that its pictures are drawn, ends it; its stderr in $tmp/NAME.err.
run() {
  mkdir -p "$tmp/$1/work" "$tmp/$1/home"
  # shellcheck disable=SC2086 # the Exec line is a command with its arguments
  (cd "$tmp/$1/work" &&
    PATH=$2:$PATH HOME=$tmp/$1/home XDG_DATA_HOME=$tmp/$1/data exec $command) 2>"$tmp/$1.err" &
  gpid=$!
  if ! await_window "$gpid"; then
    echo "$1: no window"; cat "$tmp/$1.err"; exit 1
  fi
  sleep 0.5
  skip_to_title "$gpid"
  sleep 0.5
  # The synthesiser's module the title's music loaded.
  LC_ALL=C grep -o '/.*/omok-sound-synth\.so$' "/proc/$gpid/maps" | head -n1 >"$tmp/$1.module"
  # The font files the title's texts were set in.
  LC_ALL=C grep -o '/.*\.ttf$' "/proc/$gpid/maps" | sort -u >"$tmp/$1.fonts"
  end_with "$gpid" TERM
  gpid=""
}
# The names of the files the game could not find that the build makes.
missed() {
  grep -o '"[^"]*" not found' "$tmp/$1.err" | sed 's/^"\(.*\)" not found$/\1/' | sort -u |
    while IFS= read -r name; do [ -e "$assets/$name" ] && echo "$name"; done
}

failed=0
run build "$build"
[ -n "$(missed build)" ] || { echo "the build's copy, away from its pictures, reported no missing file"; failed=1; }

# checkInstalled NAME ROOT: the copy run as NAME made its player data folder with the counter in
# it, found every file the build made and its sound module in the install under ROOT, and left
# its working folder alone.
checkInstalled() {
  local bad=0
  LC_ALL=C grep -qF "$2/" "$tmp/$1.module" ||
    { echo "$1: the sound module came from elsewhere than the install: '$(cat "$tmp/$1.module")'"; bad=1; }
  [ "$status" = 0 ] || { echo "$1: exit status $status after SIGTERM"; bad=1; }
  [ -d "$tmp/$1/data/omok" ] || { echo "$1: no player data folder \$XDG_DATA_HOME/omok"; bad=1; }
  [ -f "$tmp/$1/data/omok/omoksave.dat" ] || { echo "$1: no play counter in \$XDG_DATA_HOME/omok"; bad=1; }
  if [ -n "$(missed "$1")" ]; then echo "$1: not found when installed:" $(missed "$1"); bad=1; fi
  # With the fonts cut to the game's texts, the title is set in them, from the install, and the
  # whole installed fonts stay unmapped.
  if [ -d "$assets/fonts" ] && [ "$1" = installed ]; then
    LC_ALL=C grep -qF "$2$prefix/$datadir/omok/fonts/" "$tmp/$1.fonts" ||
      { echo "$1: no cut font mapped from the install:" $(cat "$tmp/$1.fonts"); bad=1; }
    LC_ALL=C grep -v "^$2/" "$tmp/$1.fonts" | grep -q . &&
      { echo "$1: whole fonts mapped besides the cuts:" $(grep -v "^$2/" "$tmp/$1.fonts"); bad=1; }
  fi
  if grep -q 'unreadable' "$tmp/$1.err"; then echo "$1: an installed file is unreadable"; bad=1; fi
  if [ -n "$(ls -A "$tmp/$1/work")" ]; then
    echo "$1: the working folder was written to:"; ls -A "$tmp/$1/work"; bad=1
  fi
  if [ $bad -ne 0 ]; then
    echo "--- the $1 game's standard error:"; cat "$tmp/$1.err"; failed=1
  fi
}

run installed "$root/$bindir"
checkInstalled installed "$tmp/root"
# The same install moved into a folder whose name is no UTF-8 is still an install.
moved=$tmp/$'\xff\xfe moved'
mv "$tmp/root" "$moved"
run moved "$moved$prefix/$bindir"
checkInstalled moved "$moved"
if [ $failed -eq 0 ]; then
  echo "'$command' from $bindir, and moved into a folder named in bytes that are no UTF-8: data folder" \
    "made with the counter in it, every built file found; the build's copy missed $(missed build | wc -l)"
fi
exit $failed
