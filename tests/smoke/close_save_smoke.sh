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

start_app() {  # start_app [VAR=value...]
  : >"$work/out.txt"
  env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work" \
    GTK_A11Y=none VANTREL_SMOKE=1 "$@" "$exe" >>"$work/out.txt" 2>>"$work/err.txt" &
  app_pid=$!
}
wait_for() {  # wait_for <seconds> <test command...>
  local limit=$(( $1 * 10 )); shift
  for _ in $(seq 1 "$limit"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
output_has() { grep -qxF "$1" "$work/out.txt"; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Asked of the window itself: a search can miss a window that still exists.
is_gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1; }
activate() {
  for _ in 1 2 3; do
    xdotool windowactivate "$1" 2>/dev/null
    wait_for 3 is_active "$1" && return 0
  done
  return 1
}
# A search can come back empty while another window is being destroyed.
find_window() {  # find_window <title pattern>: prints the id
  local id=""
  for _ in $(seq 1 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}
# The window manager's close key, pressed only on this window.
close_window() {
  [ -n "$1" ] || return 1
  for _ in 1 2 3; do
    activate "$1" && xdotool key --clearmodifiers alt+F4
    wait_for 8 is_gone "$1" && return 0
  done
  return 1
}
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
stop_app() {
  wait_for 15 ended || fail "the process did not end after its last window closed (windows left: $(xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null | tr '\n' ' '))"
  wait "$app_pid"; local status=$?
  app_pid=""
  [ "$status" = 0 ] || fail "exit code $status"
}
db() { sqlite3 -readonly "$work/home/Documents/Vantrels/vantrel.db" "$1" 2>/dev/null; }
has_leafs() { [ "$(db 'SELECT count(*) FROM items')" -gt 0 ] 2>/dev/null; }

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
