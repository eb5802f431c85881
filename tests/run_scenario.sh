#!/usr/bin/env bash
# Runs one scenario script through omok-sim. Passes when the runner exits 0 and, where a
# NAME.expected file stands beside NAME.sim, its output equals that file.
set -u
sim=$1 script=$2
expected=${script%.sim}.expected
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$sim" "$script" >"$out"
status=$?
cat "$out"
if [ $status -ne 0 ]; then
  echo "omok-sim exited with $status" >&2
  exit 1
fi
if [ -f "$expected" ] && ! diff -u "$expected" "$out" >&2; then
  echo "trace differs from $(basename "$expected")" >&2
  exit 1
fi
exit 0
