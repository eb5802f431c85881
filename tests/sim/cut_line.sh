#!/usr/bin/env bash
# cut_line.sh SIM: a script whose last line was cut off mid-write (a record of a session that
# crashed) replays every line before the cut; the cut line, when it does not parse or cannot
# run, is the usual error (status 2) after them, and one that parses runs like any other.
set -u
# shellcheck source=scratch.sh
. "$(dirname "$0")/scratch.sh"
before=$'start Form1\nclick g6\nprint Form1.computerMoveCount\n'
want=$(printf '%s' "$before" | "$sim" - 2>/dev/null)
for cut in 'answer "ab' 'keydown Fo' 'click Form1.dasi(' 'random 0.12 x'; do
  out=$(printf '%s%s' "$before" "$cut" | "$sim" - 2>/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "status $status after the cut line '$cut'"
  [ "$(printf '%s\n' "$out" | head -n -1)" = "$want" ] || fail "the lines before '$cut' replayed differently: $out"
  printf '%s\n' "$out" | tail -n 1 | grep -q '^error 4: ' || fail "no error line for '$cut': $out"
done
out=$(printf '%s%s' "$before" 'print Form1.stage' | "$sim" - 2>/dev/null)
[ "$(printf '%s\n' "$out" | tail -n 1)" = "Form1.stage = 1" ] || fail "a cut line that parses did not run: $out"

# A record (its first line is the game's) without its end line was cut: the runner says so and
# where, on standard error only, and plays it as before; a whole record and a script of one's own
# get no such word.
head='# omok session record: replay with omok-sim'
cutAt() { # SCRIPT WANT-LINE: the cut is told for that line, or not at all for ""
  local out status
  out=$(printf '%s' "$1" | "$sim" - 2>&1 >/dev/null)
  status=$?
  if [ -z "$2" ]; then
    [ -z "$out" ] || fail "a word on standard error for a script not cut: $out"
  else
    printf '%s\n' "$out" | grep -q "cut short: it stops at line $2 " || fail "no cut at line $2 told: $out"
  fi
  [ "$status" -eq 0 ] || fail "status $status"
}
cutAt "$head"$'\nstart Form1\nwait 6' 3
cutAt "$head"$'\nstart Form1\nwait 60000\n' 3
cutAt "$head"$'\nstart Form1\nwait 60000\n# end of the session\n' ""
cutAt $'start Form1\nwait 6' ""
cutAt $'# a script of my own\nstart Form1\nwait 6' ""
[ "$fails" -eq 0 ]
