#!/usr/bin/env bash
# The scenario runner on scripts of 30 thousand and 3 million events: its peak memory and its
# time per event, read from a file and from standard input. The runner reads a script as it
# goes, so the long one should peak at no more than twice the short one, in the same time per
# event. Medians of RUNS runs.
#
#   bench/runner_length.sh [BUILD_DIR] [RUNS]
#
# Needs GNU time (/usr/bin/time). Not a test: the figures depend on the machine.
set -u
build=$(cd "${1:-build}" && pwd) runs=${2:-3}
sim=$build/omok-sim
[ -x "$sim" ] || { echo "runner_length: no $sim" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "runner_length: needs /usr/bin/time" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# EVENTS events on the game screen: waits its timers tick through, clicks, keys and queries.
script() {
  awk -v n="$1" 'BEGIN {
    print "start Form1"
    split("wait 100|click Form1|key Form1 65|print Form1.timelb.caption|wait 37|expect Form1.stage 1", e, "|")
    for (i = 0; i < n; i++) print e[i % 6 + 1]
  }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure EVENTS HOW: "KB MILLISECONDS" medians for the script read from a file or from standard
# input: the peak resident memory and the wall time of the whole run.
measure() {
  local events=$1 how=$2 file=$work/s$1.sim kb=() ms=() before
  [ -e "$file" ] || script "$events" >"$file"
  for _ in $(seq "$runs"); do
    before=$(date +%s%N)
    if [ "$how" = file ]; then
      /usr/bin/time -f '%M' -o "$work/t" "$sim" "$file" >/dev/null 2>&1
    else
      /usr/bin/time -f '%M' -o "$work/t" "$sim" - <"$file" >/dev/null 2>&1
    fi
    ms+=("$((($(date +%s%N) - before) / 1000))")
    kb+=("$(cat "$work/t")")
  done
  printf '%s %s\n' "$(printf '%s\n' "${kb[@]}" | median)" "$(printf '%s\n' "${ms[@]}" | median)"
}

# The time per event leaves out what a run of no events costs (starting, the game screen).
read -r _ baseUs <<<"$(measure 0 file)"
printf 'a run of no events: %s µs\n' "$baseUs"
printf '%-6s %9s %9s %11s %9s\n' input events "peak KB" "run µs" "µs/event"
status=0
per() { awk -v t="$1" -v b="$baseUs" -v n="$2" 'BEGIN { printf "%.3f", (t - b) / n }'; }
for how in file stdin; do
  declare -A kb=() us=()
  for n in 30000 300000 3000000; do
    read -r "kb[$n]" "us[$n]" <<<"$(measure "$n" "$how")"
    printf '%-6s %9s %9s %11s %9s\n' "$how" "$n" "${kb[$n]}" "${us[$n]}" "$(per "${us[$n]}" "$n")"
  done
  # The time per event of 30 thousand events drowns in the start: 300 thousand stand for it.
  verdict=$(awk -v a="${kb[30000]}" -v b="${kb[3000000]}" -v pa="$(per "${us[300000]}" 300000)" \
    -v pb="$(per "${us[3000000]}" 3000000)" 'BEGIN {
    printf "%s: 3 million events peak at %.2f× the memory of 30 thousand; %.2f× the time per event of 300 thousand",
      (b <= 2 * a ? "ok" : "TOO MUCH"), b / a, pb / pa
  }')
  echo "$how $verdict"
  [[ "$verdict" == ok* ]] || status=1
done
exit $status
