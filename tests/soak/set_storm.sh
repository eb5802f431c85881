#!/usr/bin/env bash
# Sets a screen's variables to random values, in range and out of it, between random waits and
# events, through omok-sim: many short scripts a seed. A value the runner refuses (or a screen
# an event has closed) ends a script with status 2 and "cannot set" on that `set` line; anything
# else but a clean end (a crash, a sanitizer report, another error) fails. The seed makes a run
# repeatable.
set -u
sim=$1 seed=${2:-1} scripts=${3:-150}
RANDOM=$seed
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rows=(a b c d e f g h i j k l m)
menus=(처음 다시 에디터 mini)
game=(stage specialGauge specialArmed editorMode editorBrush computerMoveCount lineFound winnerCode
  lastMoveRow lastMoveColumn)
intro=(creditPhase creditBrightness introStarted introScene introStep sceneTicks maniFrame)
minigame=(moveCount askedIcon)
extremes=(-2147483648 -2147483647 -1000000 -1 2147483646 2147483647 1000000 255 256 250 251 100 101 40 41)
# Mostly values the small ranges hold, some beyond them, some at the ends of an int.
value() {
  case $((RANDOM % 10)) in
    0 | 1 | 2 | 3) echo $((RANDOM % 2)) ;;
    4 | 5 | 6) echo $((RANDOM % 9)) ;;
    7 | 8) echo $((RANDOM % 48 - 2)) ;;
    9) echo "${extremes[RANDOM % ${#extremes[@]}]}" ;;
  esac
}
# An event for the screen the script is about.
event() {
  case $1 in
    Form1)
      case $((RANDOM % 5)) in
        0 | 1) echo "click ${rows[RANDOM % 13]}$((RANDOM % 13))" ;;
        2) echo "menu ${menus[RANDOM % ${#menus[@]}]}" ;;
        3) echo "click Form1.dasi($((RANDOM % 6)))" ;;
        4) echo "key Form1 $((65 + RANDOM % 26))" ;;
      esac
      ;;
    Form4)
      if ((RANDOM % 2)); then echo "click Form4.Picture1($((RANDOM % 18)))"; else echo "click Form4.Command1"; fi
      ;;
    Form7) echo "key Form7 $((RANDOM % 2 ? 27 : 32))" ;;
    Form2) echo "click Form2" ;;
  esac
}
fails=0 refused=0
for ((n = 0; n < scripts; n++)); do
  script=$scratch/storm.sim
  case $((RANDOM % 5)) in
    0 | 1) form=Form1 names=("${game[@]}") ;;
    2) form=Form4 names=("${minigame[@]}") ;;
    3) form=Form7 names=("${intro[@]}") ;;
    4) form=Form2 names=(playCount) ;;
  esac
  {
    echo "seed $RANDOM"
    # The mini-game opens from the game screen.
    if [ $form = Form4 ]; then echo "start Form1"; echo "click Form1.dasi(1)"; else echo "start $form"; fi
    for ((i = 10 + RANDOM % 30; i > 0; i--)); do
      case $((RANDOM % 8)) in
        0 | 1 | 2) echo "set $form.${names[RANDOM % ${#names[@]}]} $(value)" ;;
        3) echo "set storyChapter $(value)" ;;
        4 | 5) echo "wait $((RANDOM % 4000))" ;;
        6 | 7) event $form ;;
      esac
    done
    echo "wait $((RANDOM % 60000))"
  } >"$script"
  out=$("$sim" "$script" 2>"$scratch/err")
  status=$?
  ok=
  if [ $status -le 1 ]; then
    ok=1
  elif [ $status -eq 2 ]; then
    line=$(printf '%s\n' "$out" | sed -n 's/^error \([0-9]*\): cannot set .*/\1/p')
    [ -n "$line" ] && sed -n "${line}p" "$script" | grep -q '^set ' && ok=1 && refused=$((refused + 1))
  fi
  if [ -z "$ok" ] || grep -q 'runtime error\|Sanitizer' "$scratch/err"; then
    echo "omok-sim exited with $status on script $n of seed $seed:" >&2
    cat "$script" >&2
    printf '%s\n' "$out" | tail -n 1 >&2
    grep -m 3 'runtime error\|SUMMARY' "$scratch/err" >&2
    fails=$((fails + 1))
  fi
done
echo "seed $seed: $scripts scripts, $refused ended on a refused set, $fails failed"
[ "$fails" -eq 0 ]
