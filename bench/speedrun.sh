#!/usr/bin/env bash
# The game beside a bare Qt window under a private Xvfb: time to the first window, memory and
# idle CPU on the game and story screens, and click-to-reply time. Medians of several runs.
#
#   bench/speedrun.sh [BUILD_DIR] [RUNS]
#
# Needs Xvfb and xdotool. Not a test: the figures depend on the machine.
set -u
build=$(cd "${1:-build}" && pwd) runs=${2:-5}
# Idle CPU is counted in 10 ms ticks: 30 s resolve it to 0.03 % of a core.
idle_s=${SPEEDRUN_IDLE_SECONDS:-30} settle_s=3
for t in Xvfb xdotool; do command -v $t >/dev/null || { echo "speedrun: needs $t" >&2; exit 2; }; done
for p in omok bare_window reply_time; do [ -x "$build/$p" ] || { echo "speedrun: no $build/$p" >&2; exit 2; }; done

disp=""
for n in $(seq 150 199); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
[ -n "$disp" ] || { echo "speedrun: no free display" >&2; exit 2; }
Xvfb "$disp" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$disp
rt=$(mktemp -d) work=$(mktemp -d)
chmod 700 "$rt"
export XDG_RUNTIME_DIR=$rt
apid=""
stop_app() {
  [ -n "$apid" ] || return 0
  kill "$apid" 2>/dev/null
  for _ in $(seq 1 40); do kill -0 "$apid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$apid" 2>/dev/null
  wait "$apid" 2>/dev/null
  apid=""
}
cleanup() { stop_app; kill "$xpid" 2>/dev/null; rm -rf "$rt" "$work"; }
trap cleanup EXIT
for _ in $(seq 1 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# "ID WIDTHxHEIGHT X,Y NAME" for each visible window of the program.
windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$apid" 2>/dev/null); do
    local geo pos
    geo=$(xdotool getwindowgeometry "$id" 2>/dev/null) || continue
    pos=$(sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p' <<<"$geo")
    echo "$id $(sed -n 's/.*Geometry: \([0-9x]*\).*/\1/p' <<<"$geo") $pos $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}
# Waits until a visible window's line matches the pattern; prints that line.
wait_window() {
  local pattern=$1 line
  for _ in $(seq 1 200); do
    line=$(windows | grep -E -- "$pattern" | head -n1)
    [ -n "$line" ] && { echo "$line"; return 0; }
    sleep 0.05
  done
  echo "speedrun: no window like '$pattern'; shown: $(windows | tr '\n' ';')" >&2
  return 1
}
# Starts a program; ms: the milliseconds until its first visible window.
launch() {
  local t0
  t0=$(now_ms)
  "$@" >/dev/null 2>&1 &
  apid=$!
  until [ -n "$(xdotool search --onlyvisible --pid "$apid" 2>/dev/null)" ]; do
    kill -0 "$apid" 2>/dev/null || { echo "speedrun: $1 ended before a window appeared" >&2; return 1; }
    sleep 0.005
  done
  ms=$(($(now_ms) - t0))
}
memory() { awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END {print r, p}' "/proc/$apid/smaps_rollup"; }
# Percent of one core used by the program over idle_s seconds.
idle_cpu() {
  local hz a b
  hz=$(getconf CLK_TCK)
  a=$(awk '{print $14 + $15}' "/proc/$apid/stat")
  sleep "$idle_s"
  b=$(awk '{print $14 + $15}' "/proc/$apid/stat")
  awk -v d=$((b - a)) -v hz="$hz" -v s="$idle_s" 'BEGIN {printf "%.2f", 100 * d / hz / s}'
}
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# The game from its start to the game screen (answer no) or the story (yes), through whatever
# screens it opens: the intro, the greeting box, the title, the opening question, the mission.
drive() {
  local answer=$1 line id pos x y
  for _ in $(seq 1 100); do
    line=$(windows)
    # The title alone, every box answered.
    if grep -q ' 690x339 ' <<<"$line" && [ "$(wc -l <<<"$line")" -eq 1 ]; then break; fi
    if grep -q ' 토롱오목$' <<<"$line" && [ "$(wc -l <<<"$line")" -eq 1 ]; then
      xdotool key Escape  # the intro: asks whether to skip it
    elif [ -n "$line" ]; then
      xdotool key Return  # a box: yes, skip the intro; its farewell; the greeting
    fi
    sleep 0.2
  done
  line=$(wait_window ' 690x339 ') || return 1
  read -r id _ pos _ <<<"$line"
  x=$((${pos%,*} + 522 + 70)) y=$((${pos#*,} + 120 + 18))
  xdotool mousemove "$x" "$y" click 1
  wait_window ' 오프닝$' >/dev/null || return 1
  sleep 0.2
  if [ "$answer" = no ]; then
    xdotool key Escape
    wait_window ' 미션$' >/dev/null || return 1
    sleep 0.2
    xdotool key Return
    wait_window ' 540x[0-9]+ .* < 토 롱 오 목>$' >/dev/null || return 1
  else
    xdotool key Return
    wait_window ' 637x479 .* 오프닝$' >/dev/null || return 1
  fi
  # Nothing but the screen itself.
  for _ in $(seq 1 40); do [ "$(windows | wc -l)" -eq 1 ] && return 0; sleep 0.05; done
  echo "speedrun: a box stays open: $(windows | tr '\n' ';')" >&2
  return 1
}

fresh_folder() {
  rm -rf "$work/run"
  cp -r "$build/assets" "$work/run"
  rm -f "$work/run/omoksave.dat"
}

declare -A fig
add() { fig[$1]="${fig[$1]:-} $2"; }
for ((i = 1; i <= runs; i++)); do
  echo "run $i of $runs" >&2
  launch "$build/bare_window" || exit 1
  add bare_first "$ms"
  sleep "$settle_s"
  read -r rss pss < <(memory)
  add bare_rss "$rss"; add bare_pss "$pss"
  add bare_idle "$(idle_cpu)"
  stop_app

  for answer in no yes; do
    fresh_folder
    cd "$work/run" || exit 1
    launch "$build/omok" || exit 1
    add game_first "$ms"
    drive $answer || exit 1
    sleep "$settle_s"
    if [ $answer = no ]; then
      read -r rss pss < <(memory)
      add game_rss "$rss"; add game_pss "$pss"
      add game_idle "$(idle_cpu)"
    else
      add story_idle "$(idle_cpu)"
    fi
    stop_app
    cd - >/dev/null || exit 1
  done
done

m() { median <<<"${fig[$1]}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2fx", a / b; else print "-"}'; }
diff_mb() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%+.1f MB", (a - b) / 1024}'; }
echo "medians of $runs runs (game / bare window)"
printf "%-28s %10s %10s  %s\n" "figure" "game" "bare" "ratio"
printf "%-28s %10s %10s  %s\n" "first window (ms)" "$(m game_first)" "$(m bare_first)" "$(ratio "$(m game_first)" "$(m bare_first)")"
printf "%-28s %10s %10s  %s, %s\n" "RSS (kB), game screen" "$(m game_rss)" "$(m bare_rss)" "$(ratio "$(m game_rss)" "$(m bare_rss)")" "$(diff_mb "$(m game_rss)" "$(m bare_rss)")"
printf "%-28s %10s %10s  %s, %s\n" "PSS (kB), game screen" "$(m game_pss)" "$(m bare_pss)" "$(ratio "$(m game_pss)" "$(m bare_pss)")" "$(diff_mb "$(m game_pss)" "$(m bare_pss)")"
printf "%-28s %10s %10s  %s\n" "idle CPU (%), game screen" "$(m game_idle)" "$(m bare_idle)" "$(ratio "$(m game_idle)" "$(m bare_idle)")"
printf "%-28s %10s %10s  %s\n" "idle CPU (%), story screen" "$(m story_idle)" "$(m bare_idle)" "$(ratio "$(m story_idle)" "$(m bare_idle)")"
"$build/reply_time" "$build/assets" 30 2>/dev/null | awk '{printf "%-28s %10s\n", ($1 == "reply_ms_median" ? "click to reply drawn (ms)" : "  slowest of 30 (ms)"), $2}'
echo "raw: $(for k in "${!fig[@]}"; do printf '%s=[%s ] ' "$k" "${fig[$k]}"; done)"
