# Sourced by the tests and the speed run: a private PulseAudio server with a null sink, as a
# desktop has, found by its clients through $XDG_RUNTIME_DIR/pulse/native. The caller sets
# XDG_RUNTIME_DIR and calls stop_sound_server on every exit path; a watchdog ends the server
# too should the caller be killed outright.

spid="" clock_pid=""
sound_sink=omok_null

# start_sound_server DIR [clocked]: the server's configuration and home in DIR. False when it does
# not answer within 5 s. A null sink with no stream runs ahead of the clock by up to two seconds,
# which the next stream then waits out; "clocked" keeps a listener on its monitor so that it
# never does, as a sound card's sink never does.
start_sound_server() {
  local dir=$1 clocked=${2:-}
  mkdir -p "$dir/home" "$XDG_RUNTIME_DIR/pulse"
  chmod 700 "$XDG_RUNTIME_DIR/pulse"
  cat >"$dir/server.pa" <<CONF
load-module module-null-sink sink_name=$sound_sink rate=44100
load-module module-native-protocol-unix socket=$XDG_RUNTIME_DIR/pulse/native auth-anonymous=1
set-default-sink $sound_sink
CONF
  unset PULSE_SERVER PULSE_SINK
  HOME=$dir/home PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -F "$dir/server.pa" 2>"$dir/server.log" &
  spid=$!
  local owner=$$
  (
    while kill -0 "$owner" 2>/dev/null && kill -0 "$spid" 2>/dev/null; do sleep 1; done
    kill "$spid" 2>/dev/null
  ) >/dev/null 2>&1 &
  for _ in $(seq 1 100); do
    if pactl info >/dev/null 2>&1; then
      if [ "$clocked" = clocked ]; then
        parec -d "$sound_sink.monitor" --latency-msec=50 --raw >/dev/null 2>&1 &
        clock_pid=$!
      fi
      return 0
    fi
    kill -0 "$spid" 2>/dev/null || break
    sleep 0.05
  done
  echo "the sound server did not start:"
  cat "$dir/server.log"
  return 1
}

stop_sound_server() {
  [ -n "$clock_pid" ] && kill "$clock_pid" 2>/dev/null && wait "$clock_pid" 2>/dev/null
  clock_pid=""
  [ -n "$spid" ] || return 0
  kill "$spid" 2>/dev/null
  for _ in $(seq 1 40); do kill -0 "$spid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$spid" 2>/dev/null
  wait "$spid" 2>/dev/null
  spid=""
}

# The sink inputs, one line each: "INDEX<TAB>KEY=VALUE<TAB>KEY=VALUE..." with every property.
sink_inputs() {
  LC_ALL=C pactl list sink-inputs | awk '
    /^Sink Input #/ { if (line != "") print line; line = substr($3, 2); next }
    /^\t\t[a-z._-]+ = / {
      key = $1; value = $0; sub(/^[^=]*= "/, "", value); sub(/"$/, "", value)
      line = line "\t" key "=" value
    }
    END { if (line != "") print line }'
}

# record_sink SECONDS FILE: what the sink plays, as raw 16-bit stereo at 44.1 kHz.
record_sink() {
  timeout "$1" parec -d "$sound_sink.monitor" --format=s16le --rate=44100 --channels=2 --raw >"$2" 2>/dev/null
  return 0
}
