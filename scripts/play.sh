#!/usr/bin/env bash
# Builds the game out of tree and starts it; extra arguments go to the game. BUILD_DIR, CMAKE_ARGS
# and JOBS as scripts/configure.sh says (default: build/, every processor).
set -euo pipefail
source "$(dirname "$0")/configure.sh"
cmake --build "$build" -j "$jobs" --target beadrunner
exec "$build/apps/beadrunner/beadrunner" "$@"
