#!/usr/bin/env bash
# The fault-injection suite with many kills (the test script runs it with a
# few). Usage: scripts/faults.sh [kills per loop, default 50] [seed]
# Needs the built host (scripts/build.sh). The read-only folder and full disk
# cases mount a small tmpfs and run only as root.
set -euo pipefail
cd "$(dirname "$0")/.."
export VANTREL_BIN="${VANTREL_BIN:-$PWD/build/src/vantrel}"
export VANTREL_FAULT_KILLS="${1:-50}"
[ -n "${2:-}" ] && export VANTREL_FAULT_SEED="$2"
exec npx vitest run --config vitest.integration.config.ts store/faultInjection.host.test.ts
