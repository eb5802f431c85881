#!/usr/bin/env bash
# The real game, under a private Xvfb, asked by the desktop to close a window (a window manager's
# close, Alt+F4): the intro, the title and the game screen end the program promptly with status
# 0 and nothing on standard error, as a signal does; the gallery, the mini-game and the help
# window close alone and leave the game screen standing.
#   desktop_close.sh GAME ASSETS WM_CLOSE
set -uo pipefail
game=$1 assets=$2 wm_close=$3
# shellcheck source=desktop.sh
. "$(dirname "$0")/desktop.sh"
start_xvfb

to_game() {
  skip_to_title "$1"
  title_to_game "$1"
}
# A side button of the game screen, by its centre in the client area below the menu bar, and
# the window titled $3 that it opens.
side_button() {
  xdotool mousemove --window "$(windows "$1" | tail -n1)" 52 $(($2 + 25)) click 1
  await_windows "$1" "showing '$3'"
}
names() { for w in $(windows "$1"); do xdotool getwindowname "$w"; done | sort | paste -sd'|'; }
# The visible window of process $1 named $2, else its only visible window.
window_to_close() {
  local w
  for w in $(windows "$1"); do [ "$(xdotool getwindowname "$w")" = "$2" ] && { echo "$w"; return; }; done
  windows "$1" | tail -n1
}

failed=0
# STATE: how the window to close is reached; AFTER: ended, or the names of the windows left.
for row in "intro ended" "title ended" "game ended" "gallery stays" "mini-game stays" "help stays"; do
  read -r state after <<<"$row"
  work=$tmp/work-$state
  mkdir "$work"
  ln -s "$assets"/* "$work"/
  (cd "$work" && ulimit -c unlimited && exec "$game" --no-music) 2>"$tmp/stderr-$state" &
  gpid=$!
  if ! await_window "$gpid"; then
    echo "$state: no window"; failed=1; kill -KILL "$gpid"; wait "$gpid"; gpid=""; continue
  fi
  sleep 0.5
  case $state in
    title) skip_to_title "$gpid" ;;
    game) to_game "$gpid" ;;
    gallery) to_game "$gpid" && side_button "$gpid" 60 토롱오목 ;;
    mini-game) to_game "$gpid" && side_button "$gpid" 132 미니게임 ;;
    help) to_game "$gpid" && side_button "$gpid" 188 도움말 ;;
  esac
  before=$(names "$gpid")
  "$wm_close" "$(window_to_close "$gpid" 도움말)"
  if [ "$after" = ended ]; then
    for _ in $(seq 1 400); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$gpid" 2>/dev/null; then
      echo "$state: still running after the desktop's close"; failed=1
      kill -KILL "$gpid"; wait "$gpid"; gpid=""; continue
    fi
    status=0
    wait "$gpid" || status=$?
  else
    await_windows "$gpid" "only_titled '< 토 롱 오 목>'"
    left=$(names "$gpid")
    echo "$state: '$before' before, '$left' after"
    [ "$left" = "< 토 롱 오 목>" ] || { echo "$state: the game screen does not stand alone"; failed=1; }
    end_with "$gpid" TERM
  fi
  gpid=""
  cores=$(find "$work" -maxdepth 1 -name 'core*' ! -type l | wc -l)
  if [ "$status" != 0 ] || [ "$cores" -ne 0 ] || [ -s "$tmp/stderr-$state" ]; then
    echo "$state: exit status $status, $cores core files"; failed=1
    cat "$tmp/stderr-$state"
  else
    echo "$state: exit status 0"
  fi
done
exit $failed
