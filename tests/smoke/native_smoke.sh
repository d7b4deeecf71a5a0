#!/usr/bin/env bash
# Smoke test of the real native app: starts it under Xvfb + openbox with a
# stored window size, waits until the main page has called the host, opens
# an editor window through open_note_window (twice: one window), checks both
# windows by title and label, closes the main window (the process must keep
# running for the editor), closes the editor and expects exit code 0.
# usage: native_smoke.sh <path to the vantrel executable>
set -u
exe=${1:?usage: native_smoke.sh <vantrel executable>}
. "$(dirname "$0")/xvfb_session.sh"

work=$(mktemp -d)
app_pid=""
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  stop_xvfb_session
  sleep 0.2; rm -rf "$work" 2>/dev/null || true
}
fail() {
  echo "FAIL: $*"
  echo "--- app output ---"; cat "$work/out.txt" 2>/dev/null
  echo "--- app errors ---"; grep -v "a11y" "$work/err.txt" 2>/dev/null | tail -20
  finish
  exit 1
}

# A stored size, in the value store's file format.
mkdir -p "$work/home/.config/Vantrel"
cat >"$work/home/.config/Vantrel/registry.json" <<'JSON'
{"WindowWidth": {"type": 4, "value": 1000}, "WindowHeight": {"type": 4, "value": 700}}
JSON

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work" \
GTK_A11Y=none VANTREL_SMOKE=1 VANTREL_SMOKE_OPEN=item-42,item-42 \
  "$exe" >"$work/out.txt" 2>"$work/err.txt" &
app_pid=$!

wait_for() {  # wait_for <seconds> <test command...>
  local limit=$(( $1 * 10 )); shift
  for _ in $(seq 1 "$limit"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
output_has() { grep -qxF "$1" "$work/out.txt"; }
window_count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
# The window manager's own close key, so GTK gets a normal close request
# (keys sent to a window directly never reach openbox's bindings). A busy
# machine can swallow a try, so it is repeated until the window is gone.
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Ask the window itself: a search can come back empty while another window
# is being destroyed, which would look like this one had gone.
is_gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1; }
close_window() {
  for _ in 1 2 3; do
    xdotool windowactivate "$1" 2>/dev/null
    # Only ever press the key on this window, never on whichever has focus.
    wait_for 3 is_active "$1" && xdotool key --clearmodifiers alt+F4
    wait_for 8 is_gone "$1" && return 0
  done
  return 1
}
is_running() { kill -0 "$app_pid" 2>/dev/null; }

wait_for 45 output_has "page ready: main" || fail "the main page never became ready"
wait_for 45 output_has "page ready: editor-item_42" || fail "the editor page never became ready"
output_has "Restored window size: 1000x700" || fail "no restored size line"
[ "$(grep -cxF "open_note_window item-42: ok" "$work/out.txt")" = 2 ] || fail "open_note_window did not succeed twice"

main_window=$(xdotool search --onlyvisible --name '^Vantrel$' | head -n1)
[ -n "$main_window" ] || fail "no window titled Vantrel"
[ "$(window_count '^Smoke Leaf - Vantrel$')" = 1 ] || fail "expected exactly one editor window"
editor_window=$(xdotool search --onlyvisible --name '^Smoke Leaf - Vantrel$')
geometry=$(xdotool getwindowgeometry "$main_window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1000x700" ] || fail "main window is $geometry, expected the stored 1000x700"

# Closing the main window leaves the editor, and the process, running.
close_window "$main_window" || fail "the main window did not close"
sleep 1
is_running || fail "the process ended while an editor window was open"

close_window "$editor_window" || fail "the editor window did not close"
wait_for 15 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the process did not end after its last window closed"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" = 0 ] || fail "exit code $status"
echo "PASS: windows main and editor-item_42 opened, restored 1000x700, process ended with its last window"
finish
exit 0
