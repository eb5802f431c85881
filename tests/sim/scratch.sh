# shellcheck shell=bash
# Sourced by the runner's shell tests, whose first argument is the runner: $sim, the runner by
# its absolute name; a scratch folder $work, removed at the exit, holding the runner's temporary
# folders ($TMPDIR), so what a run leaves there is seen; `fail WHAT` counts a failure in $fails,
# and the test ends with `[ "$fails" -eq 0 ]`.
sim=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
fails=0
fail() {
  printf 'FAILED: %s\n' "$1"
  fails=$((fails + 1))
}
