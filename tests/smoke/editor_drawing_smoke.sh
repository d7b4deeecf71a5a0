#!/usr/bin/env bash
# The note editor draws every line it holds in the native window, and the
# note editor dialog leaves the window's title bar free and working. The
# real app under Xvfb + openbox, checked on screenshots of the window:
#  1. main window: "+ Leaf", type three lines; the editor area must show
#     three lines of ink, and again after a click into the title field (a
#     web view that skips repaints of blocks the caret left shows one line
#     or none);
#  2. with the dialog still open, the title bar's Maximize button maximizes
#     the window and its Close button closes it; the typed lines are stored;
#  3. an editor window on the first sample leaf: moving the caret down two
#     lines must leave every line of ink where it was.
# usage: editor_drawing_smoke.sh <path to the vantrel executable>
# VANTREL_SHOTS=<folder> keeps the screenshots.
set -u
exe=${1:?usage: editor_drawing_smoke.sh <vantrel executable>}
for tool in sqlite3 import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/xvfb_session.sh"
. "$(dirname "$0")/app_session.sh"
shots=${VANTREL_SHOTS:-$work/shots}
mkdir -p "$shots"
leaf_count_is() { [ "$(db 'SELECT count(*) FROM items')" = "$1" ]; }
window_size() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }

# shot <window> <name>: the window's pixels as drawn on the screen.
shot() {
  local x y w h
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$X; y=$Y; w=$WIDTH; h=$HEIGHT
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shots/$2.png"
}
# ink_lines <name> <x> <y> <w> <h>: the rows of text in that part of a shot,
# one "top-bottom" pair per line of ink (rows with dark pixels, gaps between).
ink_lines() {
  convert "$shots/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -threshold 55% -negate \
    -scale "1x${5}!" -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 { row = $2; ink = ($4 > 0) }
      ink && start < 0 { start = row }
      !ink && start >= 0 { if (row - start >= 4) print start "-" (row - 1); start = -1 }
      BEGIN { start = -1 }
      END { if (start >= 0) print start "-" row }'
}
line_count() { ink_lines "$@" | grep -c .; }
# Drawing lags behind on a busy machine: shots are taken again until the
# expected picture shows or the time is up.
shows_lines() {  # shows_lines <window> <name> <count> <x> <y> <w> <h>
  shot "$1" "$2" && [ "$(line_count "$2" "$4" "$5" "$6" "$7")" = "$3" ]
}
settled_shot() {  # settled_shot <window> <name>: the same picture twice in a row
  local previous="" sum
  for _ in $(seq 1 15); do
    sleep 1
    shot "$1" "$2"
    sum=$(md5sum <"$shots/$2.png")
    [ "$sum" = "$previous" ] && return 0
    previous=$sum
  done
}

mkdir -p "$work/home/.config/Vantrel"
cat >"$work/home/.config/Vantrel/registry.json" <<'JSON'
{"WindowWidth": {"type": 4, "value": 1000}, "WindowHeight": {"type": 4, "value": 700}}
JSON

# 1. The main window: a new leaf in the note editor dialog.
start_app
wait_for 60 output_has "page ready: main" || fail "the main page never became ready"
wait_for 20 leaf_count_is 2 || fail "no sample leafs were written"
main_window=$(find_window '^Vantrel$')
activate "$main_window" || fail "the main window never got the focus"
sleep 2
xdotool mousemove --window "$main_window" 944 64 click 1   # "+ Leaf"
wait_for 20 leaf_count_is 3 || fail "+ Leaf made no leaf"
leaf=$(db "SELECT id FROM items WHERE title = 'Untitled' LIMIT 1")
# The dialog covers the leaf table: its editor area is blank until typed into.
wait_for 60 shows_lines "$main_window" dialog-open 0 220 170 380 70 || fail "the note editor dialog never showed"
sleep 1
xdotool mousemove --window "$main_window" 200 250 click 1  # into the editor
sleep 1
xdotool type --delay 60 "First line"; xdotool key Return
xdotool type --delay 60 "Second line"; xdotool key Return
xdotool type --delay 60 "Third line"
# The editor's text area, right of the toolbar's reach and above the buttons:
# all three lines while the caret is still in the last one (which also lets
# every key arrive before the focus moves on) ...
if ! wait_for 30 shows_lines "$main_window" dialog-typing 3 30 190 400 420; then
  fail "while typing the editor area shows $(line_count dialog-typing 30 190 400 420) lines of ink, expected the 3 typed"
fi
# ... and once the caret has left the editor for the title field.
xdotool mousemove --window "$main_window" 600 82 click 1
if ! wait_for 30 shows_lines "$main_window" dialog-typed 3 30 190 400 420; then
  fail "with the caret in the title field the editor area shows $(line_count dialog-typed 30 190 400 420) lines of ink, expected 3"
fi

# 2. The title bar works while the dialog is open.
xdotool mousemove --window "$main_window" 945 16 click 1   # Maximize
wait_for 30 test "$(window_size "$main_window")" != "1000x700" ||
  fail "the title bar's Maximize did nothing while the dialog was open"
settled_shot "$main_window" maximized
eval "$(xdotool getwindowgeometry --shell "$main_window")"
xdotool mousemove --window "$main_window" $((WIDTH - 20)) 16 click 1  # Close
wait_for 15 is_gone "$main_window" || fail "the title bar's Close did not close the window"
wait_for 15 ended || fail "the process did not end after its window closed"
wait "$app_pid"; app_pid=""
notes=$(db "SELECT notes FROM items WHERE id = '$leaf'")
case "$notes" in
  *"First line"*"Second line"*"Third line"*) ;;
  *) fail "the typed lines are not stored; the texts stored: $(echo "$notes" | grep -o '"text":"[^"]*"' | tr '\n' ' ')" ;;
esac

# 3. An editor window on the first sample leaf: the caret moves down.
start_app VANTREL_SMOKE_OPEN=item-1
wait_for 60 output_has "page ready: editor-item_1" || fail "the editor page never became ready"
editor_window=$(find_window '^Smoke Leaf - Vantrel$')
[ -n "$editor_window" ] || fail "no editor window"
activate "$editor_window" || fail "the editor window never got the focus"
xdotool mousemove --window "$editor_window" 60 190 click 1   # into the first heading
settled_shot "$editor_window" window-before
before=$(ink_lines window-before 30 100 600 500)
[ "$(echo "$before" | grep -c .)" -ge 5 ] || fail "the editor window shows too few lines before moving ($(echo $before))"
xdotool key Down; sleep 0.3; xdotool key Down
same_as_before() { shot "$editor_window" window-after && [ "$(ink_lines window-after 30 100 600 500)" = "$before" ]; }
wait_for 20 same_as_before ||
  fail "moving the caret changed the drawn lines: before $(echo $before); after $(echo $(ink_lines window-after 30 100 600 500))"

kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=""
echo "PASS: every typed and stored line is drawn; the title bar works over the dialog"
finish
exit 0
