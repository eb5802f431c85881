#!/usr/bin/env bash
# The boxes' titles under a real window manager: openbox on a private Xvfb frames each box,
# and its title bar shows the whole title beside the buttons. Skipped (77) without Xvfb,
# openbox or xprop.
#   titles.sh TESTS
set -uo pipefail
tests=$1
for tool in Xvfb openbox xprop; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
tmp=$(mktemp -d)
xpid="" wmpid=""
cleanup() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(head -n1 "$tmp/display")
export DISPLAY XDG_RUNTIME_DIR=$tmp/runtime HOME=$tmp/home QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
openbox >"$tmp/wm.log" 2>&1 &
wmpid=$!
# The window manager is up once it names itself on the root window.
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wmpid" 2>/dev/null || break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "openbox did not start:"; cat "$tmp/wm.log"; exit 1; }
"$tests" --gtest_brief=1
