#!/usr/bin/env bash
# Runs every fuzz target on its checked-in corpus, then mutates for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 600]
# FUZZ_SEED=N fixes the mutation seed so a run can be repeated exactly (the
# test script uses one); without it each run explores from a new seed.
# Needs the sanitizer tree (scripts/sanitize.sh builds it). New inputs that
# add coverage go to a scratch corpus; a crash or hang leaves its input in
# build-sanitize/fuzz-findings: add it to tests/fuzz/corpus/<target>/ once
# fixed, so every later run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
SAN_DIR="$(realpath -m "${VANTREL_SANITIZE_DIR:-build-sanitize}")"
SECONDS_EACH="${1:-600}"
FINDINGS="$SAN_DIR/fuzz-findings"
mkdir -p "$FINDINGS"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in router_fuzz value_store_fuzz; do
  # Absolute paths: the router target works in a folder of its own.
  corpus="$ROOT/tests/fuzz/corpus/${target%_fuzz}"
  scratch="$SAN_DIR/fuzz-corpus/${target%_fuzz}"
  mkdir -p "$scratch"
  echo "== $target: ${SECONDS_EACH}s from $corpus"
  log="$SAN_DIR/fuzz-$target.log"
  rc=0
  "$SAN_DIR/tests/fuzz/$target" "$scratch" "$corpus" \
    -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -dict="$ROOT/tests/fuzz/${target%_fuzz}.dict" -artifact_prefix="$FINDINGS/$target-" \
    ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -print_final_stats=1 >"$log" 2>&1 || rc=$?
  grep -E '^stat::number_of_executed_units|^INFO: seed corpus' "$log" || true
  if [ "$rc" -ne 0 ]; then
    tail -n 60 "$log"
    echo "$target failed: the input is in $FINDINGS"
    exit 1
  fi
done
