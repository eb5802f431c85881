#!/usr/bin/env bash
# The game beside a bare Qt window under a private Xvfb: time to the first window, memory and
# idle CPU on the game and story screens, and click-to-reply time. With pulseaudio, the music on
# a private sound server: the CPU of the game and of the server while the title's and the game
# screen's pieces play, beside rendering the same piece offline, and the memory on the game
# screen with music, with --no-music (the effects alone) and with --no-music --no-effects beside a
# bare window started in the same round, and of the last round where it lies by kind of mapping.
# Medians of twelve runs unless told.
#
#   bench/speedrun.sh [BUILD_DIR] [RUNS]
#   SPEEDRUN_SOAK_MINUTES=30 bench/speedrun.sh   # then the game screen's music looped that long,
#                                                # its memory once a minute
#
# Needs Xvfb and xdotool. Not a test: the figures depend on the machine.
set -u
build=$(cd "${1:-build}" && pwd) runs=${2:-12}
# Idle CPU is counted in 10 ms ticks: 30 s resolve it to 0.03 % of a core.
idle_s=${SPEEDRUN_IDLE_SECONDS:-30} settle_s=3
for t in Xvfb xdotool; do command -v $t >/dev/null || { echo "speedrun: needs $t" >&2; exit 2; }; done
for p in omok bare_window map_wait reply_time music_render; do [ -x "$build/$p" ] || { echo "speedrun: no $build/$p" >&2; exit 2; }; done

