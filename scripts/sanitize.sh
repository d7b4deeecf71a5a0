#!/usr/bin/env bash
# Builds the host libraries, the unit tests and the fuzz targets with
# AddressSanitizer and UndefinedBehaviorSanitizer (clang, tree build-sanitize),
# then runs the unit tests. Only what the tests and fuzz targets need is
# built: no user interface, no windows.
set -euo pipefail
cd "$(dirname "$0")/.."
SAN_DIR="${VANTREL_SANITIZE_DIR:-build-sanitize}"

if [ ! -f "$SAN_DIR/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$SAN_DIR" -DVANTREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
fi
cmake --build "$SAN_DIR" -j"$(nproc)" --target vantrel_tests router_fuzz value_store_fuzz |
  { grep -v -E '^\[ *[0-9]+%\] Built target ' || true; }

# Leaks count as failures too; a sanitizer report stops the run at once.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$SAN_DIR/tests/vantrel_tests" --gtest_brief=1
