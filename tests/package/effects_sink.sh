#!/usr/bin/env bash
# The game's sound effects on a private sound server, heard at its sink: every effect through
# the game's own player within 60 ms of its call (the ui tests' EffectsOnTheServer); in the real
# game a click on the board and a mini-game answer within 60 ms, in a stream of the effects'
# own, labelled for the mixer, also once the server has been replaced by another; the intro's
# hits when it is let run. --no-music
# keeps the effects; --no-effects silences them and keeps the music.
#   effects_sink.sh GAME ASSETS UI_TESTS SINK_ONSET
# Exits 77 (skipped) without pulseaudio.
set -uo pipefail
game=$1 assets=$2 ui_tests=$3 onset=$4
sound_tools=sox
# shellcheck source=sound_test.sh
. "$(dirname "$0")/sound_test.sh"
start_sound_server "$tmp/server" clocked || exit 1
# Below the quietest effect's onset, far above the null sink's silence.
level=0.004

echo "== every effect through the game's player"
QT_QPA_PLATFORM=offscreen OMOK_TEST_SOUND_SERVER=1 "$ui_tests" --gtest_filter='EffectsOnTheServer*' \
  --gtest_brief=1 || fail "the effects' tests"

# start_game [OPTIONS...]: the game in a scratch folder, on its game screen; its process id in $gpid.
start_game() {
  launch_game "$@" || return 1
  skip_to_title "$gpid"
  title_to_game "$gpid"
}

# click_cell X Y: the milliseconds from a click on the game screen's board, at X Y of its client
# area below the menu bar, to its sound at the sink; "silent" when none came within a second.
click_cell() {
  "$onset" "$level" 1000 xdotool mousemove --window "$(windows "$gpid" | tail -n1)" "$1" $(($2 + 25)) click 1
}

effect_streams() { sink_inputs | grep -F "media.name=effects"; }

echo "== the game, without music"
if start_game --no-music; then
  # a0, then m12 while the first stream still stands: the player's piece and the computer's answer.
  for cell in "128 24" "512 408"; do
    # shellcheck disable=SC2086
    ms=$(click_cell $cell)
    echo "click at $cell: heard after $ms ms"
    [[ "$ms" =~ ^[0-9]+$ ]] && [ "$ms" -le 60 ] || fail "click at $cell: $ms ms to the sink"
  done
  # The server goes and another comes in its place, as when a desktop restarts its own: the
  # next click sounds on the new one.
  stop_sound_server
  start_sound_server "$tmp/server2" clocked || exit 1
  sleep 1
  ms=$(click_cell 160 56)
  echo "click on a restarted server: heard after $ms ms"
  [[ "$ms" =~ ^[0-9]+$ ]] && [ "$ms" -le 60 ] || fail "click on a restarted server: $ms ms to the sink"
  # The mini-game from its side button: its start, the question's OK after the nineteen jumps,
  # then a cell, whose answer (right or wrong) sounds.
  xdotool mousemove --window "$(windows "$gpid" | tail -n1)" 52 $((132 + 25)) click 1
  await_windows "$gpid" "showing 미니게임" || fail "no mini-game"
  xdotool mousemove --window "$(windows "$gpid" | tail -n1)" 296 332 click 1
  await_windows "$gpid" "showing 골라" || fail "no question after the jumps"
  press_key "$gpid"
  await_windows "$gpid" "only_titled 미니게임" || fail "the question stayed"
  ms=$("$onset" "$level" 1000 xdotool mousemove --window "$(windows "$gpid" | tail -n1)" 404 76 click 1)
  echo "the mini-game's answer: heard after $ms ms"
  [[ "$ms" =~ ^[0-9]+$ ]] && [ "$ms" -le 60 ] || fail "the mini-game's answer: $ms ms to the sink"
  # Its box ("no" or the right answer's), then the board again.
  press_key "$gpid"
  await_windows "$gpid" "only_titled '< 토 롱 오 목>'" || fail "the board did not come back"
  line=$(effect_streams)
  [ -n "$line" ] || fail "no effects stream: $(sink_inputs)"
  for want in "application.name=토롱오목" "application.icon_name=io.github.torongomok.omok" "media.role=game"; do
    grep -qF -- "$(printf '\t')$want$(printf '\t')" <<<"$line$(printf '\t')" || fail "no $want in: $line"
  done
  # The stream goes a few seconds after the last effect.
  for _ in $(seq 1 100); do [ -z "$(effect_streams)" ] && break; sleep 0.1; done
  [ -z "$(effect_streams)" ] || fail "the effects stream outlived its effects"
  end_with "$gpid" TERM
  gpid=""
  [ "$status" = 0 ] || fail "the game ended with $status"
  grep -q 'effects' "$tmp/stderr" && fail "the game told of its effects: $(cat "$tmp/stderr")"
fi

echo "== the intro's comic hits, let run"
work=$tmp/work-intro
mkdir "$work"
cp -r "$assets"/. "$work"/
(cd "$work" && exec "$game" --no-music) 2>"$tmp/stderr" &
gpid=$!
if await_window "$gpid"; then
  # The dash, the first flash and the title at rest come within the intro's first 14 s, each a
  # burst of sound with silence around it.
  record_sink 16 "$tmp/intro.raw"
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$tmp/intro.raw" "$tmp/burst.wav" \
    silence 1 0.005 1% 1 0.3 1% : newfile : restart 2>/dev/null
  bursts=$(find "$tmp" -maxdepth 1 -name 'burst*.wav' -size +1k | wc -l)
  echo "the intro's first 16 s: $bursts bursts of sound"
  [ "$bursts" -ge 3 ] || fail "the intro sounded $bursts times in 16 s, not the dash, the flash and the title"
  end_with "$gpid" TERM
else
  fail "no intro window"
fi
gpid=""

echo "== --no-effects"
if start_game --no-effects --no-music; then
  ms=$(click_cell 128 24)
  echo "click without music and effects: $ms"
  [ "$ms" = silent ] || fail "a click with --no-effects --no-music: $ms"
  end_with "$gpid" TERM
  gpid=""
fi
if start_game --no-effects; then
  xdotool mousemove --window "$(windows "$gpid" | tail -n1)" 128 49 click 1
  sleep 0.5
  [ -z "$(effect_streams)" ] || fail "an effects stream with --no-effects: $(sink_inputs)"
  sink_inputs | grep -qF "media.name=music1.mid" || fail "no music with --no-effects: $(sink_inputs)"
  end_with "$gpid" TERM
  gpid=""
fi
[ -n "$(sink_inputs)" ] && fail "a stream outlives the game: $(sink_inputs)"
exit $failed
