#!/usr/bin/env bash
# check.sh SIM SCRIPT STATUS: runs SCRIPT through omok-sim; passes when it exits with STATUS and
# prints exactly SCRIPT's .expected file. The music comes from a two-second fixture, whatever the
# game's own pieces are.
set -u
sim=$1 script=$2 want=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/assets"
# One empty track of 1920 ticks at 480 a quarter note and 120 beats a minute: 2000 ms.
printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk\0\0\0\5\217\0\377\57\0' >"$tmp/assets/music1.mid"
cp "$tmp/assets/music1.mid" "$tmp/assets/moon.mid"
"$sim" --assets "$tmp/assets" "$script" >"$tmp/out" 2>"$tmp/err"
status=$?
cat "$tmp/out"
fail=0
if [ "$status" -ne "$want" ]; then
  echo "omok-sim exited with $status, expected $want" >&2
  cat "$tmp/err" >&2
  fail=1
fi
if ! diff -u "${script%.sim}.expected" "$tmp/out" >&2; then
  echo "output differs from $(basename "${script%.sim}.expected")" >&2
  fail=1
fi
exit $fail
