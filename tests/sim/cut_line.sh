#!/usr/bin/env bash
# cut_line.sh SIM: a script whose last line lacks its end of line (a record cut off mid-write)
# runs every line before it; that last line is left out with a note only if it does not parse
# or cannot run.
set -u
sim=$1
fails=0
fail() {
  printf 'FAILED: %s\n' "$1"
  fails=$((fails + 1))
}
before=$'start Form1\nclick g6\nprint Form1.computerMoveCount\n'
want=$(printf '%s' "$before" | "$sim" - 2>/dev/null)
for cut in 'answer "ab' 'keydown Fo' 'click Form1.dasi(' 'random 0.12 x'; do
  err=$(mktemp)
  out=$(printf '%s%s' "$before" "$cut" | "$sim" - 2>"$err")
  status=$?
  [ "$status" -eq 0 ] || fail "status $status after the cut line '$cut'"
  [ "$out" = "$want" ] || fail "the lines before '$cut' replayed differently: $out"
  grep -q "line 4 ends without an end of line and \(does not parse\|cannot run\)" "$err" || fail "no note for '$cut': $(cat "$err")"
  rm -f "$err"
done
# A cut line that still parses runs like any other.
out=$(printf '%s%s' "$before" 'print Form1.stage' | "$sim" - 2>/dev/null)
[ "$(printf '%s\n' "$out" | tail -n 1)" = "Form1.stage = 1" ] || fail "a cut line that parses did not run: $out"
# With its end of line a broken line is an error as before.
out=$(printf '%s%s\n' "$before" 'keydown Fo' | "$sim" - 2>/dev/null)
status=$?
[ "$status" -eq 2 ] && [ "$(printf '%s\n' "$out" | tail -n 1 | grep -c '^error 4: ')" -eq 1 ] ||
  fail "a whole broken line did not stop the run with status 2: $status $out"
[ "$fails" -eq 0 ]
