#!/usr/bin/env bash
# Sets up and builds (incrementally), then runs every test headless.
# Usage: scripts/run-tests.sh [BUILD_DIR [cmake options...]]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true
"$here/scripts/setup.sh" "$build" "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
