#!/usr/bin/env bash
# Closing an editor window whose save fails keeps the window open, shows the
# failure and loses nothing: the real app under Xvfb + openbox. Writes fail
# the way they do on a full disk: once the editor window is open, the host's
# file size limit is lowered to 512 bytes (the host ignores SIGXFSZ, so a
# write past it fails instead of ending the process); no root needed.
#  1. type a word, close the window with the window manager's close key: the
#     host must keep it open, the page must show its failure bar (a red
#     "Try Again" button appears in the window) and the word is not stored;
#  2. lift the limit and close again: the page saves what it kept, the window
#     closes and the word is in the leaf's notes.
# usage: close_failed_save_smoke.sh <path to the vantrel executable>
# VANTREL_SHOTS=<folder> keeps the screenshots.
set -u
exe=${1:?usage: close_failed_save_smoke.sh <vantrel executable>}
for tool in sqlite3 import convert prlimit; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/xvfb_session.sh"
. "$(dirname "$0")/app_session.sh"
shots=${VANTREL_SHOTS:-$work/shots}
mkdir -p "$shots"
notes_have() { case "$(db "SELECT notes FROM items WHERE id = '$leaf'")" in *"$1"*) return 0 ;; esac; return 1; }

# shot <window> <name>: the window's pixels as drawn on the screen.
shot() { import -window "$1" "$shots/$2.png"; }
# Pixels of a strong red (the failure bar's button) in a shot.
red_pixels() {
  convert "$shots/$1.png" -depth 8 txt:- |
    awk -F'[(),]+' 'NR > 1 && $3 >= 150 && $4 <= 90 && $5 <= 90 { n++ } END { print n + 0 }'
}
# The bar has come when the shot holds this many more red pixels than before.
shows_bar() {  # shows_bar <window> <name> <red pixels before>
  shot "$1" "$2" && [ "$(red_pixels "$2")" -ge $(( $3 + 300 )) ]
}

mkdir -p "$work/home/.config/Vantrel"
cat >"$work/home/.config/Vantrel/registry.json" <<'JSON'
{"WindowWidth": {"type": 4, "value": 1000}, "WindowHeight": {"type": 4, "value": 700}}
JSON

# First start: the sample leafs.
start_app
wait_for 60 output_has "page ready: main" || fail "the main page never became ready"
wait_for 20 has_leafs || fail "no sample leafs were written"
close_window "$(find_window '^Vantrel$')" || fail "the main window did not close"
stop_app
leaf=$(db "SELECT id FROM items ORDER BY id LIMIT 1")
[ -n "$leaf" ] || fail "no leaf id"
label="editor-${leaf//-/_}"

# Second start: the leaf in an editor window; from now on writes fail.
start_app VANTREL_SMOKE_OPEN="$leaf"
wait_for 60 output_has "page ready: $label" || fail "the editor page never became ready"
editor_window=$(find_window '^Smoke Leaf - Vantrel$')
[ -n "$editor_window" ] || fail "no editor window"
activate "$editor_window" || fail "the editor window never got the focus"
sleep 1
shot "$editor_window" before
red_before=$(red_pixels before)
prlimit --pid "$app_pid" --fsize=512: || fail "could not lower the host's file size limit"

# 1. Type and close: the save fails, the window stays and says so.
xdotool mousemove --window "$editor_window" 80 120 click 1
sleep 0.5
xdotool type --delay 30 "keptword"
press_close "$editor_window" || fail "the editor window never got the focus to close it"
wait_for 30 errors_have "Window kept open: its page could not save what it holds" ||
  fail "the window was not kept open after its save failed (gone: $(is_gone "$editor_window" && echo yes || echo no))"
is_gone "$editor_window" && fail "the editor window closed although its save failed"
wait_by_clock 30 shows_bar "$editor_window" refused "$red_before" ||
  fail "no failure bar: $(red_pixels refused) red pixels, $red_before before the close"
notes_have keptword && fail "the word was stored although every write should fail"
echo "kept open with the failure shown ($red_before red pixels before, $(red_pixels refused) after)"

# 2. Writes work again: closing saves what the page kept, then closes.
prlimit --pid "$app_pid" --fsize=unlimited: || fail "could not lift the host's file size limit"
close_window "$editor_window" || fail "the editor window did not close the second time"
notes_have keptword || fail "the word typed before the failed save is not in the leaf's notes"

close_window "$(find_window '^Vantrel$')" || fail "the main window did not close"
stop_app
echo "PASS: a close whose save failed kept the window and showed why; the kept typing was saved on the next close"
finish
exit 0
