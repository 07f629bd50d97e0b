#!/usr/bin/env bash
# The web build's tests, once scripts/web.sh --test has built everything in BUILD: the unit tests of
# base, numerics and the engine under node (ctest; the few that need what node lacks skip, saying
# why), the bot playing the first two levels headless under node (it must win both), the page in
# headless Chromium (web/test/smoke.mjs), then the download's size and the speed against the native
# build (bench/web/measure.sh).
#
#   web/test/run.sh BUILD [NATIVE_BUILD]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:?usage: web/test/run.sh BUILD [NATIVE_BUILD]}"
native="${2:-$root/build}"
jobs="${JOBS:-$(nproc)}"
# The headless game on V8's baseline compiler alone: a run this short ends before the optimising
# tier pays back its compiling (bench/web/measure.sh times both).
node=(node --no-experimental-fetch --liftoff-only)

echo "== web: unit tests under node"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 900

echo "== web: the bot plays the first two levels under node"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# A bot that cannot finish (a scene that does not load, a level it cannot win) must not hang the run.
timeout 900 "${node[@]}" "$build/apps/beadrunner/beadrunner_node.js" --headless --autoplay --level 1 --levels 2 \
  --data-dir "$data"

echo "== web: the page in headless Chromium"
(cd "$root/web/test" && npm ci --no-audit --no-fund --silent)
timeout 900 node "$root/web/test/smoke.mjs" "$build/apps/beadrunner" "$build/smoke.png"

echo "== web: size and speed"
"$root/bench/web/measure.sh" "$build" "$native"
