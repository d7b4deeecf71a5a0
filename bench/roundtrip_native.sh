#!/usr/bin/env bash
# Round trip through the native bridge: sequential awaited calls made by the
# main page of the real app under Xvfb, a trivial command (get_app_version)
# and a one-row SELECT (sql.select "SELECT 1 AS x" on a temporary database).
# Prints µs per call twice: as the page's host module calls (page-side
# stand-in, relay in the private script world, handler) and straight at the
# handler from the private world, which shows what the relay itself costs.
# usage: bench/roundtrip_native.sh [vantrel_smoke executable] [calls]
# (the test build of the program, which carries the benchmark hook)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/tests/smoke/vantrel_smoke}
calls=${2:-10000}
[ -x "$exe" ] || { echo "no executable at $exe (build first)"; exit 1; }
. "$root/tests/smoke/xvfb_session.sh"

home="$xvfb_session_dir/home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$xvfb_session_dir" TMPDIR="$xvfb_session_dir" \
GTK_A11Y=none VANTREL_BENCH="$calls" timeout 600 "$exe" 2>/dev/null | grep '^bench'
status=${PIPESTATUS[0]}
stop_xvfb_session
exit "$status"
