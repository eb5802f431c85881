#!/usr/bin/env bash
# The real game under a headless Wayland compositor: it opens its window there, runs for a few
# seconds and ends with status 0 on SIGTERM. Skipped (77) without weston or Qt's Wayland plugin.
#   wayland.sh GAME ASSETS
set -uo pipefail
game=$1 assets=$2
# shellcheck source=weston.sh
. "$(dirname "$0")/weston.sh"
mkdir "$tmp/work"
ln -s "$assets"/* "$tmp/work"/

# The protocol log shows the window made as a desktop toplevel and drawn into.
(cd "$tmp/work" && WAYLAND_DEBUG=1 exec "$game") \
  >"$tmp/stdout" 2>"$tmp/stderr" &
gpid=$!
sleep 4
if ! kill -0 "$gpid" 2>/dev/null; then
  wait "$gpid"
  echo "the game ended by itself with status $? within 4 s"
  grep -v '^\[' "$tmp/stderr" | head -20
  exit 1
fi
failed=0
grep -q 'xdg_surface.*get_toplevel' "$tmp/stderr" || { echo "no toplevel window was made"; failed=1; }
grep -q 'wl_surface.*attach' "$tmp/stderr" || { echo "the window was never drawn"; failed=1; }
kill -TERM "$gpid"
for _ in $(seq 1 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$gpid" 2>/dev/null; then
  echo "still running 5 s after SIGTERM"
  exit 1
fi
wait "$gpid"
status=$?
gpid=""
if [ "$status" -ne 0 ]; then
  echo "exit status $status after SIGTERM"
  grep -v '^\[' "$tmp/stderr" | head -20
  failed=1
fi
[ $failed -eq 0 ] && echo "ran 4 s on Wayland, SIGTERM, exit status 0"
exit $failed
