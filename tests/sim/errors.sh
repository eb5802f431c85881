#!/usr/bin/env bash
# errors.sh SIM: every script below must stop with status 2, its last output line being
# "error LINE: ..." for the line given, and nothing printed after it.
set -u
sim=$(realpath "$1")
rows=$(printf '3333333333333\n%.0s' {1..13})
fails=0
check() {
  local line=$1 script=$2 out status
  out=$(printf '%s\n' "$script" | "$sim" - 2>/dev/null)
  status=$?
  if [ "$status" -ne 2 ] || [ "$(printf '%s\n' "$out" | tail -n 1 | grep -c "^error $line: ")" -ne 1 ] ||
    [ "$(printf '%s\n' "$out" | grep -c '^error ')" -ne 1 ]; then
    printf 'FAILED (status %s, wanted an error on line %s):\n%s\n--- output:\n%s\n\n' "$status" "$line" "$script" "$out"
    fails=$((fails + 1))
  fi
}

# Lines that cannot be parsed, after lines that ran.
check 4 $'wait 1\n\n# comment\nfrobnicate'
check 2 $'start Form1\nclick g13'
check 2 $'start Form1\nexpect Form1.stage'
check 3 $'start Form1\nwait 10\nrandom 1.5\nprint Form1.stage'
check 8 $'start Form1\nboard\n3333333333333\n3333333333333\n3333333333333\n3333333333333\n3333333333333\n33333333333a3'
check 2 "$(printf 'start Form1\nboard\n%s' "$(printf '3333333333333\n%.0s' {1..12})")"
# Commands that parse but cannot be carried out.
check 2 $'start Form1\nclick Form1.nothing'
check 2 $'start Form1\nmenu 없음'
check 2 $'answer "x"\nstart Form1'
check 3 $'start Form1\nanswer ok\nkey Form1 13'
check 3 $'start Form1\nanswer yes\nmenu about'
check 2 $'start Form1\nset Form1.nothing 3'
check 2 $'start Form1\nset nothing 1'
check 2 $'start Form1\nset storyChapter x'
check 1 $'set Form1.stage 3\nstart Form1'
check 1 "$(printf 'board\n%s\nstart Form1' "$rows")"
[ "$fails" -eq 0 ]
