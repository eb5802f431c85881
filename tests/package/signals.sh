#!/usr/bin/env bash
# The real game, under a private Xvfb, ends promptly with status 0 when sent SIGNAL: during the
# intro, with its skip box open, with the title's greeting box open, and on the title screen.
#   signals.sh GAME ASSETS SIGNAL
set -uo pipefail
game=$1 assets=$2 signal=$3
# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"
start_xvfb

failed=0
# STATE KEYS WINDOWS: after the keys KEYS (- for none), WINDOWS windows show (0: any number).
# The game opens on the intro; Escape asks whether to skip it; Return says yes and closes the
# farewell; the title's greeting box then stands alone until Return shows the title screen.
for row in "intro - 1" "skip-box Escape 2" "greeting-box Escape,Return,Return 0" \
  "title Escape,Return,Return,Return 1"; do
  read -r state keys expected <<<"$row"
  work=$tmp/work-$state
  mkdir "$work"
  ln -s "$assets"/* "$work"/
  (cd "$work" && ulimit -c unlimited && exec "$game") 2>"$tmp/stderr-$state" &
  gpid=$!
  if ! await_window "$gpid"; then
    echo "$state: no window"; failed=1; kill -KILL "$gpid"; wait "$gpid"; gpid=""; continue
  fi
  sleep 0.5
  if [ "$keys" != - ]; then
    IFS=, read -ra presses <<<"$keys"
    for k in "${presses[@]}"; do press_return "$gpid" "$k"; done
  fi
  shown=$(windows "$gpid" | wc -l)
  if [ "$expected" -ne 0 ] && [ "$shown" -ne "$expected" ]; then
    echo "$state: $shown windows instead of $expected"; failed=1
  fi
  end_with "$gpid" "$signal"
  gpid=""
  cores=$(find "$work" -maxdepth 1 -name 'core*' ! -type l | wc -l)
  if [ "$status" != 0 ] || [ "$cores" -ne 0 ]; then
    echo "$state: exit status $status, $cores core files after SIG$signal"; failed=1
    cat "$tmp/stderr-$state"
  else
    echo "$state: $shown windows, SIG$signal, exit status 0"
  fi
done
exit $failed
