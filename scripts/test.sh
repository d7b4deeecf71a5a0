#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: host unit tests
# (CTest, including the native window smoke test under Xvfb), the same unit
# tests built with sanitizers, a short run of each fuzz target, UI unit tests,
# store tests against the real host, and end-to-end tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
BUILD_DIR="${VANTREL_BUILD_DIR:-build}"
export VANTREL_BIN="$PWD/$BUILD_DIR/src/vantrel"

echo "== Type check"
npx tsc --noEmit -p tsconfig.json
echo "== Lint (ESLint, host include layers)"
npm run --silent lint
echo "== Host formatting (clang-format)"
./scripts/check_format.sh
echo "== Host tests (CTest)"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
echo "== Host unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
./scripts/sanitize.sh
echo "== Fuzzing: each target replays its corpus, then mutates for 20 s from a fixed seed"
# Fixed so a red run can be replayed; longer runs by hand explore new seeds.
FUZZ_SEED=1 ./scripts/fuzz.sh 20
echo "== UI unit tests (Vitest)"
npx vitest run
echo "== Store and host integration tests"
npx vitest run --config vitest.integration.config.ts --passWithNoTests
echo "== End-to-end tests (Chromium)"
npx vitest run --config vitest.e2e.config.ts --passWithNoTests
echo "All tests passed."
