#!/usr/bin/env bash
# The real game, under a private Xvfb, ends promptly with status 0 when sent SIGNAL: during the
# intro, with its skip box open, with the title's greeting box open, and on the title screen.
# Each state is waited for as it shows, not for a time; a failure shows the game's standard error.
#   signals.sh GAME ASSETS SIGNAL
set -uo pipefail
game=$1 assets=$2 signal=$3
# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"
start_xvfb

failed=0
# STATE STEPS: the steps of desktop.sh from the intro (- for none) that lead to STATE, each
# waiting for what it leads to.
for row in "intro -" "skip-box intro_to_skip_box" \
  "greeting-box intro_to_skip_box,skip_box_to_farewell,farewell_to_greeting" "title skip_to_title"; do
  read -r state steps <<<"$row"
  work=$tmp/work-$state
  mkdir "$work"
  ln -s "$assets"/* "$work"/
  (cd "$work" && ulimit -c unlimited && exec "$game") 2>"$tmp/stderr-$state" &
  gpid=$!
  # tell WHAT: the row failed; the game's standard error follows.
  tell() {
    echo "$state: $1"
    echo "-- the game's standard error:"
    cat "$tmp/stderr-$state"
    failed=1
  }
  if ! await_window "$gpid" || ! await_windows "$gpid" "only '721x366 토롱오목'"; then
    tell "no intro window"; kill -KILL "$gpid" 2>/dev/null; wait "$gpid"; gpid=""; continue
  fi
  sleep 0.5
  reached=1
  if [ "$steps" != - ]; then
    IFS=, read -ra each <<<"$steps"
    for step in "${each[@]}"; do "$step" "$gpid" || { reached=0; break; }; done
  fi
  if [ $reached -eq 0 ]; then
    tell "did not reach the state"; kill -KILL "$gpid" 2>/dev/null; wait "$gpid"; gpid=""; continue
  fi
  shown=$(windows "$gpid" | wc -l)
  end_with "$gpid" "$signal"
  gpid=""
  cores=$(find "$work" -maxdepth 1 -name 'core*' ! -type l | wc -l)
  if [ "$status" != 0 ] || [ "$cores" -ne 0 ]; then
    tell "exit status $status, $cores core files after SIG$signal"
  else
    echo "$state: $shown windows, SIG$signal, exit status 0"
  fi
done
exit $failed