# shellcheck source=private_display.sh
. "$(dirname "$0")/private_display.sh"
private_display speedrun
apid="" waiter=""
stop_app() {
  [ -n "$apid" ] || return 0
  kill "$apid" 2>/dev/null
  for _ in $(seq 1 40); do kill -0 "$apid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$apid" 2>/dev/null
  wait "$waiter" 2>/dev/null
  apid="" waiter=""
}
# shellcheck source=../tests/package/sound_server.sh
. "$(dirname "$0")/../tests/package/sound_server.sh"
music=""
command -v pulseaudio >/dev/null && command -v pactl >/dev/null && music=yes
cleanup() { stop_app; stop_sound_server; kill "$xpid" 2>/dev/null; rm -rf "$rt" "$work"; }
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
for _ in $(seq 1 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done

# "ID WIDTHxHEIGHT X,Y NAME" for each visible window of the program.
windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$apid" 2>/dev/null); do
    local geo pos
    geo=$(xdotool getwindowgeometry "$id" 2>/dev/null) || continue
    pos=$(sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p' <<<"$geo")
    echo "$id $(sed -n 's/.*Geometry: \([0-9x]*\).*/\1/p' <<<"$geo") $pos $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}
# Waits until a visible window's line matches the pattern; prints that line.
wait_window() {
  local pattern=$1 line
  for _ in $(seq 1 200); do
    line=$(windows | grep -E -- "$pattern" | head -n1)
    [ -n "$line" ] && { echo "$line"; return 0; }
    sleep 0.05
  done
  echo "speedrun: no window like '$pattern'; shown: $(windows | tr '\n' ';')" >&2
  return 1
}
# Starts a program; ms and paint_ms: the milliseconds until its first window is mapped and until
# something is first drawn into it, as bench/first_window/map_wait sees the server's events;
# cpu_ms: the processor time the program had used by the map.
launch() {
  local report=$work/map_report
  rm -f "$report"
  mkfifo "$report"
  "$build/map_wait" --stay "$@" >"$report" 2>/dev/null &
  waiter=$!
  read -r apid ms paint_ms cpu_ms <"$report" || {
    echo "speedrun: $1 ended before a window appeared" >&2
    wait "$waiter" 2>/dev/null
    return 1
  }
}
memory() { awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END {print r, p}' "/proc/$apid/smaps_rollup"; }
# The RSS of smaps file $1 by kind of mapping, in kB, a "KIND<TAB>KB" line each; the libraries
# that smaps file $2 (the game without sound), if given, does not map count as the sound's.
by_mapping() {
  awk -v base="${2:-}" '
    BEGIN {
      while (base != "" && (getline line < base) > 0)
        if (split(line, f, " ") >= 6 && line ~ /^[0-9a-f]+-[0-9a-f]+ /) seen[f[6]] = 1
    }
    /^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : ""; next }
    /^Rss:/ {
      kind = "other files"
      if (name == "") kind = "anonymous: thread arenas, large blocks"
      else if (name == "[heap]") kind = "heap"
      else if (name ~ /^\[stack/) kind = "main stack"
      else if (name ~ /^\[/) kind = "kernel pages"
      else if (name ~ /\.(ttf|otf|ttc)$/) kind = "font files"
      else if (name ~ /memfd:|SYSV|^\/dev\/shm/) kind = "shared memory: X, sound server"
      else if (name ~ /\/omok[^\/]*$/) kind = "the game and its sound module"
      else if (name ~ /\.so/) kind = base != "" && !(name in seen) ? "libraries the sound brings" : name ~ /libQt6/ ? "Qt libraries" : "other libraries"
      sum[kind] += $2
    }
    END { for (k in sum) printf "%s\t%d\n", k, sum[k] }' "$1"
}
# Percent of one core used by the program over idle_s seconds.
idle_cpu() {
  local hz a b
  hz=$(getconf CLK_TCK)
  a=$(awk '{print $14 + $15}' "/proc/$apid/stat")
  sleep "$idle_s"
  b=$(awk '{print $14 + $15}' "/proc/$apid/stat")
  awk -v d=$((b - a)) -v hz="$hz" -v s="$idle_s" 'BEGIN {printf "%.2f", 100 * d / hz / s}'
}
# CPU ticks and context switches (every thread's) of process $1, "TICKS SWITCHES".
usage() {
  echo "$(awk '{print $14 + $15}' "/proc/$1/stat") $(cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/ctxt_switches/ {s += $2} END {print s}')"
}
# Over idle_s seconds, for the game and the sound server: "GAME_CPU SERVER_CPU GAME_WAKES SERVER_WAKES",
# CPU in percent of one core, wakes as context switches a second.
music_usage() {
  local hz g0 s0 g1 s1
  hz=$(getconf CLK_TCK)
  read -ra g0 < <(usage "$apid")
  read -ra s0 < <(usage "$spid")
  sleep "$idle_s"
  read -ra g1 < <(usage "$apid")
  read -ra s1 < <(usage "$spid")
  awk -v hz="$hz" -v s="$idle_s" -v gc=$((g1[0] - g0[0])) -v sc=$((s1[0] - s0[0])) \
    -v gw=$((g1[1] - g0[1])) -v sw=$((s1[1] - s0[1])) \
    'BEGIN {printf "%.2f %.2f %.0f %.0f", 100 * gc / hz / s, 100 * sc / hz / s, gw / s, sw / s}'
}
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# The game from its start to the game screen (answer no), the story (yes) or the title (title),
# through whatever screens it opens: the intro, the greeting box, the title, the opening
# question, the mission.
drive() {
  local answer=$1 line id pos x y
  for _ in $(seq 1 100); do
    line=$(windows)
    # The title alone, every box answered.
    if grep -q ' 690x339 ' <<<"$line" && [ "$(wc -l <<<"$line")" -eq 1 ]; then break; fi
    if grep -q ' 토롱오목$' <<<"$line" && [ "$(wc -l <<<"$line")" -eq 1 ]; then
      xdotool key Escape  # the intro: asks whether to skip it
    elif [ -n "$line" ]; then
      xdotool key Return  # a box: yes, skip the intro; its farewell; the greeting
    fi
    sleep 0.2
  done
  line=$(wait_window ' 690x339 ') || return 1
  [ "$answer" = title ] && return 0
  read -r id _ pos _ <<<"$line"
  x=$((${pos%,*} + 522 + 70)) y=$((${pos#*,} + 120 + 18))
  xdotool mousemove "$x" "$y" click 1
  wait_window ' 오프닝$' >/dev/null || return 1
  sleep 0.2
  if [ "$answer" = no ]; then
    xdotool key Escape
    wait_window ' 미션$' >/dev/null || return 1
    sleep 0.2
    xdotool key Return
    wait_window ' 540x[0-9]+ .* < 토 롱 오 목>$' >/dev/null || return 1
  else
    xdotool key Return
    wait_window ' 637x479 .* 오프닝$' >/dev/null || return 1
  fi
  # Nothing but the screen itself.
  for _ in $(seq 1 40); do [ "$(windows | wc -l)" -eq 1 ] && return 0; sleep 0.05; done
  echo "speedrun: a box stays open: $(windows | tr '\n' ';')" >&2
  return 1
}

fresh_folder() {
  rm -rf "$work/run"
  cp -r "$build/assets" "$work/run"
  rm -f "$work/run/omoksave.dat"
}

declare -A fig
add() { fig[$1]="${fig[$1]:-} $2"; }
for ((i = 1; i <= runs; i++)); do
  echo "run $i of $runs" >&2
  launch "$build/bare_window" || exit 1
  add bare_first "$ms"; add bare_paint "$paint_ms"; add bare_cpu "$cpu_ms"
  sleep "$settle_s"
  read -r rss pss < <(memory)
  add bare_rss "$rss"; add bare_pss "$pss"
  add bare_idle "$(idle_cpu)"
  stop_app

  for answer in no yes; do
    fresh_folder
    cd "$work/run" || exit 1
    launch "$build/omok" || exit 1
    add game_first "$ms"; add game_paint "$paint_ms"; add game_cpu "$cpu_ms"
    drive $answer || exit 1
    sleep "$settle_s"
    if [ $answer = no ]; then
      read -r rss pss < <(memory)
      add game_rss "$rss"; add game_pss "$pss"
      add game_idle "$(idle_cpu)"
    else
      add story_idle "$(idle_cpu)"
    fi
    stop_app
    cd - >/dev/null || exit 1
  done
done

# The music on a private sound server: each piece on its screen, then the game screen's memory.
if [ -n "$music" ]; then
  start_sound_server "$work/server" || exit 1
  for ((i = 1; i <= runs; i++)); do
    echo "music run $i of $runs" >&2
    # The bare window beside them in the same round, for the memory with and without music.
    launch "$build/bare_window" || exit 1
    add music_bare_first "$ms"; add music_bare_paint "$paint_ms"
    sleep "$settle_s"
    read -r rss pss < <(memory)
    add music_bare_rss "$rss"
    [ "$i" = "$runs" ] && cp "/proc/$apid/smaps" "$work/smaps.bare"
    stop_app
    fresh_folder
    cd "$work/run" || exit 1
    launch "$build/omok" --no-music --no-effects || exit 1
    add nomusic_first "$ms"; add nomusic_paint "$paint_ms"
    drive no || exit 1
    sleep "$settle_s"
    read -r rss pss < <(memory)
    add nomusic_rss "$rss"
    [ "$i" = "$runs" ] && cp "/proc/$apid/smaps" "$work/smaps.nosound"
    # Nothing of the sound stack is loaded without music and effects.
    add nomusic_sound_libs "$(grep -cE '(omok-sound|libfluidsynth|libpulse|libasound)' "/proc/$apid/maps")"
    stop_app
    cd - >/dev/null || exit 1
    # The effects without the music.
    fresh_folder
    cd "$work/run" || exit 1
    launch "$build/omok" --no-music || exit 1
    drive no || exit 1
    sleep "$settle_s"
    read -r rss pss < <(memory)
    add effects_rss "$rss"
    # The effects play their clips through the outputs: the synthesiser's module and the libraries
    # only it brings are not mapped.
    add effects_synth_libs "$(grep -cE '(omok-sound-synth|libfluidsynth|libinstpatch|libSDL2|libjack|libreadline|libsamplerate)' "/proc/$apid/maps")"
    add effects_sound_libs "$(grep -cE '(omok-sound|libfluidsynth|libpulse|libasound)' "/proc/$apid/maps")"
    [ "$i" = "$runs" ] && cp "/proc/$apid/smaps" "$work/smaps.effects"
    stop_app
    cd - >/dev/null || exit 1
    for screen in title no; do
      fresh_folder
      cd "$work/run" || exit 1
      launch "$build/omok" || exit 1
      add "music_first_$screen" "$ms"; add "music_paint_$screen" "$paint_ms"
      drive $screen || exit 1
      sleep "$settle_s"
      read -r gc sc gw sw < <(music_usage)
      add "music_game_cpu_$screen" "$gc"; add "music_server_cpu_$screen" "$sc"
      add "music_game_wakes_$screen" "$gw"; add "music_server_wakes_$screen" "$sw"
      if [ $screen = no ]; then
        read -r rss pss < <(memory)
        add music_rss "$rss"; add music_pss "$pss"
        [ "$i" = "$runs" ] && cp "/proc/$apid/smaps" "$work/smaps.music"
      fi
      stop_app
      cd - >/dev/null || exit 1
    done
    # Beside them, in the same run, as the clock speed of a loaded machine drifts: the piece
    # rendered in one go, and rendered in real time in the server's requests (what waking a
    # dozen times a second costs on this machine, whoever does it).
    for piece in moon music1; do
      add "offline_cpu_$piece" "$("$build/music_render" "$build/assets/$piece.mid" 120 | awk '$1 == "cpu_percent" {print $2}')"
      add "paced_cpu_$piece" "$("$build/music_render" "$build/assets/$piece.mid" "$idle_s" --paced | awk '$1 == "cpu_percent" {print $2}')"
    done
  done
fi

m() { median <<<"${fig[$1]}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2fx", a / b; else print "-"}'; }
diff_mb() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%+.1f MB", (a - b) / 1024}'; }
echo "medians of $runs runs (game / bare window)"
printf "%-28s %10s %10s  %s\n" "figure" "game" "bare" "ratio"
printf "%-28s %10s %10s  %s\n" "first window (ms)" "$(m game_first)" "$(m bare_first)" "$(ratio "$(m game_first)" "$(m bare_first)")"
printf "%-28s %10s %10s  %s\n" "first frame drawn (ms)" "$(m game_paint)" "$(m bare_paint)" "$(ratio "$(m game_paint)" "$(m bare_paint)")"
printf "%-28s %10s %10s  %s\n" "CPU by the first map (ms)" "$(m game_cpu)" "$(m bare_cpu)" "$(ratio "$(m game_cpu)" "$(m bare_cpu)")"
printf "%-28s %10s %10s  %s, %s\n" "RSS (kB), game screen" "$(m game_rss)" "$(m bare_rss)" "$(ratio "$(m game_rss)" "$(m bare_rss)")" "$(diff_mb "$(m game_rss)" "$(m bare_rss)")"
printf "%-28s %10s %10s  %s, %s\n" "PSS (kB), game screen" "$(m game_pss)" "$(m bare_pss)" "$(ratio "$(m game_pss)" "$(m bare_pss)")" "$(diff_mb "$(m game_pss)" "$(m bare_pss)")"
printf "%-28s %10s %10s  %s\n" "idle CPU (%), game screen" "$(m game_idle)" "$(m bare_idle)" "$(ratio "$(m game_idle)" "$(m bare_idle)")"
printf "%-28s %10s %10s  %s\n" "idle CPU (%), story screen" "$(m story_idle)" "$(m bare_idle)" "$(ratio "$(m story_idle)" "$(m bare_idle)")"
if [ -n "$music" ]; then
  # The game and the server together beside the offline render of the same piece.
  for row in "title moon moon.mid" "no music1 music1.mid"; do
    read -r screen piece file <<<"$row"
    total=$(awk -v a="$(m "music_game_cpu_$screen")" -v b="$(m "music_server_cpu_$screen")" 'BEGIN {printf "%.2f", a + b}')
    printf "%-28s %10s %10s  %s\n" "music CPU (%), $file" "$total" "$(m "offline_cpu_$piece")" \
      "$(ratio "$total" "$(m "offline_cpu_$piece")") (game $(m "music_game_cpu_$screen"), server $(m "music_server_cpu_$screen"); offline render)"
    printf "%-28s %10s %10s  %s\n" "  beside it rendered paced" "$total" "$(m "paced_cpu_$piece")" \
      "$(ratio "$total" "$(m "paced_cpu_$piece")") (offline in real time, in the server's requests)"
    printf "%-28s %10s %10s  %s\n" "  wakes a second, $file" "$(m "music_game_wakes_$screen")" \
      "$(m "music_server_wakes_$screen")" "(game / server)"
  done
  printf "%-28s %10s %10s  %s, %s\n" "RSS (kB), music1.mid plays" "$(m music_rss)" "$(m bare_rss)" "$(ratio "$(m music_rss)" "$(m bare_rss)")" "$(diff_mb "$(m music_rss)" "$(m bare_rss)")"
  # The same rounds, each beside a bare window started in it.
  echo "with a sound server, interleaved with the bare window in each round:"
  printf "%-28s %10s %10s  %s\n" "first window (ms), music" "$(m music_first_title)" "$(m music_bare_first)" "$(ratio "$(m music_first_title)" "$(m music_bare_first)")"
  printf "%-28s %10s %10s  %s\n" "first window (ms), no music" "$(m nomusic_first)" "$(m music_bare_first)" "$(ratio "$(m nomusic_first)" "$(m music_bare_first)")"
  printf "%-28s %10s %10s  %s\n" "first frame (ms), music" "$(m music_paint_title)" "$(m music_bare_paint)" "$(ratio "$(m music_paint_title)" "$(m music_bare_paint)")"
  printf "%-28s %10s %10s  %s\n" "first frame (ms), no music" "$(m nomusic_paint)" "$(m music_bare_paint)" "$(ratio "$(m nomusic_paint)" "$(m music_bare_paint)")"
  printf "%-28s %10s %10s  %s, %s\n" "RSS (kB), board with music" "$(m music_rss)" "$(m music_bare_rss)" "$(ratio "$(m music_rss)" "$(m music_bare_rss)")" "$(diff_mb "$(m music_rss)" "$(m music_bare_rss)")"
  printf "%-28s %10s %10s  %s, %s\n" "RSS (kB), board, no sound" "$(m nomusic_rss)" "$(m music_bare_rss)" "$(ratio "$(m nomusic_rss)" "$(m music_bare_rss)")" "$(diff_mb "$(m nomusic_rss)" "$(m music_bare_rss)")"
  printf "%-28s %10s %10s  %s, %s\n" "RSS (kB), board, effects only" "$(m effects_rss)" "$(m music_bare_rss)" "$(ratio "$(m effects_rss)" "$(m music_bare_rss)")" "$(diff_mb "$(m effects_rss)" "$(m music_bare_rss)")"
  printf "%-28s %10s\n" "sound libraries, no sound" "$(m nomusic_sound_libs)"
  printf "%-28s %10s\n" "sound libraries, effects" "$(m effects_sound_libs)"
  printf "%-28s %10s\n" "FluidSynth's, effects only" "$(m effects_synth_libs)"
  # Where the memory of the board is, in the last round, the largest kinds first.
  declare -A kb
  for run in bare nosound effects music; do
    base=""
    if [ "$run" = effects ] || [ "$run" = music ]; then base=$work/smaps.nosound; fi
    while IFS=$'\t' read -r kind size; do kb[$kind]="${kb[$kind]:-} $run=$size"; done \
      < <(by_mapping "$work/smaps.$run" "$base")
  done
  printf "%-40s %9s %9s %9s %9s\n" "RSS (kB) by mapping, last round" "bare" "no sound" "effects" "music"
  for kind in "${!kb[@]}"; do
    sizes=()
    for run in bare nosound effects music; do
      size=$(tr ' ' '\n' <<<"${kb[$kind]}" | sed -n "s/^$run=//p")
      sizes+=("${size:-0}")
    done
    printf "%s\t  %-38s %9s %9s %9s %9s\n" "${sizes[3]}" "$kind" "${sizes[@]}"
  done | sort -t$'\t' -k1,1 -rn | cut -f2-
  printf "%-28s %10s %10s  %s, %s\n" "PSS (kB), music1.mid plays" "$(m music_pss)" "$(m bare_pss)" "$(ratio "$(m music_pss)" "$(m bare_pss)")" "$(diff_mb "$(m music_pss)" "$(m bare_pss)")"
else
  echo "music rows: skipped, no pulseaudio"
fi
"$build/reply_time" "$build/assets" 30 2>/dev/null | awk '{printf "%-28s %10s\n", ($1 == "reply_ms_median" ? "click to reply drawn (ms)" : "  slowest of 30 (ms)"), $2}'
echo "raw: $(for k in "${!fig[@]}"; do printf '%s=[%s ] ' "$k" "${fig[$k]}"; done)"

# The game screen's music looped for SPEEDRUN_SOAK_MINUTES, its memory once a minute.
soak=${SPEEDRUN_SOAK_MINUTES:-0}
if [ "$soak" -gt 0 ] && [ -n "$music" ]; then
  fresh_folder
  cd "$work/run" || exit 1
  launch "$build/omok" || exit 1
  drive no || exit 1
  sleep "$settle_s"
  series=""
  for ((minute = 0; minute <= soak; minute++)); do
    read -r rss pss < <(memory)
    series="$series $rss"
    echo "soak minute $minute: RSS $rss kB, PSS $pss kB" >&2
    [ "$minute" -lt "$soak" ] && sleep 60
  done
  read -r first second _ <<<"$series"
  last=${series##* }
  echo "soak, music1.mid for $soak min: RSS (kB) at each minute:$series"
  echo "soak: from minute 1 to $soak $(diff_mb "$last" "$second"); from the start $(diff_mb "$last" "$first")"
  stop_app
fi
