#!/usr/bin/env bash
# First view in the native window (WebKitGTK under a private Xvfb + openbox):
# navigation start to the first frame drawn with a leaf row, taken inside the
# main page, with the sample data beside the 10,000-leaf benchmark workspace,
# runs alternating so both see the same machine load. Goal: the large
# workspace takes at most 1.25x the sample's time. Beside it, "first row
# painted": the first task after the frame that drew the row (the next frame,
# which the first-view figure waits for, also waits until WebKit has shown
# that one).
#
# Each workspace gets its own home folder, started once before the runs (the
# first start writes the sample data and the configuration, and WebKit fills
# its caches), so every measured run is an ordinary later start.
#
# Usage: bench/native_first_view.sh [runs] [leafs]
#   SHOW_CALLS=1       print every run's host calls before the first view and
#                      the page's performance marks
#   VANTREL_SMOKE_BIN  the test build of the program, which carries the probe
#                      (default build/tests/smoke/vantrel_smoke)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
exe="${VANTREL_SMOKE_BIN:-$root/build/tests/smoke/vantrel_smoke}"
runs="${1:-5}"
leafs="${2:-10000}"
[ -x "$exe" ] || { echo "no executable at $exe (build first)"; exit 1; }

# shellcheck source=../tests/smoke/xvfb_session.sh
. "$root/tests/smoke/xvfb_session.sh"
work="$(mktemp -d)"
trap 'stop_xvfb_session; rm -rf "$work"' EXIT

mkdir -p "$work/sample/Documents" "$work/large/Documents/Vantrels"
node "$root/bench/data/generate.mjs" "$work/large/Documents/Vantrels" --leafs "$leafs" >/dev/null || exit 1

descendants() {  # the process and all processes below it
  echo "$1"
  for child in $(ps -o pid= --ppid "$1"); do descendants "$child"; done
}

# one_start <sample|large>: prints the probe's line, or a reason it has none
one_start() {
  local home="$work/$1" out="$work/out-$1.txt"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DOCUMENTS_DIR="$home/Documents" XDG_RUNTIME_DIR="$work" \
    XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
    GTK_A11Y=none VANTREL_FIRST_VIEW=1 "$exe" >"$out" 2>/dev/null &
  local pid=$! line=""
  for _ in $(seq 1 1200); do
    line=$(grep -m1 '^first view:' "$out" 2>/dev/null)
    [ -n "$line" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  # The rest of start-up (the full read) is not part of the figure.
  for p in $(descendants "$pid" | tac); do kill "$p" 2>/dev/null; done
  wait "$pid" 2>/dev/null
  echo "${line:-(no first view within 60 s)}"
  [ "${SHOW_CALLS:-0}" = 1 ] && grep -E '^  (call|mark) ' "$out"
}

ms() { sed -n 's/^first view: \([0-9]*\) ms.*/\1/p' <<<"$1"; }
painted_ms() { sed -n 's/.*its frame painted \([0-9]*\) ms.*/\1/p' <<<"$1"; }
median() { sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]}'; }
range() { sort -n | awk 'NR==1 {lo=$1} {hi=$1} END {if (NR) print lo "-" hi}'; }

one_start sample >/dev/null
one_start large >/dev/null
: >"$work/sample.ms"
: >"$work/large.ms"
: >"$work/sample.painted"
: >"$work/large.painted"
for run in $(seq 1 "$runs"); do
  for kind in sample large; do
    out=$(one_start "$kind")
    line=$(head -n1 <<<"$out")
    echo "run $run $kind: $line ($(uptime | sed 's/.*load/load/'))"
    tail -n +2 <<<"$out"
    value=$(ms "$line")
    [ -n "$value" ] && echo "$value" >>"$work/$kind.ms"
    value=$(painted_ms "$line")
    [ -n "$value" ] && echo "$value" >>"$work/$kind.painted"
  done
done
s_med=$(median <"$work/sample.ms")
l_med=$(median <"$work/large.ms")
echo "sample data: first view $s_med ms ($(range <"$work/sample.ms")); first row painted $(median <"$work/sample.painted") ms ($(range <"$work/sample.painted"))"
echo "$leafs leafs: first view $l_med ms ($(range <"$work/large.ms")); first row painted $(median <"$work/large.painted") ms ($(range <"$work/large.painted"))"
[ -n "$s_med" ] && [ -n "$l_med" ] && echo "ratio of first-view medians: $(awk -v a="$l_med" -v b="$s_med" 'BEGIN {printf "%.2f", a / b}')"
