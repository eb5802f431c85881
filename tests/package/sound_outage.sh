#!/usr/bin/env bash
# The real game's music when its sound server stops answering or goes away, on a private server:
# a stopped server never holds up the end (SIGTERM ends the game within a second); a server that
# ends is told of in one line, and once one is back the music plays again within a few seconds,
# on the screen that lost it or on the one that opened meanwhile.
#   sound_outage.sh GAME ASSETS
# Exits 77 (skipped) without pulseaudio.
set -uo pipefail
game=$1 assets=$2
# shellcheck source=sound_test.sh
. "$(dirname "$0")/sound_test.sh"
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# await_stream PIECE [SECONDS]: true once a stream plays PIECE.
await_stream() {
  for _ in $(seq 1 $((${2:-10} * 10))); do
    sink_inputs | grep -qF "media.name=$1" && return 0
    sleep 0.1
  done
  return 1
}

# start_game: the game in a scratch folder, on the title screen; its process id in $gpid.
start_game() {
  launch_game || return 1
  skip_to_title "$gpid"
}

# end_promptly CASE: SIGTERM ends the game within a second, with status 0.
end_promptly() {
  local t0 took
  t0=$(now_ms)
  end_with "$gpid" TERM
  took=$(($(now_ms) - t0))
  gpid=""
  echo "$1: ended $took ms after SIGTERM, status $status"
  [ "$status" = 0 ] || fail "$1: status $status"
  [ "$took" -lt 1000 ] || fail "$1: took $took ms to end"
}

# The music's lines on standard error.
music_lines() { grep -c 'music' "$tmp/stderr"; }

echo "== a stopped server"
start_sound_server "$tmp/server" clocked || exit 1
if start_game; then
  await_stream moon.mid || fail "stopped: no stream on the title"
  kill -STOP "$spid"
  title_to_game "$gpid"  # the game screen's piece asks the stopped server for a stream
  sleep 1
  end_promptly stopped
  kill -CONT "$spid"
fi
stop_sound_server

for row in "game-screen game" "across-screens title"; do
  read -r name lostOn <<<"$row"
  echo "== a server that ends and comes back ($name)"
  start_sound_server "$tmp/server" clocked || exit 1
  start_game || continue
  [ "$lostOn" = game ] && title_to_game "$gpid"
  piece=moon.mid
  [ "$lostOn" = game ] && piece=music1.mid
  await_stream $piece || fail "$name: no stream of $piece"
  stop_sound_server
  sleep 2
  [ "$lostOn" = title ] && title_to_game "$gpid" && sleep 1
  [ "$(music_lines)" -eq 1 ] || fail "$name: $(music_lines) lines while the server is gone: $(cat "$tmp/stderr")"
  start_sound_server "$tmp/server" clocked || exit 1
  t0=$(now_ms)
  if await_stream music1.mid 8; then
    echo "$name: music1.mid plays again $(($(now_ms) - t0)) ms after the server is back"
  else
    fail "$name: no music after the server came back; it shows: $(sink_inputs)"
  fi
  [ "$(sink_inputs | wc -l)" -le 1 ] || fail "$name: more than one stream: $(sink_inputs)"
  end_promptly "$name"
  [ "$(music_lines)" -eq 1 ] || fail "$name: $(music_lines) lines in all: $(cat "$tmp/stderr")"
  echo "$name: said: $(cat "$tmp/stderr")"
  stop_sound_server
done
exit $failed
