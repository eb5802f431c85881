#!/usr/bin/env bash
# record_file.sh OMOK SIM: --record FILE is left as it was when the game cannot start; a file the
# game keeps or reads is refused, an earlier record is not; a FIFO is never waited on; a record
# that cannot be written is said once while play goes on; a session stopped by a signal ends its
# record with the game's end line.
set -u
game=$(realpath "$1")
sim=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
ulimit -c 0
fails=0
fail() {
  printf 'FAILED: %s\n' "$1"
  fails=$((fails + 1))
}
counter=$'6515754274274124\r'

# No display, or one that cannot be reached: the game does not start, the file keeps its bytes.
for display in "-u DISPLAY" "DISPLAY=:299" "DISPLAY=garbage"; do
  printf 'precious\n' >kept.sim
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $display timeout 20 "$game" --record kept.sim >/dev/null 2>&1
  status=$?
  [ "$status" -eq 1 ] || fail "$display: status $status"
  [ "$(cat kept.sim)" = precious ] || fail "$display: the record file was emptied"
done

# The game's own files in its working folder, by name or through a link, are refused before
# anything is written.
printf '%s\n' "$counter" >omoksave.dat
ln -s omoksave.dat link.sim
for record in omoksave.dat ./omoksave.dat "$tmp/omoksave.dat" .omoksave.dat.lock link.sim; do
  err=$(QT_QPA_PLATFORM=offscreen timeout 20 "$game" --no-music --record "$record" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "--record $record: status $status"
  [[ "$err" == *"a file the game keeps"* ]] || fail "--record $record said: $err"
  [ "$(cat omoksave.dat)" = "$counter" ] || fail "--record $record: the counter changed"
done

# Every other file of the working folder, the game's pictures and music among them, is refused
# too: by any letter case, through a link (a dangling one to the counter as well) or a second
# name; and the files stay as they were.
rm link.sim omoksave.dat
printf 'picture\n' >title.bmp
printf 'music\n' >moon.mid
mkdir elsewhere
ln -s omoksave.dat dangling.sim
ln -s "$tmp/title.bmp" elsewhere/picture.sim
ln title.bmp elsewhere/second.sim
for record in title.bmp TITLE.BMP moon.mid "$tmp/Moon.mid" dangling.sim elsewhere/picture.sim elsewhere/second.sim; do
  err=$(QT_QPA_PLATFORM=offscreen timeout 20 "$game" --no-music --record "$record" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "--record $record: status $status: $err"
  [[ "$err" == *"the record would overwrite "* ]] || fail "--record $record said: $err"
done
[ "$(cat title.bmp)" = picture ] && [ "$(cat moon.mid)" = music ] || fail "a picture or the music changed"
[ ! -e omoksave.dat ] || fail "the dangling link made the counter"
rm -r elsewhere dangling.sim title.bmp moon.mid

# A FIFO no one reads from is refused at once, in one line.
mkfifo unread.sim
err=$(QT_QPA_PLATFORM=offscreen timeout 20 "$game" --no-music --record unread.sim 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] && [ "$err" = "omok: cannot write the record unread.sim: nothing reads from it" ] ||
  fail "an unread FIFO: status $status: $err"
rm unread.sim

# play_until STATE ERR ARGS...: the game on the offscreen platform with ARGS, its standard error
# in ERR, until the command STATE succeeds (it plays), then SIGTERM. Sets $status to its exit
# status, "unstarted" when STATE never held, or "running" when it did not end.
play_until() {
  local state=$1 err=$2 pid
  shift 2
  QT_QPA_PLATFORM=offscreen "$game" --no-music "$@" >/dev/null 2>"$err" &
  pid=$!
  status=unstarted
  for _ in $(seq 1 600); do
    eval "$state" && { status=""; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 1 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid"
    status=running
    return
  fi
  local ended=0
  wait "$pid" || ended=$?
  [ "$status" = unstarted ] || status=$ended
}

# A FIFO that is read takes the record.
mkfifo read.sim
cat read.sim >read.txt &
reader=$!
play_until "grep -q . read.txt" err.txt --record read.sim
wait "$reader"
[ "$status" = 0 ] && [ "$(head -n 1 read.txt)" = "# omok session record: replay with omok-sim" ] ||
  fail "a FIFO that is read: status $status, read $(head -n 1 read.txt): $(cat err.txt)"
rm read.sim read.txt

# A record that cannot be written: one line, and the game plays on until stopped.
play_until "grep -q record err.txt" err.txt --record /dev/full
[ "$status" = 0 ] || fail "/dev/full: status $status: $(cat err.txt)"
[ "$(grep -c 'record' err.txt)" -eq 1 ] || fail "/dev/full: $(grep record err.txt)"

# A session stopped from outside, once it plays, still finishes its record, which then replays
# as a whole one.
play_until "grep -qx start whole.sim" err.txt --record whole.sim
[ "$status" = 0 ] || fail "whole record: status $status: $(cat err.txt)"
[ "$(head -n 1 whole.sim)" = "# omok session record: replay with omok-sim" ] || fail "no first line: $(head -n 1 whole.sim)"
[ "$(tail -n 1 whole.sim)" = "# end of the session" ] || fail "no end line: $(tail -n 3 whole.sim); the game said: $(cat err.txt)"
"$sim" whole.sim >/dev/null 2>err.txt
status=$?
[ "$status" -eq 0 ] && [ ! -s err.txt ] || fail "the whole record replayed with status $status: $(cat err.txt)"
# An earlier record in the working folder is written over.
play_until '[ "$(tail -n 1 whole.sim)" != "# end of the session" ] && grep -qx start whole.sim' err.txt --record whole.sim
[ "$status" = 0 ] && [ "$(tail -n 1 whole.sim)" = "# end of the session" ] || fail "an earlier record: status $status: $(cat err.txt)"
[ "$fails" -eq 0 ]
