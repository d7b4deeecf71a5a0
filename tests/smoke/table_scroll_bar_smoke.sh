#!/usr/bin/env bash
# A leaf table too wide for its area shows a scroll bar in the native window,
# where the web view's own bars are overlays that stay hidden until the
# pointer moves over them. The real app at 800x600 under Xvfb + openbox, in
# the light and the dark theme: the branch view fits (no bar is drawn); All
# Leafs scrolls sideways, and the table's own bar (thumb on its track, in the
# theme's colours) must be drawn while the pointer is elsewhere.
# usage: table_scroll_bar_smoke.sh <path to the vantrel executable>
# VANTREL_SHOTS=<folder> keeps the screenshots.
set -u
exe=${1:?usage: table_scroll_bar_smoke.sh <vantrel executable>}
for tool in sqlite3 import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/xvfb_session.sh"
. "$(dirname "$0")/app_session.sh"
shots=${VANTREL_SHOTS:-$work/shots}
mkdir -p "$shots"
# This test stops the app itself; it needs no orderly end of its own.
kill_app() {
  kill "$app_pid" 2>/dev/null
  wait_for 15 ended || fail "the process did not end"
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

shot() { import -window "$1" "$shots/$2.png"; }
# bar_rows <name> <thumb colour> <track colour>: rows of the table area (right
# of the sidebar) that hold a stretch of the thumb's colour beside the
# track's: the rows of a drawn horizontal scroll bar.
bar_rows() {
  convert "$shots/$1.png" -crop 580x600+220+0 +repage -depth 8 txt:- |
    awk -v thumb="$2" -v track="$3" '
      NR > 1 { split($1, at, /[,:]/); y = at[2]; if ($3 == thumb) t[y]++; else if ($3 == track) k[y]++ }
      END { for (y in t) if (t[y] >= 40 && k[y] >= 20) n++; print n + 0 }'
}
shows_bar() {  # shows_bar <window> <name> <thumb> <track>: a bar 6 to 12 rows high
  shot "$1" "$2"
  local rows; rows=$(bar_rows "$2" "$3" "$4")
  [ "$rows" -ge 6 ] && [ "$rows" -le 12 ]
}

# One theme: <dark 0/1> <thumb colour> <track colour> <name>
check_theme() {
  local dark=$1 thumb=$2 track=$3 name=$4
  rm -rf "$work/home"
  mkdir -p "$work/home/.config/Vantrel"
  cat >"$work/home/.config/Vantrel/registry.json" <<JSON
{"WindowWidth": {"type": 4, "value": 800}, "WindowHeight": {"type": 4, "value": 600}, "DarkMode": {"type": 4, "value": $dark}}
JSON
  start_app
  wait_for 60 output_has "page ready: main" || fail "$name: the main page never became ready"
  wait_for 20 has_leafs || fail "$name: no sample leafs were written"
  local window; window=$(find_window '^Vantrel$')
  [ -n "$window" ] || fail "$name: no main window"
  # The pointer stays away from the table: an overlay bar would stay hidden.
  xdotool mousemove 1500 1100
  sleep 3
  shot "$window" "$name-branch"
  local rows; rows=$(bar_rows "$name-branch" "$thumb" "$track")
  [ "$rows" = 0 ] || fail "$name: the branch view, which fits, shows $rows rows of a scroll bar"
  xdotool mousemove --window "$window" 76 182 click 1   # "All Leafs" in the sidebar
  xdotool mousemove 1500 1100
  wait_by_clock 30 shows_bar "$window" "$name-all" "$thumb" "$track" ||
    fail "$name: All Leafs scrolls sideways but shows $(bar_rows "$name-all" "$thumb" "$track") rows of a scroll bar"
  echo "$name: All Leafs shows its scroll bar ($(bar_rows "$name-all" "$thumb" "$track") rows)"
  kill_app
}

check_theme 0 '#D1D5DC' '#F3F4F6' light
check_theme 1 '#4A5565' '#1E2939' dark
echo "PASS: a leaf table wider than its area shows its scroll bar in the native window, in both themes"
finish
exit 0
