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

# Xvfb picks a free display itself, so parallel tests never race for one. It never resets: by
# default it does each time its last client leaves (a game between two rows, each xdotool), and
# a client that comes during a reset finds no display.
start_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  [ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=:$(head -n1 "$tmp/display")
  export XDG_RUNTIME_DIR=$tmp/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# The visible windows of process $1.
windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

# Waits up to 60 s for a window of process $1; false if none came or the process ended.
await_window() {
  for _ in $(seq 1 1200); do
    [ -n "$(windows "$1")" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The visible windows of process $1, one line each: "WIDTHxHEIGHT TITLE".
window_list() {
  local w
  for w in $(windows "$1"); do
    printf '%s %s\n' "$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry:/ {print $2}')" \
      "$(xdotool getwindowname "$w" 2>/dev/null)"
  done
}

# await_windows PID TEST: waits up to 60 s until the shell command TEST succeeds on the window
# list of process PID (given on its standard input); false, saying what showed, when it does not.
await_windows() {
  local list=""
  for _ in $(seq 1 600); do
    list=$(window_list "$1")
    eval "$2" <<<"$list" && return 0
    kill -0 "$1" 2>/dev/null || { echo "the game ended while waiting for: $2 (it showed: $list)"; return 1; }
    sleep 0.1
  done
  echo "waited 60 s for: $2; the game shows: $list"
  return 1
}

# Tests for await_windows: a window titled $1 shows; only windows titled $1 show, exactly $2 of
# them (1 when not given); exactly the windows $1 ("SIZE TITLE") show.
showing() { grep -qF -- " $1"; }
only_titled() { awk -v t="$1" -v n="${2:-1}" '{ k++; if (substr($0, index($0, " ") + 1) != t) bad = 1 } END { exit bad || k != n }'; }
only() { [ "$(cat)" = "$1" ]; }

# Key $2 (Return when not given) on the topmost window of process $1, the pointer over it so
# that it has the focus.
press_key() {
  local w
  w=$(windows "$1" | tail -n1)
  xdotool mousemove --window "$w" 20 20 key "${2:-Return}"
}

# The steps from the intro to the game screen, each the key or click that leads on and what
# then shows. The intro (721 by 366): Escape asks whether to skip it, Return says yes and shows
# the farewell, whose Return shows the title's greeting box, whose Return leaves the title
# screen (690 by 339) alone. There a click on the start asks about the opening story, Escape
# declines it, and the stage's mission box opens, whose Return leaves the game screen alone.
intro_to_skip_box() { press_key "$1" Escape && await_windows "$1" "showing '흐흠..보는게 신상에 좋은데-_-'"; }
skip_box_to_farewell() { press_key "$1" && await_windows "$1" "showing '칼로 찌른다'"; }
farewell_to_greeting() {
  press_key "$1" && await_windows "$1" "grep -v -e '^721x366 ' -e '^690x339 ' | only_titled 토롱오목"
}
greeting_to_title() { press_key "$1" && await_windows "$1" "only '690x339 토롱오목'"; }
title_to_mission() {
  xdotool mousemove --window "$(windows "$1" | tail -n1)" 590 138 click 1
  await_windows "$1" "showing '오프닝'" && press_key "$1" Escape && await_windows "$1" "showing '미션'"
}
mission_to_game() { press_key "$1" && await_windows "$1" "only_titled '< 토 롱 오 목>'"; }

# From the title screen to the game screen: its start, "No" to the opening story, then OK to the
# stage's mission.
title_to_game() { title_to_mission "$1" && mission_to_game "$1"; }

# From the intro to the title screen: Escape, Yes, the farewell's OK, the greeting's OK.
skip_to_title() {
  intro_to_skip_box "$1" && skip_box_to_farewell "$1" && farewell_to_greeting "$1" && greeting_to_title "$1"
}

# Sends signal $2 to process $1 (a child of the caller) and waits up to 20 s for it to end;
# sets $status to its exit status, or to "running" (and kills it) when it did not end.
end_with() {
  kill -s "$2" "$1"
  for _ in $(seq 1 400); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1"
    wait "$1"
    status=running
    return
  fi
  status=0
  wait "$1" || status=$?
}
