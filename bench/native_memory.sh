#!/usr/bin/env bash
# Resident memory of the native window (host process and every process it
# started: WebKit's web and network processes) with the sample workspace and
# with the 10,000-leaf benchmark workspace, runs alternating so both see the
# same machine load. Goal: the large workspace adds at most 50 MiB.
#
# Each figure is followed by the processes of 10 MiB or more by name.
#
# Usage: bench/native_memory.sh [runs] [leafs] [query]
#   VANTREL_BIN   host binary (default build/src/vantrel)
# With a query, each window is also searched once (Ctrl+S, the query typed)
# once the start-up is over, and the figure is taken 10 seconds after that:
# what the search's texts cost on top of the records.
# Runs under a private Xvfb with openbox (tests/smoke/xvfb_session.sh); the
# figure is taken 10 seconds after the page had the host open the database
# (the start-up read and the first drawing are over by then on this machine).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
exe="${VANTREL_BIN:-$root/build/src/vantrel}"
runs="${1:-3}"
leafs="${2:-10000}"
query="${3:-}"

# shellcheck source=../tests/smoke/xvfb_session.sh
. "$root/tests/smoke/xvfb_session.sh"
trap stop_xvfb_session EXIT

data="$(mktemp -d)"
node "$root/bench/data/generate.mjs" "$data/Vantrels" --leafs "$leafs" >/dev/null || exit 1

descendants() {  # the process and all processes below it
  echo "$1"
  for child in $(ps -o pid= --ppid "$1"); do descendants "$child"; done
}

rss_mib() {  # summed VmRSS of a process tree in MiB, then the same by process name
  local pid kb name
  for pid in $(descendants "$1"); do
    kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    name=$(cat "/proc/$pid/comm" 2>/dev/null)
    echo "${name:-gone} ${kb:-0}"
  done | awk '{ total += $2; by[$1] += $2 }
    END { printf "%d (", total / 1024; sep = "";
          for (n in by) if (by[n] >= 10240) { printf "%s%s %d", sep, n, by[n] / 1024; sep = ", " }
          print ")" }'
}

one_run() {  # one_run <sample|large> -> prints MiB
  local work home
  work="$(mktemp -d)"
  home="$work/home"
  mkdir -p "$home/Documents" "$home/.config"
  [ "$1" = large ] && cp -r "$data/Vantrels" "$home/Documents/"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DOCUMENTS_DIR="$home/Documents" XDG_RUNTIME_DIR="$work" \
    XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" GTK_A11Y=none VANTREL_SMOKE=1 \
    "$exe" >"$work/out.txt" 2>"$work/err.txt" &
  local pid=$!
  local opened=""
  for _ in $(seq 1 600); do
    if ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'vantrel\.db$'; then opened=1; break; fi
    sleep 0.1
  done
  if [ -n "$opened" ]; then
    sleep 10
    if [ -n "$query" ]; then
      local window
      window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
      xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+s 2>/dev/null
      xdotool type --delay 150 "$query"
      sleep 10
    fi
    rss_mib "$pid"
  else
    echo "(database never opened)"
  fi
  for p in $(descendants "$pid" | tac); do kill "$p" 2>/dev/null; done
  wait "$pid" 2>/dev/null
  rm -rf "$work"
}

for run in $(seq 1 "$runs"); do
  sample=$(one_run sample)
  large=$(one_run large)
  added="?"
  [[ "${large%% *}${sample%% *}" =~ ^[0-9]+$ ]] && added=$(( ${large%% *} - ${sample%% *} ))
  echo "run $run${query:+ (searched \"$query\")}: sample $sample MiB, $leafs leafs $large MiB: +$added MiB ($(uptime | sed 's/.*load/load/'))"
done
rm -rf "$data"
