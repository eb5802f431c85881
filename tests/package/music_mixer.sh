#!/usr/bin/env bash
# The real game's music on a private sound server, as the desktop's mixer sees it: on the title,
# through its hand-over to the game screen and on the game screen one stream at a time, under the
# game's name, icon and role naming its piece, and the sink carrying it at the level the same
# piece has rendered offline; the intro's first window mapped before the sound stack is loaded.
# With --no-music no stream of music; with --no-music --no-effects nothing of the sound stack
# loaded, the intro's window staying without it. The sound outputs' own tests run against the same server first.
#   music_mixer.sh GAME ASSETS MUSIC_RENDER UI_TESTS
# Exits 77 (skipped) without pulseaudio.
set -uo pipefail
game=$1 assets=$2 render=$3 ui_tests=$4
sound_tools=sox
# shellcheck source=sound_test.sh
. "$(dirname "$0")/sound_test.sh"
start_sound_server "$tmp/server" clocked || exit 1

echo "== the outputs on the server"
QT_QPA_PLATFORM=offscreen OMOK_TEST_SOUND_SERVER=1 "$ui_tests" --gtest_filter='SoundOutput*:SoundServer*' \
  --gtest_brief=1 || fail "the outputs' tests"

# expect_stream PIECE: the one stream playing PIECE, labelled for the mixer.
expect_stream() {
  local piece=$1 line=""
  for _ in $(seq 1 100); do
    line=$(sink_inputs | grep -F "media.name=$piece" | head -n1)
    [ -n "$line" ] && break
    sleep 0.1
  done
  [ -n "$line" ] || { fail "$piece: no stream; the server shows: $(sink_inputs)"; return 1; }
  local streams
  streams=$(sink_inputs | wc -l)
  [ "$streams" -eq 1 ] || fail "$piece: $streams streams"
  for want in "application.name=토롱오목" "application.icon_name=io.github.torongomok.omok" \
    "media.role=game" "application.id=io.github.torongomok.omok"; do
    grep -qF -- "$(printf '\t')$want$(printf '\t')" <<<"$line$(printf '\t')" || fail "$piece: no $want in: $line"
  done
  echo "$piece: $(tr '\t' '\n' <<<"$line" | grep -E '^(application\.name|application\.icon_name|media\.role|media\.name)=' | tr '\n' ' ')"
}

# expect_level PIECE: three seconds of the sink beside the offline render of the piece.
expect_level() {
  local piece=$1 rec=$tmp/$1.raw
  record_sink 3 "$rec"
  local stats rms peak offline
  stats=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$rec" -n stat 2>&1)
  rms=$(awk '/^RMS +amplitude/ {print $3}' <<<"$stats")
  peak=$(awk '/^Maximum amplitude/ {print $3}' <<<"$stats")
  offline=$("$render" "$assets/$piece" 60 | awk '$1 == "rms" {print $2}')
  if [ -z "$rms" ] || [ -z "$offline" ]; then fail "$piece: no level ($stats)"; return; fi
  echo "$piece: RMS $rms on the sink, $offline rendered offline; peak $peak"
  # A few seconds of a piece against its whole: within a factor of three, and nowhere clipped.
  awk -v r="$rms" -v o="$offline" -v p="$peak" 'BEGIN {exit !(r > o / 3 && r < o * 3 && p < 0.99)}' ||
    fail "$piece: level $rms (peak $peak) against $offline offline"
}

# The sound stack's libraries process $1 has mapped: the sound module, the synthesiser, the outputs'.
sound_stack() { grep -oE '(omok-sound|libfluidsynth|libpulse|libasound)[^/]*$' "/proc/$1/maps" | sort -u | tr '\n' ' '; }

