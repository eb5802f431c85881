# Sourced by the bench scripts: private_display NAME starts an Xvfb of its own on a free display
# (1024 by 768) and sets DISPLAY, xpid (its process), rt (a private XDG_RUNTIME_DIR) and work (a
# scratch folder); the caller removes rt and work and ends xpid. NAME prefixes its complaints.
private_display() {
  disp=""
  for n in $(seq 150 199); do [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
  [ -n "$disp" ] || { echo "$1: no free display" >&2; exit 2; }
  Xvfb "$disp" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  export DISPLAY=$disp
  rt=$(mktemp -d) work=$(mktemp -d)
  chmod 700 "$rt"
  export XDG_RUNTIME_DIR=$rt
}
