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
  # From the program's start: a few events on the intro, which lasts some 49 s, then out of it
  # by Escape and yes, or by waiting for its end.
  echo "start"
  for ((i = RANDOM % 6; i > 0; i--)); do
    case $((RANDOM % 4)) in
      0) echo "wait $((RANDOM % 2000))" ;;
      1) echo "key Form7 $((65 + RANDOM % 26))" ;;
      2) echo "answer no"; echo "key Form7 27" ;;
      3) echo "keydown Form7 32"; echo "wait $((RANDOM % 500))"; echo "keyup Form7 32" ;;
    esac
  done
  if ((RANDOM % 4)); then
    echo "answer yes"; echo "answer ok"; echo "key Form7 27"
  else
    echo "wait 60000"
  fi
  # The title greets a first start (the box takes its default), then a few events, then its start:
  # yes to the opening leads to the story, no to the game.
  for ((i = RANDOM % 4; i > 0; i--)); do
    if ((RANDOM % 2)); then echo "wait $((RANDOM % 2000))"; else echo "click Form2"; fi
  done
  if ((RANDOM % 3)); then echo "answer no"; else echo "answer yes"; fi
  echo "click Form2.start"
  for ((i = 0; i < events; i++)); do
    case $((RANDOM % 24)) in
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
      20) echo "click Form4.Picture1($((RANDOM % 18)))" ;;
      21) if ((RANDOM % 2)); then echo "click Form4.Command1"; else echo "wait 6000"; fi ;;
      22) echo "click Form5.Command1" ;;
      23) if ((RANDOM % 2)); then echo "click Form3.com(0)"; else echo "click Form4.Command2"; fi ;;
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
