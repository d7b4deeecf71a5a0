#!/usr/bin/env bash
# Builds the user interface, then the host that embeds it. Either step is
# skipped when nothing it reads changed, so a second run relinks nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${VANTREL_BUILD_DIR:-build}"
UI_STAMP="$BUILD_DIR/ui-built.stamp"

ui_inputs=()
for p in ui store bridge vite.config.ts tsconfig.json package.json package-lock.json; do
  [ -e "$p" ] && ui_inputs+=("$p")
done
# Folders count too: adding or removing a file changes its folder's time.
if [ ! -f dist/index.html ] || [ ! -f "$UI_STAMP" ] ||
   [ -n "$(find "${ui_inputs[@]}" -newer "$UI_STAMP" -print -quit)" ]; then
  npx vite build --logLevel warn
  mkdir -p "$BUILD_DIR"
  touch "$UI_STAMP"
fi
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Build steps that did nothing are not worth a line each.
cmake --build "$BUILD_DIR" -j"$(nproc)" | { grep -v -E '^\[ *[0-9]+%\] Built target ' || true; }
