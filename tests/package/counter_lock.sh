#!/usr/bin/env bash
# The real game, under a private Xvfb, while another program holds the play counter's lock: the
# title screen still comes up at once, one line says this start is not counted, the counter is
# left as it was, and SIGTERM ends the game within a second with status 0.
#   counter_lock.sh GAME ASSETS
set -uo pipefail
game=$(realpath "$1") assets=$(realpath "$2")
# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"
command -v flock >/dev/null || { echo "skipped: flock is not installed"; exit 77; }
start_xvfb

failed=0
work=$tmp/work
mkdir "$work"
ln -s "$assets"/* "$work"/
rm -f "$work/omoksave.dat" "$work/.omoksave.dat.lock"
counter=$'651575427427\x34124\r'
printf '%s\n' "$counter" >"$work/omoksave.dat"
flock -o "$work/.omoksave.dat.lock" sleep 60 &
holder=$!
for _ in $(seq 50); do
  flock -n "$work/.omoksave.dat.lock" true || break
  sleep 0.05
done
(cd "$work" && exec "$game" --no-music) 2>"$tmp/stderr" &
gpid=$!
await_window "$gpid" || { echo "no window"; exit 1; }
sleep 0.5
skip_to_title "$gpid"
line="omok: omoksave.dat is in use by another program; this start is not counted"
for _ in $(seq 40); do
  grep -qxF "$line" "$tmp/stderr" && break
  sleep 0.05
done
grep -qxF "$line" "$tmp/stderr" || { echo "not said: $(cat "$tmp/stderr")"; failed=1; }
[ "$(grep -c 'omoksave' "$tmp/stderr")" -eq 1 ] || { echo "said more than once: $(cat "$tmp/stderr")"; failed=1; }
[ "$(windows "$gpid" | wc -l)" -eq 1 ] || { echo "$(windows "$gpid" | wc -l) windows instead of the title"; failed=1; }
before=$(date +%s%N)
end_with "$gpid" TERM
took=$((($(date +%s%N) - before) / 1000000))
gpid=""
[ "$status" = 0 ] && [ "$took" -lt 1000 ] || { echo "SIGTERM: status $status after $took ms"; failed=1; }
[ "$(cat "$work/omoksave.dat")" = "$counter" ] || { echo "the counter became $(cat "$work/omoksave.dat")"; failed=1; }
kill $(pgrep -P "$holder") "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
[ "$failed" -eq 0 ] && echo "held lock: the title, one line, SIGTERM after $took ms"
exit $failed
