#!/usr/bin/env bash
# signals.sh SIM: SIGTERM, SIGINT, SIGHUP and SIGQUIT end a run at once, as the signal would, and
# its temporary working folder goes with it, whether the runner waits for its script or is busy
# running it; what a run killed outright leaves is removed by the next run, while the folders of
# runs still going, and folders the runner did not make, stay.
set -u
# shellcheck source=scratch.sh
. "$(dirname "$0")/scratch.sh"
# runWaiting SECONDS: a run in the background whose script is still being written for that long,
# by a writer that holds nothing of the test's own; sets $runner and $feeder.
runWaiting() {
  rm -f "$work/in" && mkfifo "$work/in"
  sleep "$1" >"$work/in" 2>/dev/null </dev/null &
  feeder=$!
  "$sim" - <"$work/in" >/dev/null 2>&1 &
  runner=$!
}
# started: waits until a run's folder is there.
started() {
  for _ in $(seq 100); do
    [ -n "$(ls -A "$TMPDIR")" ] && return 0
    sleep 0.05
  done
  fail "no working folder made"
}
declare -A number=([TERM]=15 [INT]=2 [HUP]=1 [QUIT]=3)
printf 'start Form1\nwait 1000000000\n' >"$work/busy.sim"
for signal in TERM INT HUP QUIT; do
  for kind in waiting busy; do
    if [ "$kind" = waiting ]; then
      runWaiting 30
    else
      "$sim" "$work/busy.sim" >/dev/null 2>&1 &
      runner=$! feeder=""
    fi
    started
    before=$(date +%s%N)
    kill -s "$signal" "$runner"
    wait "$runner"
    status=$?
    took=$((($(date +%s%N) - before) / 1000000))
    [ "$status" -eq $((128 + ${number[$signal]})) ] || fail "$signal while $kind: status $status"
    [ "$took" -lt 1000 ] || fail "$signal while $kind: ended after $took ms"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "$signal while $kind left $(ls -A "$TMPDIR")"
    rm -rf "${TMPDIR:?}"/*
    [ -z "$feeder" ] || kill "$feeder" 2>/dev/null
  done
done

# A run killed outright leaves its folder; the next run removes it and leaves its own nowhere.
runWaiting 30
started
kill -s KILL "$runner"
wait "$runner" 2>/dev/null
kill "$feeder" 2>/dev/null
left=$(ls -A "$TMPDIR")
[ -n "$left" ] || fail "a killed run left nothing to clear (the test shows nothing)"
mkdir "$TMPDIR/omok-sim-other"
runWaiting 3
going=$runner
for _ in $(seq 50); do
  [ "$(ls -A "$TMPDIR" | grep -vc -e '^omok-sim-other$' $(printf -- '-e ^%s$ ' $left))" -eq 2 ] && break
  sleep 0.05
done
for name in $left; do
  [ ! -e "$TMPDIR/$name" ] || fail "$name, left by the killed run, is still there"
done
running=$(ls -A "$TMPDIR" | grep -v '^omok-sim-other$')
# A run still going keeps its folder while another starts and ends.
out=$(printf 'print storyChapter\n' | "$sim" - 2>&1)
[ "$out" = "storyChapter = 0" ] || fail "the next run said: $out"
[ -d "$TMPDIR/omok-sim-other" ] || fail "a folder the runner did not make was removed"
[ "$(ls -A "$TMPDIR" | grep -v '^omok-sim-other$')" = "$running" ] && [ -n "$running" ] ||
  fail "the running run's folder went: $(ls -A "$TMPDIR")"
wait "$going"
[ "$(ls -A "$TMPDIR")" = omok-sim-other ] || fail "left after all runs ended: $(ls -A "$TMPDIR")"
[ "$fails" -eq 0 ]
