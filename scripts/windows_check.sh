#!/usr/bin/env bash
# Cross-compiles the Windows pieces that can be built on Linux with MinGW-w64
# (Debian package g++-mingw-w64-x86-64): the registry-backed value store and
# a console check of it. The .exe is meant to be run on Windows; where Wine
# is installed (Debian package wine64) it is also run here, in a Wine prefix
# of its own that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=x86_64-w64-mingw32-g++
if ! command -v "$CXX" >/dev/null; then
  echo "MinGW-w64 is not installed (apt-get install g++-mingw-w64-x86-64): skipped"
  exit 0
fi
OUT="${VANTREL_BUILD_DIR:-build}/windows"
mkdir -p "$OUT"
FLAGS=(-std=c++20 -O2 -Wall -Wextra -Wno-unused-parameter -Werror -Isrc)
"$CXX" "${FLAGS[@]}" -c src/platform/windows/registry_value_store.cpp -o "$OUT/registry_value_store.o"
"$CXX" "${FLAGS[@]}" -c src/platform/value_store.cpp -o "$OUT/value_store.o"
"$CXX" "${FLAGS[@]}" -c tests/windows/registry_value_store_check.cpp -o "$OUT/registry_value_store_check.o"
"$CXX" -static -o "$OUT/registry_value_store_check.exe" "$OUT"/*.o -ladvapi32
echo "Built $OUT/registry_value_store_check.exe"
WINE=$(command -v wine64 || command -v wine || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || true)
if [ -z "$WINE" ]; then
  echo "Wine is not installed: the check was built, not run"
  exit 0
fi
prefix=$(mktemp -d)
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || WINEPREFIX="$prefix" /usr/lib/wine/wineserver64 -k 2>/dev/null; rm -rf "$prefix"' EXIT
WINEPREFIX="$prefix" WINEDEBUG=-all "$WINE" "$OUT/registry_value_store_check.exe" 2>/dev/null
