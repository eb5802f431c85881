# shellcheck shell=bash
# Sourced by the tests of the real game's sound: skipped (status 77) without pulseaudio, pactl,
# parec or a further tool named in $sound_tools; a private display (desktop.sh) and the sound
# server's functions (sound_server.sh), the server, the game and the display ended at the exit;
# `fail` marks the test failed in $failed; `launch_game` runs the game. The caller sets $game
# and $assets, and starts the server itself.

for tool in pulseaudio pactl parec ${sound_tools:-}; do
  command -v "$tool" >/dev/null || { echo "skipped: needs $tool (scripts/setup.sh installs it)"; exit 77; }
done
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=desktop.sh
. "$here/desktop.sh"
# shellcheck source=sound_server.sh
. "$here/sound_server.sh"
# A server a test stopped (SIGSTOP) is woken first, or it could not be ended.
trap '[ -n "$spid" ] && kill -CONT "$spid" 2>/dev/null; stop_sound_server; cleanup' EXIT
trap 'exit 1' INT TERM HUP
start_xvfb

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# launch_game [OPTIONS...]: the game in a scratch folder holding the assets and no play counter,
# once its first window shows; its process id in $gpid, its standard error in $tmp/stderr.
launch_game() {
  local work=$tmp/work-$RANDOM
  mkdir "$work"
  cp -r "$assets"/. "$work"/
  rm -f "$work/omoksave.dat"
  (cd "$work" && exec "$game" "$@") 2>"$tmp/stderr" &
  gpid=$!
  await_window "$gpid" || { fail "no window"; return 1; }
  sleep 0.5
}
