#!/usr/bin/env bash
# no_display.sh OMOK: without a display, or with one that cannot be reached, the game says so in
# one line and exits with status 1, for the default platform and for those that need one; a
# platform there is no plugin of is named; another platform is left to Qt.
set -u
game=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
ulimit -c 0
fails=0
check() {
  local what=$1 err status
  shift
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" timeout 20 "$game" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
    [[ "$err" != *"no display"* ]] || [[ "$err" != *DISPLAY* ]] || [[ "$err" != *WAYLAND_DISPLAY* ]]; then
    printf 'FAILED (%s): status %s, standard error:\n%s\n' "$what" "$status" "$err"
    fails=$((fails + 1))
  fi
}
check "default platform" -u QT_QPA_PLATFORM
check "xcb" QT_QPA_PLATFORM=xcb
check "wayland" QT_QPA_PLATFORM=wayland
check "wayland then xcb" QT_QPA_PLATFORM='wayland;xcb'
check "xcb with options" QT_QPA_PLATFORM=xcb:nomitshm
check "empty platform" QT_QPA_PLATFORM=

# A display that is set but cannot be reached: one line of ours, status 1, no core, none of Qt's
# advice.
unreachable() {
  local what=$1 err status
  shift
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$game" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
    [[ "$err" != "omok: the display could not be opened"* ]] || [ -n "$(ls "$tmp" | grep core)" ]; then
    printf 'FAILED (%s): status %s, standard error:\n%s\n' "$what" "$status" "$err"
    fails=$((fails + 1))
  fi
}
unreachable "no such X display" DISPLAY=:299
unreachable "a display name that means nothing" DISPLAY=garbage
unreachable "no such Wayland display" WAYLAND_DISPLAY=wayland-nothere
unreachable "no such Wayland display, Wayland asked for" WAYLAND_DISPLAY=wayland-nothere QT_QPA_PLATFORM=wayland
unreachable "neither reachable" DISPLAY=:299 WAYLAND_DISPLAY=wayland-nothere QT_QPA_PLATFORM='wayland;xcb'

# A platform Qt has no plugin of is named as such, with those there are, whatever the display.
noplatform() {
  local what=$1 err status
  shift
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
    [[ "$err" != "omok: there is no platform nosuch (the platforms are "*offscreen*")" ]]; then
    printf 'FAILED (%s): status %s, standard error:\n%s\n' "$what" "$status" "$err"
    fails=$((fails + 1))
  fi
}
noplatform "-platform, a display set" DISPLAY=:299 timeout 20 "$game" -platform nosuch
noplatform "-platform, no display" -u DISPLAY timeout 20 "$game" -platform nosuch
noplatform "QT_QPA_PLATFORM" DISPLAY=:299 QT_QPA_PLATFORM=nosuch timeout 20 "$game"

# The offscreen platform needs no display: the game starts and keeps running until stopped. Qt's
# word on a runtime folder the game does not use, and on windows it cannot raise, is not passed on.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen timeout 3 "$game" >/dev/null 2>"$tmp/err"
status=$?
if [ "$status" -ne 124 ] || grep -q -e XDG_RUNTIME_DIR -e 'raise()' "$tmp/err"; then
  printf 'FAILED (offscreen): status %s, standard error:\n%s\n' "$status" "$(cat "$tmp/err")"
  fails=$((fails + 1))
fi
[ "$fails" -eq 0 ]
