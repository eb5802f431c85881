#!/usr/bin/env bash
# deep_folder.sh SIM: the runner works in a folder whose absolute name is longer than a path may
# be (over 4 KB), as the game does: --workdir . there, the counter written and read back.
set -u
# shellcheck source=scratch.sh
. "$(dirname "$0")/scratch.sh"
cd "$work" || exit 1
name=$(printf 'd%.0s' {1..200})
for i in $(seq 24); do
  mkdir "$name" && cd "$name" 2>/dev/null || { echo "cannot make the deep folder"; exit 1; }
done
printf 'start Form2\nprint Form2.playCount\nprint file(omoksave.dat)\n' >deep.sim
out=$("$sim" --workdir . deep.sim 2>&1)
status=$?
want=$'Form2.playCount = 1\nfile(omoksave.dat) = "6515754274224124\\r\\n"'
if [ $status -ne 0 ] || [ "$(printf '%s\n' "$out" | grep -v '^@')" != "$want" ]; then
  printf 'FAILED (status %s):\n%s\n' "$status" "$out"
  exit 1
fi
