#!/usr/bin/env bash
# Builds the user interface, then the host that embeds it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${VANTREL_BUILD_DIR:-build}"

npx vite build --logLevel warn
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
