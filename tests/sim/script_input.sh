#!/usr/bin/env bash
# script_input.sh SIM [sanitized]: the runner reads its script as it goes and never without
# limit: a FIFO, a device or a folder named as the script is refused at once, a line without end
# is an error on its line, a script on standard input runs while it is still being written, and
# memory running out is the runner's error line (checked unless the runner is sanitized, whose
# shadow memory cannot live under a limit).
set -u
sanitized=${2:-}
# shellcheck source=scratch.sh
. "$(dirname "$0")/scratch.sh"
trap 'exec 7>&- 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
# refused NAME: one error line for line 0 and status 2, within seconds.
refused() {
  local out status
  out=$(timeout 10 "$sim" "$1" 2>/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "$1: status $status"
  [ "$out" = "error 0: cannot read the script $1: it is not a regular file" ] || fail "$1 said: $out"
}
mkfifo fifo
refused /dev/zero
refused fifo
refused "$work"
refused /dev/stdin </dev/zero

# Standard input may be anything; a line without end stops at the bound.
out=$(timeout 20 "$sim" - </dev/zero 2>/dev/null)
status=$?
[ "$status" -eq 2 ] && [ "$out" = "error 1: a line longer than 1048576 bytes" ] || fail "/dev/zero on standard input: status $status, $out"
out=$( (printf 'wait 1\nprint storyChapter\n'; head -c 2000000 /dev/zero | tr '\0' 'x') | timeout 20 "$sim" - 2>/dev/null)
[ "$out" = $'storyChapter = 0\nerror 3: a line longer than 1048576 bytes' ] || fail "a long third line: $out"

# A command runs before the lines after it are written: here its file appears while standard
# input is still open.
exec 7<>fifo
"$sim" --workdir "$work/live" - <fifo >/dev/null 2>&1 7>&- &
runner=$!
printf 'file seen.txt "1"\n' >&7
for _ in $(seq 100); do
  [ -e "$work/live/seen.txt" ] && break
  sleep 0.1
done
[ -e "$work/live/seen.txt" ] || fail "the first line did not run before the script ended"
printf 'print storyChapter\n' >&7
exec 7>&-
wait "$runner" || fail "the live script ended with status $?"

# Out of memory: random values queued without end, under a limit on the runner's memory.
if [ -z "$sanitized" ]; then
  line="random$(printf ' 0.5%.0s' {1..50})"
  out=$( (ulimit -v 30000; yes "$line" | head -n 200000 | "$sim" - 2>"$work/err"))
  status=$?
  [ "$status" -eq 2 ] || fail "out of memory: status $status"
  [[ "$out" =~ ^error\ [0-9]+:\ out\ of\ memory$ ]] || fail "out of memory said: $out"
  [ ! -s "$work/err" ] || fail "out of memory, on standard error: $(head -c 300 "$work/err")"
fi

[ -z "$(ls -A "$TMPDIR")" ] || fail "left in the temporary folder: $(ls -A "$TMPDIR")"
[ "$fails" -eq 0 ]
