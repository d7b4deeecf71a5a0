#!/usr/bin/env bash
# Opening a 1 MB note (bench/support/bigNote.mjs) in an editor window of the
# native program (WebKitGTK under a private Xvfb + openbox): from the open
# request, how long the window and its web view take to exist (up to the
# page's navigation start), then the note's first screen (the window's
# read-only preview counts), the editor's first screen, whole note and
# editable moments taken inside the page (the moments of bench/editor_open.mjs).
# Goal: first screen within 300 ms of the request.
#
# The home folder is started once first (sample data, configuration, WebKit's
# caches), the note is added, and every measured run is a later start that
# opens the note a second after the main window is ready (SETTLE_MS sets
# another wait: the program makes its spare editor window a few seconds
# after start, and a note opened before that gets a new window).
#
# Usage: bench/native_editor_open.sh [runs]
#   SHOW_CALLS=1       print every run's host calls before the first screen
#   SETTLE_MS          ms between the main window's readiness and the request
#                      (default 1000)
#   VANTREL_SMOKE_BIN  the test build of the program, which carries the probe
#                      (default build/tests/smoke/vantrel_smoke)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
exe="${VANTREL_SMOKE_BIN:-$root/build/tests/smoke/vantrel_smoke}"
runs="${1:-5}"
[ -x "$exe" ] || { echo "no executable at $exe (build first)"; exit 1; }
export VANTREL_EDITOR_OPEN_SETTLE="${SETTLE_MS:-1000}"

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

# one_start <variable=value>: runs the program until it prints the line the
# variable asks for; prints that line or a reason there is none
one_start() {
  local out="$work/out.txt" want="$2"
  rm -f "$out"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DOCUMENTS_DIR="$home/Documents" XDG_RUNTIME_DIR="$work" \
    XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
    GTK_A11Y=none "$1" "$exe" >"$out" 2>/dev/null &
  local pid=$! line=""
  for _ in $(seq 1 1200); do
    line=$(grep -m1 "^$want" "$out" 2>/dev/null)
    [ -n "$line" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  for p in $(descendants "$pid" | tac); do kill "$p" 2>/dev/null; done
  wait "$pid" 2>/dev/null
  echo "${line:-(no \"$want\" line within 60 s)}"
  [ "${SHOW_CALLS:-0}" = 1 ] && grep -E '^  (call|watch) ' "$out"
  return 0
}

one_start VANTREL_SMOKE=1 "page ready: main" >/dev/null
node "$root/bench/support/bigNote.mjs" "$home/Documents/Vantrels/vantrel.db" || exit 1
# The first opening fills WebKit's caches for the editor page; it is not counted.
echo "warm-up: $(one_start VANTREL_EDITOR_OPEN=item-big "editor open:" | head -n1)"

field() { sed -n "s/.*$1 \(-\?[0-9]*\) ms.*/\1/p" <<<"$2"; }
median() { sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]}'; }
range() { sort -n | awk 'NR==1 {lo=$1} {hi=$1} END {if (NR) print lo "-" hi}'; }
: >"$work/created" ; : >"$work/scripts" ; : >"$work/mounted" ; : >"$work/first" ; : >"$work/total" ; : >"$work/editable"
: >"$work/editor_total" ; : >"$work/editable_total"
for run in $(seq 1 "$runs"); do
  out=$(one_start VANTREL_EDITOR_OPEN=item-big "editor open:")
  line=$(head -n1 <<<"$out")
  echo "run $run: $line ($(uptime | sed 's/.*load/load/'))"
  tail -n +2 <<<"$out"
  grep -q "too late" <<<"$line" && continue
  field "window created" "$line" >>"$work/created"
  field "scripts ready" "$line" >>"$work/scripts"
  field "editor in the page" "$line" >>"$work/mounted"
  field "ms, first screen" "$line" >>"$work/first"
  field "from the request: first screen" "$line" >>"$work/total"
  field "whole note [0-9]* ms, editable" "$line" >>"$work/editable"
  field "editor's first screen" "$line" >>"$work/editor_total"
  field "ms, editable" "$line" | tail -n1 >>"$work/editable_total"
done
echo "window created (request to navigation start): $(median <"$work/created") ms ($(range <"$work/created"))"
echo "page time: scripts ready $(median <"$work/scripts") ms ($(range <"$work/scripts")); editor in the page $(median <"$work/mounted") ms ($(range <"$work/mounted"))"
echo "first screen, page time: $(median <"$work/first") ms ($(range <"$work/first")); editable $(median <"$work/editable") ms ($(range <"$work/editable"))"
echo "first screen from the request: $(median <"$work/total") ms ($(range <"$work/total"))"
echo "editor's first screen from the request: $(median <"$work/editor_total") ms ($(range <"$work/editor_total")); editable $(median <"$work/editable_total") ms ($(range <"$work/editable_total"))"
