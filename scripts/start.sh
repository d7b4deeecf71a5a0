#!/usr/bin/env bash
# Installs what is missing, builds (only what changed) and starts Vantrel:
# native windows with a display, browser mode without one.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
BIN="${VANTREL_BUILD_DIR:-build}/src/vantrel"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BIN" "$@"
fi
echo "No display found: starting Vantrel in browser mode (Ctrl+C stops it)."
echo "There is no browser to start here: open the address below by hand, in a browser on this machine."
exec "$BIN" --browser --no-open "$@"
