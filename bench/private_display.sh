# Sourced by the bench scripts: private_display NAME starts an Xvfb of its own on a free display
# (1024 by 768) and sets DISPLAY, xpid (its process), rt (a private XDG_RUNTIME_DIR) and work (a
# scratch folder); the caller removes rt and work and ends xpid. NAME prefixes its complaints.
# Xvfb picks the display itself, so benches and tests beside them never race for one, and never
# resets: a client arriving while it resets after the last one left would find no display.
private_display() {
  rt=$(mktemp -d) work=$(mktemp -d)
  chmod 700 "$rt"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "$1: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=:$(head -n1 "$work/display")
  export XDG_RUNTIME_DIR=$rt
}
