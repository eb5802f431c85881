#!/usr/bin/env bash
# Plays a long run of random player events through omok-sim and fails on anything but a clean
# end: a crash, a sanitizer report, a script the runner refuses. The seed makes a run repeatable.
set -u
sim=$1 seed=${2:-1} events=${3:-3000}
RANDOM=$seed
script=$(mktemp)
trap 'rm -f "$script"' EXIT
rows=(a b c d e f g h i j k l m)
menus=(처음 다시 about hint 에디터 mini PLAY)
{
  echo "seed $seed"
  echo "start Form1"
  for ((i = 0; i < events; i++)); do
    case $((RANDOM % 20)) in
      0 | 1 | 2 | 3 | 4 | 5 | 6 | 7) echo "click ${rows[RANDOM % 13]}$((RANDOM % 13))" ;;
      8) echo "click Form1.dasi($((RANDOM % 5)))" ;;
      9) echo "menu ${menus[RANDOM % ${#menus[@]}]}" ;;
      10) echo "key Form1 13" ;;
      11) echo "key Form1 $((65 + RANDOM % 26))" ;;
      12) echo "wait $((RANDOM % 3000))" ;;
      13) echo "key Form6 32" ;;
      14) echo "click Form6" ;;
      15) echo "closebox Form6" ;;
      16) echo "set Form1.stage $((RANDOM % 9))" ;;
      17) echo "click Form6.baelb" ;;
      18) echo "keydown Form6 32"; echo "wait $((RANDOM % 500))"; echo "keyup Form6 32" ;;
      19) echo "wait 400" ;;
    esac
  done
} >"$script"
"$sim" "$script" >/dev/null
status=$?
if [ $status -ne 0 ]; then
  echo "omok-sim exited with $status on seed $seed" >&2
  exit 1
fi
echo "seed $seed: $events events played"
