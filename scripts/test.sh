#!/usr/bin/env bash
# Builds everything out of tree and runs every test. BUILD_DIR, CMAKE_ARGS and JOBS as
# scripts/configure.sh says (default: build/, every processor).
set -euo pipefail
source "$(dirname "$0")/configure.sh"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
echo "every test passed (built in $build)"
