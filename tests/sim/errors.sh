#!/usr/bin/env bash
# errors.sh SIM: every script below must stop with status 2, its last output line being
# "error LINE: ..." for the line given, and nothing printed after it.
set -u
# The runner's temporary working folders go in $work, so a file written outside one is seen and
# none is left behind.
# shellcheck source=scratch.sh
. "$(dirname "$0")/scratch.sh"
rows=$(printf '3333333333333\n%.0s' {1..13})
check() {
  checkBytes "$1" '%s\n' "$2"
}
# checkBytes LINE FORMAT [ARG]: the script is printf's output, so it may hold any byte.
checkBytes() {
  local line=$1 script out status
  script=$(printf "$2" "${3-}" | tr '\000' '@')
  out=$(printf "$2" "${3-}" | "$sim" - 2>/dev/null)
  status=$?
  if [ "$status" -ne 2 ] || [ "$(printf '%s\n' "$out" | tail -n 1 | grep -c "^error $line: ")" -ne 1 ] ||
    [ "$(printf '%s\n' "$out" | grep -c '^error ')" -ne 1 ]; then
    printf 'FAILED (status %s, wanted an error on line %s):\n%s\n--- output:\n%s\n\n' "$status" "$line" "$script" "$out"
    fails=$((fails + 1))
  fi
  if [ -n "$(ls -A "$TMPDIR")" ] || [ -n "$(ls -A "$work" | grep -v '^tmp$')" ]; then
    printf 'FAILED (files left outside or behind):\n%s\n%s\n\n' "$script" "$(ls -AR "$work")"
    rm -rf "${work:?}"/* && mkdir "$TMPDIR"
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
# File names are plain names inside the working folder.
check 1 $'file ../escaped "x"'
check 1 "file $work/escaped \"x\""
check 2 $'wait 1\nfile a/b "x"'
check 1 $'file . "x"'
check 1 $'file .. "x"'
check 1 $'file "" "x"'
check 1 $'file "../escaped" "x"'
check 1 $'delete ../escaped'
check 1 "delete $work/none"
check 1 $'delete ..'
check 1 $'print file(../escaped)'
check 1 "print file($work/tmp)"
check 1 $'print file(a/b)'
check 1 $'expect file(..) ?'
check 1 $'waitfor file(./x) ? 10'
check 1 $'print file("")'
checkBytes 1 'file "a\0b" "x"\n'
checkBytes 1 'print file(a\0b)\n'
# Waits the clock cannot hold, and numbers an integer variable cannot hold.
check 1 $'wait 1000000001'
check 1 $'waitfor Form1.stage 1 1000000001'
check 2 $'start Form1\nset Form1.stage nan'
check 2 $'start Form1\nset Form1.stage 1e300'
check 2 $'start Form1\nset Form1.stage 2147483648'
check 2 $'start Form1\nset Form1.stage -2147483649'
check 2 $'start Form1\nset Form1.stage 1.5'
# Values outside what the screen can live with, each refused on its own line.
check 2 $'start Form7\nset Form7.creditPhase 13\nwait 5000'
check 2 $'start Form7\nset Form7.creditPhase -1'
check 3 $'start Form7\nwait 10\nset Form7.creditBrightness 256'
check 2 $'start Form7\nset Form7.introStarted 2'
check 2 $'start Form7\nset Form7.introScene 8'
check 2 $'start Form7\nset Form7.introStep 2147483647'
check 2 $'start Form7\nset Form7.sceneTicks 41'
check 2 $'start Form7\nset Form7.maniFrame 5'
check 2 $'start Form1\nset Form1.stage 9'
check 2 $'start Form1\nset Form1.stage -2147483648'
check 2 $'start Form1\nset Form1.specialGauge 100.5'
check 2 $'start Form1\nset Form1.specialArmed 2'
check 2 $'start Form1\nset Form1.editorMode -1'
check 2 $'start Form1\nset Form1.editorBrush 4'
check 2 $'start Form1\nset Form1.computerMoveCount -1'
check 2 $'start Form1\nset Form1.lineFound 2'
check 2 $'start Form1\nset Form1.winnerCode 3'
check 2 $'start Form1\nset Form1.lastMoveRow 13'
check 2 $'start Form1\nset Form1.lastMoveColumn -2'
check 2 $'start Form2\nset Form2.playCount -1'
check 3 $'start Form1\nclick Form1.dasi(1)\nset Form4.askedIcon 3'
check 3 $'start Form1\nclick Form1.dasi(1)\nset Form4.moveCount 20'
[ "$fails" -eq 0 ]
