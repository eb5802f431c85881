#!/usr/bin/env bash
# counter.sh SIM: the play counter as the title screen keeps it in a real folder: its mode kept,
# a read-only or unreadable one left alone with one warning, only its start read, leftovers of
# killed starts removed, copies starting at once in one folder losing no count, and a lock held
# elsewhere not waited for long.
set -u
# shellcheck source=scratch.sh
. "$(dirname "$0")/scratch.sh"
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
cd "$work" || exit 1
counter() { printf '65157542742%s4124\r\n' "$1"; }
start() { printf 'start Form2\nprint Form2.playCount\n' | "$sim" --workdir . - 2>"$work/err" | tail -n 1; }
warned() { [ "$(cat "$work/err")" = "omok: cannot write omoksave.dat; this start is not counted" ]; }

# The mode is kept, and the count goes on.
for mode in 600 640 664; do
  counter 7 >omoksave.dat && chmod "$mode" omoksave.dat
  [ "$(start)" = "Form2.playCount = 7" ] || fail "mode $mode: not read"
  [ "$(stat -c %a omoksave.dat)" = "$mode" ] || fail "mode $mode became $(stat -c %a omoksave.dat)"
  [ "$(cat omoksave.dat)" = "$(counter 8)" ] || fail "mode $mode: not counted"
done

# A counter made read-only is read and left alone, with one line.
counter 9 >omoksave.dat && chmod 444 omoksave.dat
[ "$(start)" = "Form2.playCount = 9" ] || fail "read-only: not read"
warned || fail "read-only: said $(cat "$work/err")"
[ "$(cat omoksave.dat)" = "$(counter 9)" ] && [ "$(stat -c %a omoksave.dat)" = 444 ] || fail "read-only: replaced"
# One that cannot be read greets a first start and is left alone.
chmod 200 omoksave.dat
[ "$(start)" = "Form2.playCount = 1" ] || fail "unreadable: not a first start"
warned || fail "unreadable: said $(cat "$work/err")"
chmod 600 omoksave.dat
[ "$(cat omoksave.dat)" = "$(counter 9)" ] && [ "$(stat -c %a omoksave.dat)" = 600 ] || fail "unreadable: replaced"

# A gigabyte counter: only its first line is read.
counter 12 >omoksave.dat && truncate -s 1G omoksave.dat
[ "$(start)" = "Form2.playCount = 12" ] || fail "a huge counter was not read"
[ "$(stat -c %s omoksave.dat)" -lt 100 ] || fail "a huge counter was not replaced by one line"

# What a start killed between writing and renaming left is removed; other names stay.
touch .omoksave.dat.3141592653.tmp .omoksave.dat.x.tmp
start >/dev/null
[ ! -e .omoksave.dat.3141592653.tmp ] || fail "a leftover temporary file stayed"
[ -e .omoksave.dat.x.tmp ] || fail "a file of another name was removed"

# Two copies starting over and over in one folder.
counter 0 >omoksave.dat
for copy in 1 2; do
  (for i in $(seq 40); do printf 'start Form2\n' | "$sim" --workdir . - >/dev/null 2>&1; done) &
done
wait
[ "$(cat omoksave.dat)" = "$(counter 80)" ] || fail "two copies counted $(tr -d '\r' <omoksave.dat)"

# A lock another program holds: the start goes on within a second, shows the count as it stands,
# says in one line that it is not counted, and leaves the counter as it was.
counter 21 >omoksave.dat
flock -o .omoksave.dat.lock sleep 20 &
holder=$!
for _ in $(seq 50); do
  flock -n .omoksave.dat.lock true || break
  sleep 0.05
done
before=$(date +%s%N)
[ "$(start)" = "Form2.playCount = 21" ] || fail "held lock: the count as it stands not shown"
took=$((($(date +%s%N) - before) / 1000000))
[ "$took" -lt 1500 ] || fail "held lock: the start waited $took ms"
[ "$(cat "$work/err")" = "omok: omoksave.dat is in use by another program; this start is not counted" ] ||
  fail "held lock: said $(cat "$work/err")"
[ "$(cat omoksave.dat)" = "$(counter 21)" ] || fail "held lock: the counter became $(tr -d '\r' <omoksave.dat)"
kill $(pgrep -P "$holder") "$holder"
wait "$holder" 2>/dev/null
[ "$(start)" = "Form2.playCount = 21" ] && [ "$(cat omoksave.dat)" = "$(counter 22)" ] || fail "freed lock: not counted"
[ "$fails" -eq 0 ]
