# Sourced by the package tests: a scratch folder $tmp, a private Xvfb and the game's windows on
# it. Sets DISPLAY, XDG_RUNTIME_DIR and $xpid; the caller keeps the game's process id in $gpid.
# At the exit the game, the Xvfb and the scratch folder go. Without Xvfb or xdotool the test is
# skipped (status 77).

for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done

tmp=$(mktemp -d)
xpid="" gpid=""
cleanup() {
  [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display itself, so parallel tests never race for one.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  [ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=:$(head -n1 "$tmp/display")
  export XDG_RUNTIME_DIR=$tmp/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# The visible windows of process $1.
windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

# Waits up to 10 s for a window of process $1; false if none came.
await_window() {
  for _ in $(seq 1 200); do
    [ -n "$(windows "$1")" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Key $2 (Return when not given) on the topmost window of process $1, the pointer over it so
# that it has the focus.
press_return() {
  local w
  w=$(windows "$1" | tail -n1)
  xdotool mousemove --window "$w" 20 20 key "${2:-Return}"
  sleep 0.7
}

# From the title screen to the game screen: its start, "No" to the opening story, then OK to the
# stage's mission.
title_to_game() {
  xdotool mousemove --window "$(windows "$1" | tail -n1)" 590 138 click 1
  sleep 0.7
  press_return "$1" Escape
  press_return "$1"
}

# From the intro to the title screen: Escape, Yes, the farewell's OK, the greeting's OK.
skip_to_title() {
  press_return "$1" Escape
  press_return "$1"
  press_return "$1"
  press_return "$1"
}

# Sends signal $2 to process $1 (a child of the caller) and waits up to 3 s for it to end;
# sets $status to its exit status, or to "running" (and kills it) when it did not end.
end_with() {
  kill -s "$2" "$1"
  for _ in $(seq 1 60); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1"
    wait "$1"
    status=running
    return
  fi
  status=0
  wait "$1" || status=$?
}
