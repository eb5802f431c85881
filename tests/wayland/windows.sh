#!/usr/bin/env bash
# The game's windows under a headless weston, on Qt's Wayland platform: the game window and a
# box offer no maximise (no maximise hint, a fixed size, the box a transient of its window),
# and both survive a maximise request, where a bare fixed-size window is killed by the
# compositor. Skipped (77) without weston or Qt's Wayland plugin.
#   windows.sh TESTS
set -uo pipefail
tests=$1
# shellcheck source=../ui/weston.sh
. "$(dirname "$0")/../ui/weston.sh"
cd "$tmp" || exit 1

failed=0
WAYLAND_DEBUG=1 "$tests" >"$tmp/out" 2>"$tmp/err"
status=$?
grep -v '^\[' "$tmp/out"
if [ $status -ne 0 ]; then
  echo "the windows' tests failed (status $status):"; grep -v '^\[' "$tmp/err" | head -20; failed=1
fi
# What the compositor was told: every window fixed (the same least and largest size), the box
# a child of the game window.
sizes=$(grep -oE 'xdg_toplevel@[0-9]+\.set_(min|max)_size\([0-9]+, [0-9]+\)' "$tmp/err" | sort -u)
for toplevel in $(grep -oE 'xdg_toplevel@[0-9]+\.set_max_size' <<<"$sizes" | cut -d. -f1 | sort -u); do
  min=$(grep -F "$toplevel.set_min_size" <<<"$sizes" | tail -n1 | grep -oE '\(.*\)')
  max=$(grep -F "$toplevel.set_max_size" <<<"$sizes" | tail -n1 | grep -oE '\(.*\)')
  [ "$min" = "$max" ] && [ "$max" != "(0, 0)" ] || { echo "$toplevel is not fixed: least $min, largest $max"; failed=1; }
done
[ -n "$sizes" ] || { echo "no window told the compositor its size"; failed=1; }
grep -qE 'xdg_toplevel@[0-9]+\.set_parent\(xdg_toplevel@[0-9]+\)' "$tmp/err" ||
  { echo "no box was made a child of its window"; failed=1; }
grep -qE 'xdg_toplevel@[0-9]+\.set_maximized\(\)' "$tmp/err" ||
  { echo "no maximise request reached the compositor: the check proves nothing"; failed=1; }

# The same request kills a bare fixed-size window: the fault the game's windows are kept from.
WAYLAND_DEBUG=1 "$tests" --gtest_also_run_disabled_tests --gtest_filter='BareWindow.*' >"$tmp/bare.out" 2>"$tmp/bare.err"
bare=$?
if [ $bare -eq 0 ] || ! grep -q 'does not match the configured maximized state' "$tmp/bare.err"; then
  echo "the bare window was not killed when maximised (status $bare): this check cannot see the fault"
  head -5 "$tmp/bare.err"; failed=1
fi
[ $failed -eq 0 ] && echo "game window and box fixed, the box a child of its window, both survived" \
  "maximise requests; the bare window was killed (status $bare)"
exit $failed
