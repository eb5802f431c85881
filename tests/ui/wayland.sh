#!/usr/bin/env bash
# The real game under a headless Wayland compositor: it opens its window there, runs for a few
# seconds and ends with status 0 on SIGTERM. Skipped (77) without weston or Qt's Wayland plugin.
#   wayland.sh GAME ASSETS
set -uo pipefail
game=$1 assets=$2
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
plugin=$(find /usr/lib /usr/lib64 -path '*qt6/plugins/platforms/libqwayland*' 2>/dev/null | head -n1)
[ -n "$plugin" ] || { echo "skipped: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }

tmp=$(mktemp -d)
wpid="" gpid=""
cleanup() {
  [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null && wait "$wpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 700 "$tmp/runtime" "$tmp/work"
ln -s "$assets"/* "$tmp/work"/
export XDG_RUNTIME_DIR=$tmp/runtime
unset DISPLAY
weston --backend=headless-backend.so --socket=wl-omok --idle-time=0 >"$tmp/weston.log" 2>&1 &
wpid=$!
for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/wl-omok" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/wl-omok" ] || { echo "weston did not start"; cat "$tmp/weston.log"; exit 1; }

# The protocol log shows the window made as a desktop toplevel and drawn into.
(cd "$tmp/work" && WAYLAND_DISPLAY=wl-omok QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 exec "$game") \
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
