#!/usr/bin/env bash
# Installs what is missing, builds and starts Vantrel.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
BIN="${VANTREL_BUILD_DIR:-build}/src/vantrel"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BIN" "$@"
fi
echo "No display found: starting Vantrel in browser mode."
echo "Open the address below in a browser on this machine (Ctrl+C stops Vantrel)."
exec "$BIN" --browser "$@"
