#!/usr/bin/env bash
# Font lookups of the native program's web processes (WebKitGTK under a
# private Xvfb + openbox): how many fontconfig family matches and alias checks
# the main window's page makes up to its first view, and the editor window's
# page until its note (the 1 MB one) is editable, with the thread CPU time they took and
# the families tried. The counts do not depend on the machine's load, so they
# compare two builds where the wall-clock benchmarks (native_first_view.sh,
# native_editor_open.sh) drown in it; the CPU time moves with the load less
# than wall time does.
#
# The counter is a library preloaded into every process of the program
# (build/bench/libfont_lookups_preload.so). WebKit's web process sandbox does
# not let that library write its figures, so this benchmark runs the web
# processes without the sandbox (WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1):
# the page is the program's own, from its own folder of sample data.
#
# Usage: bench/native_font_lookups.sh [runs]
#   VANTREL_SMOKE_BIN  the test build of the program, which carries the probes
#                      (default build/tests/smoke/vantrel_smoke)
#   FONT_LOOKUPS_LIB   the counter (default build/bench/libfont_lookups_preload.so)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
exe="${VANTREL_SMOKE_BIN:-$root/build/tests/smoke/vantrel_smoke}"
lib="${FONT_LOOKUPS_LIB:-$root/build/bench/libfont_lookups_preload.so}"
runs="${1:-3}"
[ -x "$exe" ] || { echo "no executable at $exe (build first)"; exit 1; }
[ -f "$lib" ] || { echo "no counter library at $lib (build first)"; exit 1; }

# shellcheck source=../tests/smoke/xvfb_session.sh
. "$root/tests/smoke/xvfb_session.sh"
work="$(mktemp -d)"
trap 'stop_xvfb_session; rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home/Documents"

descendants() {  # the process and all processes below it
  echo "$1"
  for child in $(ps -o pid= --ppid "$1"); do descendants "$child"; done
}

# one_start <variable=value> <line>: runs the program until it prints the line
# and prints the counts of its web processes, oldest first (the main window's
# page, then the editor window's)
one_start() {
  local out="$work/out.txt" want="$2" counts="$work/counts"
  rm -rf "$counts" "$out"
  mkdir -p "$counts"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DOCUMENTS_DIR="$home/Documents" XDG_RUNTIME_DIR="$work" \
    XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
    GTK_A11Y=none WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 LD_PRELOAD="$lib" VANTREL_FONT_LOOKUPS_DIR="$counts" \
    "$1" "$exe" >"$out" 2>/dev/null &
  local pid=$! line="" pages=()
  for _ in $(seq 1 1200); do
    line=$(grep -m1 "^$want" "$out" 2>/dev/null)
    [ -n "$line" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  for p in $(descendants "$pid"); do
    [ "$(cat "/proc/$p/comm" 2>/dev/null)" = WebKitWebProces ] && pages+=("$(ps -o lstart= -p "$p" | date -f - +%s%N) $p")
  done
  # The counts are taken at the line; what the page does afterwards is not counted.
  cp -r "$counts" "$work/taken"
  for p in $(descendants "$pid" | tac); do kill "$p" 2>/dev/null; done
  wait "$pid" 2>/dev/null
  [ -n "$line" ] || { echo "(no \"$want\" line within 60 s)"; return; }
  for entry in $(printf '%s\n' "${pages[@]}" | sort -n | cut -d' ' -f2); do
    if [ -f "$work/taken/$entry" ]; then
      echo "page $entry: $(awk '/^matches/ {m=$2} /^alias checks/ {a=$3} /^cpu ms/ {c=$3} END {printf "%d family matches, %d alias checks, fontconfig CPU %.0f ms", m, a, c}' "$work/taken/$entry")"
      echo "  tried: $(sed -n 's/^family \(.*\)\t\([0-9]*\)$/\1 \2/p' "$work/taken/$entry" | sort -k2,2nr -t' ' | paste -sd, - | sed 's/,/, /g')"
    fi
  done
  rm -rf "$work/taken"
}

# The first start writes the sample data and the configuration; the editor
# window opens the note of bench/native_editor_open.sh.
one_start VANTREL_SMOKE=1 "page ready: main" >/dev/null
node "$root/bench/support/bigNote.mjs" "$home/Documents/Vantrels/vantrel.db" || exit 1
for run in $(seq 1 "$runs"); do
  echo "run $run, main window to its first view ($(uptime | sed 's/.*load/load/')):"
  one_start VANTREL_FIRST_VIEW=1 "first view:" | sed 's/^/  /'
done
for run in $(seq 1 "$runs"); do
  echo "run $run, editor window of the 1 MB note until it is editable ($(uptime | sed 's/.*load/load/')):"
  one_start VANTREL_EDITOR_OPEN=item-big "editor open:" | sed 's/^/  /'
done
