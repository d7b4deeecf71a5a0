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
. "$(dirname "$0")/app_session.sh"

# A stored size, in the value store's file format.
mkdir -p "$work/home/.config/Vantrel"
cat >"$work/home/.config/Vantrel/registry.json" <<'JSON'
{"WindowWidth": {"type": 4, "value": 1000}, "WindowHeight": {"type": 4, "value": 700}}
JSON
start_app VANTREL_SMOKE_OPEN=item-42,item-42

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
stop_app
echo "PASS: windows main and editor-item_42 opened, restored 1000x700, process ended with its last window"
finish
exit 0