echo "== the intro's first window"
# The effects need the outputs' module, and the first window is exposed on the X server before it is
# loaded: the X events Qt logs and the dynamic loader's lines come in their order on standard error.
if QT_LOGGING_RULES='qt.qpa.events=true' LD_DEBUG=files launch_game; then
  for _ in $(seq 1 100); do
    grep -qF omok-sound <<<"$(sound_stack "$gpid")" && break
    sleep 0.1
  done
  exposed=$(grep -nm1 'XCB_EXPOSE' "$tmp/stderr" | cut -d: -f1)
  loaded=$(grep -nm1 'omok-sound-[a-z]*\.so.*dynamically loaded' "$tmp/stderr" | cut -d: -f1)
  if [ -z "$exposed" ] || [ -z "$loaded" ]; then
    fail "the intro: no expose (${exposed:-none}) or no load of the sound module (${loaded:-none}) seen"
  elif [ "$loaded" -lt "$exposed" ]; then
    fail "the sound module is loaded (line $loaded) before the first window is exposed (line $exposed)"
  fi
  end_with "$gpid" TERM
  gpid=""
fi

echo "== the game"
if launch_game; then
  skip_to_title "$gpid"
  expect_stream moon.mid && expect_level moon.mid
  grep -qF 'libfluidsynth' <<<"$(sound_stack "$gpid")" || fail "the music plays without the synthesiser mapped?"
  # The hand-over: the game screen starts its piece under its mission box, while the title
  # still shows; its piece replaces the title's, and never do both play.
  title_to_mission "$gpid" || fail "no mission box"
  most=0 seen=""
  for _ in $(seq 1 30); do
    now=$(sink_inputs)
    n=$(grep -c . <<<"$now")
    [ "$n" -gt "$most" ] && most=$n
    seen=$( (tr ' ' '\n' <<<"$seen"; grep -oE 'media\.name=[^[:space:]]+' <<<"$now") | grep . | sort -u | tr '\n' ' ')
    sleep 0.1
  done
  [ "$most" -le 1 ] || fail "the hand-over: $most streams at once (seen: $seen)"
  grep -qF media.name=music1.mid <<<"$seen" || fail "the hand-over: the game's piece did not start (seen: $seen)"
  mission_to_game "$gpid" || fail "no game screen"
  expect_stream music1.mid && expect_level music1.mid
  end_with "$gpid" TERM
  gpid=""
  [ "$status" = 0 ] || fail "the game ended with $status"
  grep -q 'music' "$tmp/stderr" && fail "the game told of its music: $(cat "$tmp/stderr")"
fi

echo "== --no-music"
if launch_game --no-music; then
  skip_to_title "$gpid"
  sleep 1
  # The effects may have a stream of their own; no piece has.
  music=$(sink_inputs | grep -vF 'media.name=effects')
  [ -z "$music" ] || fail "a music stream with --no-music: $music"
  # The effects play their clips through the outputs alone: nothing of the synthesiser is loaded.
  stack=$(sound_stack "$gpid")
  grep -qF omok-sound-output <<<"$stack" || fail "--no-music: the effects' outputs are not loaded: $stack"
  grep -qE 'omok-sound-synth|libfluidsynth' <<<"$stack" && fail "--no-music loads the synthesiser: $stack"
  end_with "$gpid" TERM
  gpid=""
fi

echo "== --no-music --no-effects"
if launch_game --no-music --no-effects; then
  # The intro's window came, and stays, without the sound stack.
  [ -z "$(sound_stack "$gpid")" ] || fail "the intro loads $(sound_stack "$gpid")"
  skip_to_title "$gpid"
  sleep 1
  [ -z "$(sink_inputs)" ] || fail "a stream with --no-music --no-effects: $(sink_inputs)"
  # Nothing of the sound stack is loaded.
  [ -z "$(sound_stack "$gpid")" ] || fail "--no-music --no-effects loads $(sound_stack "$gpid")"
  end_with "$gpid" TERM
  gpid=""
fi
[ -n "$(sink_inputs)" ] && fail "a stream outlives the game: $(sink_inputs)"
exit $failed
