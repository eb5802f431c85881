#!/usr/bin/env bash
# The real game with a FIFO where the soundfont should be, bound over it in a private mount
# namespace: the title's music and the hand-over to the game screen go on without it, one line
# says why the music stays silent, and SIGTERM ends the game within a second.
#   soundfont_fifo.sh GAME ASSETS SOUNDFONT
# Exits 77 (skipped) without the soundfont or where no private mount namespace can be made.
set -uo pipefail
game=$1 assets=$2 soundfont=$3
[ -f "$soundfont" ] || { echo "skipped: no soundfont $soundfont"; exit 77; }
unshare -rm mount --bind /dev/null "$soundfont" 2>/dev/null ||
  { echo "skipped: no private mount namespace here"; exit 77; }
# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"
start_xvfb

work=$tmp/work
mkdir "$work"
ln -s "$assets"/* "$work"/
mkfifo "$tmp/soundfont"
# The game is the namespace's first process: unshare and the shell exec into it.
# shellcheck disable=SC2016 # the inner shell expands its own arguments
(cd "$work" && exec unshare -rm sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' - \
  "$tmp/soundfont" "$soundfont" "$game") 2>"$tmp/stderr" &
gpid=$!
await_window "$gpid" || { echo "no window"; cat "$tmp/stderr"; exit 1; }
sleep 0.5
skip_to_title "$gpid"
title_to_game "$gpid"
failed=0
shown=$(xdotool search --onlyvisible --pid "$gpid" --name '< 토 롱 오 목>' 2>/dev/null | wc -l)
[ "$shown" -eq 1 ] || { echo "FAIL: the game screen did not open"; failed=1; }
t0=$(date +%s%N)
end_with "$gpid" TERM
gpid=""
took=$((($(date +%s%N) - t0) / 1000000))
echo "ended $took ms after SIGTERM, status $status"
if [ "$status" != 0 ] || [ "$took" -ge 1000 ]; then echo "FAIL: status $status after $took ms"; failed=1; fi
lines=$(grep -c 'music' "$tmp/stderr")
echo "said: $(cat "$tmp/stderr")"
if [ "$lines" -ne 1 ] || ! grep -q 'soundfont' "$tmp/stderr"; then echo "FAIL: $lines lines of music"; failed=1; fi
exit $failed
