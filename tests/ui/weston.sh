# shellcheck shell=bash
# Sourced by the tests that run Qt windows under a headless Wayland compositor: skips (77)
# without weston or Qt's Wayland plugin, makes a scratch folder $tmp with a private runtime
# folder, starts weston there and sets WAYLAND_DISPLAY (DISPLAY unset). At the exit the
# caller's process $gpid, weston and the scratch folder go.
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
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime
unset DISPLAY
weston --backend=headless-backend.so --socket=wl-omok --idle-time=0 >"$tmp/weston.log" 2>&1 &
wpid=$!
for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/wl-omok" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/wl-omok" ] || { echo "weston did not start"; cat "$tmp/weston.log"; exit 1; }
export WAYLAND_DISPLAY=wl-omok QT_QPA_PLATFORM=wayland
