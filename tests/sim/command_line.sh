#!/usr/bin/env bash
# command_line.sh SIM: the script from standard input, an unreadable script, the working folder.
set -u
# shellcheck source=scratch.sh
. "$(dirname "$0")/scratch.sh"

# "-" reads the script from standard input.
out=$(printf 'print storyChapter\n' | "$sim" - 2>/dev/null)
[ "$out" = "storyChapter = 0" ] || fail "stdin script printed: $out"

# An unreadable script is an error before anything runs.
out=$("$sim" "$work/none.sim" 2>/dev/null)
status=$?
[ "$status" -eq 2 ] && [[ "$out" == "error 0: "* ]] || fail "missing script: status $status, output $out"
out=$("$sim" "$work/none"$'\xff'".sim" 2>/dev/null)
[ "$out" = "error 0: cannot read the script $work/none\\xff.sim" ] || fail "script name not escaped: $out"
"$sim" "$work" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a folder as script was accepted"

# Unknown options and a missing script name are usage errors.
"$sim" --frobnicate x.sim >/dev/null 2>&1
[ $? -eq 2 ] || fail "unknown option accepted"
"$sim" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no script accepted"

# --workdir: the game's current folder, kept after the run, created when missing; files
# already there are seen.
mkdir -p "$work/work"
printf 'old' >"$work/work/old.txt"
printf 'print file(old.txt)\nfile new.txt "n\\r\\n"\ndelete old.txt\n' >"$work/files.sim"
out=$(cd "$work" && "$sim" --workdir work files.sim 2>/dev/null)
[ "$out" = 'file(old.txt) = "old"' ] || fail "workdir file not seen: $out"
[ -f "$work/work/new.txt" ] && [ "$(od -An -c "$work/work/new.txt" | tr -d ' ')" = 'n\r\n' ] || fail "new.txt not written"
[ ! -e "$work/work/old.txt" ] || fail "old.txt not deleted"
(cd "$work" && "$sim" --workdir="$work/fresh/sub" files.sim >/dev/null 2>&1)
[ -f "$work/fresh/sub/new.txt" ] || fail "missing workdir not created"

# Without --workdir a fresh temporary folder is used and removed at the end; it starts empty.
mkdir "$work/t"
out=$(cd "$work" && TMPDIR="$work/t" "$sim" files.sim 2>/dev/null)
[ "$out" = 'file(old.txt) = ?' ] || fail "temporary folder not fresh: $out"
[ -z "$(ls -A "$work/t")" ] || fail "temporary folder left behind: $(ls -A "$work/t")"

# The game's files are read and written in the working folder: the game screen starts there.
out=$(printf 'start Form1\nprint Form1.state\n' | "$sim" --workdir "$work/game" - 2>/dev/null | tail -n 1)
[ "$out" = "Form1.state = shown" ] || fail "game did not start: $out"

[ "$fails" -eq 0 ]
