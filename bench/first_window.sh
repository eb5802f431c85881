#!/usr/bin/env bash
# The game's first window against a bare Qt window's, under a private Xvfb without a window
# manager, in interleaved rounds, each timed from the start to the server's MapNotify. Medians.
#
#   bench/first_window.sh [BUILD_DIR] [ROUNDS] [GAME_ARGS...]   # default: build 14 --no-music
#   bench/first_window.sh build 14 --                           # the game with its music
#
# Needs Xvfb. Not a test: the figures depend on the machine.
set -u
build=$(cd "${1:-build}" && pwd) rounds=${2:-14}
shift $(($# < 2 ? $# : 2))
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--no-music)
for p in omok bare_window map_wait; do [ -x "$build/$p" ] || { echo "first_window: no $build/$p" >&2; exit 2; }; done
# shellcheck source=private_display.sh
. "$(dirname "$0")/private_display.sh"
private_display first_window
trap 'kill $xpid 2>/dev/null; rm -rf "$rt" "$work"' EXIT
cp -r "$build/assets/." "$work/"
cd "$work"
for _ in $(seq 1 100); do "$build/map_wait" --ready 2>/dev/null && break; sleep 0.05; done
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# A round of each first, to fill the file caches.
"$build/map_wait" "$build/bare_window" >/dev/null 2>&1
"$build/map_wait" "$build/omok" "${args[@]}" >/dev/null 2>&1
bare="" game=""
for _ in $(seq 1 "$rounds"); do
  bare+=" $("$build/map_wait" "$build/bare_window" 2>/dev/null)"
  game+=" $("$build/map_wait" "$build/omok" "${args[@]}" 2>/dev/null)"
done
b=$(echo $bare | median) g=$(echo $game | median)
echo "bare window:$bare"
echo "game ${args[*]}:$game"
awk -v b="$b" -v g="$g" 'BEGIN {printf "first window, medians of the rounds: game %.1f ms, bare %.1f ms, %.2fx\n", g, b, g / b}'
