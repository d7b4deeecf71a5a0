#!/usr/bin/env bash
# Closing an editor window right after typing keeps the typing: the real app
# under Xvfb + openbox. A first start fills a new database with the sample
# leafs; a second start opens one of them in an editor window, where a word
# is typed and the window is closed at once with the window manager's close
# key, long before the 60-second save timer. The word must be in the leaf's
# notes in the database, and the process must still end with its last window.
# usage: close_save_smoke.sh <path to the vantrel executable>
set -u
exe=${1:?usage: close_save_smoke.sh <vantrel executable>}
command -v sqlite3 >/dev/null 2>&1 || { echo "SKIP: sqlite3 is not installed"; exit 77; }
. "$(dirname "$0")/xvfb_session.sh"
. "$(dirname "$0")/app_session.sh"

mkdir -p "$work/home"

# First start: the sample leafs.
start_app
wait_for 45 output_has "page ready: main" || fail "the main page never became ready"
wait_for 20 has_leafs || fail "no sample leafs were written"
main_window=$(find_window '^Vantrel$')
close_window "$main_window" || fail "the main window did not close"
stop_app
leaf=$(db "SELECT id FROM items ORDER BY id LIMIT 1")
[ -n "$leaf" ] || fail "no leaf id"
label="editor-${leaf//-/_}"

# Second start: type into the leaf's editor window and close it at once.
start_app VANTREL_SMOKE_OPEN="$leaf"
wait_for 45 output_has "page ready: $label" || fail "the editor page never became ready"
editor_window=$(find_window '^Smoke Leaf - Vantrel$')
[ -n "$editor_window" ] || fail "no editor window"
activate "$editor_window" || fail "the editor window never got the focus"
# Into the document's first line, below the header.
xdotool mousemove --window "$editor_window" 80 120 click 1
sleep 0.5
xdotool type --delay 30 "closehookword"
close_window "$editor_window" || fail "the editor window did not close"
notes=$(db "SELECT notes FROM items WHERE id = '$leaf'")
case "$notes" in
  *closehookword*) ;;
  *) echo "notes: ${notes:0:400}"; fail "the typed word is not in the leaf's notes after the window closed" ;;
esac

main_window=$(find_window '^Vantrel$')
close_window "$main_window" || fail "the main window did not close"
stop_app
echo "PASS: typing closed with its editor window was saved; the process ended with its last window"
finish
exit 0
