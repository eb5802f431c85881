#!/usr/bin/env bash
# The game's first window against a bare Qt window's, under a private Xvfb without a window
# manager, in interleaved rounds. Each start is timed by bench/first_window/map_wait from the fork
# to the server's MapNotify of the first window, to the first drawing into it (DAMAGE), and by the
# processor time its threads had used at the map. Medians, with the quartiles as the spread.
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
[ "${args[0]}" = -- ] && args=("${args[@]:1}")
for p in omok bare_window map_wait; do [ -x "$build/$p" ] || { echo "first_window: no $build/$p" >&2; exit 2; }; done
# shellcheck source=private_display.sh
. "$(dirname "$0")/private_display.sh"
private_display first_window
trap 'kill $xpid 2>/dev/null; rm -rf "$rt" "$work"' EXIT
cp -r "$build/assets/." "$work/"
cd "$work" || exit 2
for _ in $(seq 1 100); do "$build/map_wait" --ready 2>/dev/null && break; sleep 0.05; done
# A round of each first, to fill the file caches.
"$build/map_wait" "$build/bare_window" >/dev/null 2>&1
"$build/map_wait" "$build/omok" "${args[@]}" >/dev/null 2>&1
# One line a round: "BARE_MAP BARE_PAINT BARE_CPU GAME_MAP GAME_PAINT GAME_CPU".
for _ in $(seq 1 "$rounds"); do
  echo "$("$build/map_wait" "$build/bare_window" 2>/dev/null) $("$build/map_wait" "$build/omok" "${args[@]}" 2>/dev/null)"
done >"$work/rounds"
echo "rounds (bare map paint cpu | game map paint cpu, ms):"
awk '{printf "  %6s %6s %6s | %6s %6s %6s\n", $1, $2, $3, $4, $5, $6}' "$work/rounds"
# Column N's quartiles "Q1 MEDIAN Q3".
quartiles() {
  awk -v c="$1" '{print $c}' "$work/rounds" | sort -g |
    awk '{v[NR] = $1} END {q = int((NR + 3) / 4); printf "%s %s %s", v[q], v[int((NR + 1) / 2)], v[NR + 1 - q]}'
}
# Each round's game figure over its bare window's, column N over column N-3: the quartiles.
round_ratios() {
  awk -v c="$1" '$(c - 3) > 0 {printf "%.3f\n", $c / $(c - 3)}' "$work/rounds" | sort -g |
    awk '{v[NR] = $1} END {q = int((NR + 3) / 4); printf "%.2f %.2f %.2f", v[q], v[int((NR + 1) / 2)], v[NR + 1 - q]}'
}
echo "game ${args[*]} beside the bare window, medians of $rounds rounds [quartiles]:"
for row in "4 first window (map)" "5 first frame drawn" "6 processor time by the map"; do
  read -r c name <<<"$row"
  read -r g1 g g3 <<<"$(quartiles "$c")"
  read -r b1 b b3 <<<"$(quartiles $((c - 3)))"
  read -r r1 r r3 <<<"$(round_ratios "$c")"
  awk -v n="$name" -v g="$g" -v b="$b" -v s="[$g1-$g3] [$b1-$b3]" -v r="$r [$r1-$r3]" \
    'BEGIN {printf "  %-28s game %5.1f ms, bare %5.1f ms: %.2fx  %s, each round: %sx\n", n, g, b, g / b, s, r}'
done
