#!/usr/bin/env bash
# The web build's two figures: the download (the page's .wasm, .js and .data, compressed as a web
# server sends them, gzip -9; brotli too where the machine has it) against its budget of 3 MB, and
# the time of the first two levels played headless by the bot, under node against the native build,
# against four times the native time. The levels' time is a whole run less a run that stops after
# its first frame (the program's start, the scenes' loading), so that node's start-up (compiling the
# module) is reported apart; each run is the best of three.
#
#   bench/web/measure.sh WEB_BUILD NATIVE_BUILD
#
# Exits 1 when the download is over its budget. The speed is reported with its verdict but does not
# fail: a time measured on a shared machine is not a verdict on the code.
set -euo pipefail
web="${1:?usage: bench/web/measure.sh WEB_BUILD NATIVE_BUILD}"
native="${2:?usage: bench/web/measure.sh WEB_BUILD NATIVE_BUILD}"
page="$web/apps/beadrunner"
budget=3000000

total_gzip=0
total_brotli=0
have_brotli=0
command -v brotli > /dev/null && have_brotli=1
for file in "$page/beadrunner.wasm" "$page/beadrunner.js" "$page/beadrunner.data"; do
  [ -f "$file" ] || { echo "measure: $file is missing: build the page first (scripts/web.sh)" >&2; exit 2; }
  raw=$(stat -c %s "$file")
  gz=$(gzip -9 -c "$file" | wc -c)
  total_gzip=$((total_gzip + gz))
  line="$(basename "$file"): $raw bytes, $gz gzip"
  if [ $have_brotli = 1 ]; then
    br=$(brotli -q 11 -c "$file" | wc -c)
    total_brotli=$((total_brotli + br))
    line="$line, $br brotli"
  fi
  echo "measure: $line"
done
echo "measure: download $total_gzip bytes with gzip$([ $have_brotli = 1 ] && echo ", $total_brotli with brotli") (budget $budget)"

best() {  # best of three runs of a command, in milliseconds
  local best_ms=0
  for _ in 1 2 3; do
    local data
    data="$(mktemp -d)"
    local start end
    start=$(date +%s%N)
    timeout 600 "$@" --data-dir "$data" > /dev/null 2>&1 || {
      echo "measure: $* failed or ran past 10 minutes" >&2
      rm -rf "$data"
      return 1
    }
    end=$(date +%s%N)
    rm -rf "$data"
    local ms=$(((end - start) / 1000000))
    if [ $best_ms = 0 ] || [ $ms -lt $best_ms ]; then best_ms=$ms; fi
  done
  echo $best_ms
}
play=(--headless --autoplay --level 1 --levels 2)
start=(--headless --level 1 --frames 1)
native_run=$(best "$native/apps/beadrunner/beadrunner" "${play[@]}")
native_start=$(best "$native/apps/beadrunner/beadrunner" "${start[@]}")
native_levels=$((native_run - native_start))
[ $native_levels -gt 0 ] || native_levels=1
echo "measure: native: whole run of levels 1 and 2 $native_run ms, start-up (to the first frame)" \
  "$native_start ms, the levels themselves $native_levels ms"

# node twice: with V8's usual tiers, and on its baseline compiler alone (--liftoff-only, as
# web/test/run.sh plays). A run of a few seconds can end before the optimising tier pays back its
# compiling, which runs on threads of its own: with one or two free cores it took most of the run.
node_measure() {  # label, node options...
  local label="$1"
  shift
  local run_ms start_ms levels ratio verdict
  run_ms=$(best node --no-experimental-fetch "$@" "$web/apps/beadrunner/beadrunner_node.js" "${play[@]}")
  start_ms=$(best node --no-experimental-fetch "$@" "$web/apps/beadrunner/beadrunner_node.js" "${start[@]}")
  levels=$((run_ms - start_ms))
  ratio=$(awk -v a="$levels" -v b="$native_levels" 'BEGIN { printf "%.2f", a / b }')
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 4 ? "within" : "OVER") }')
  echo "measure: node, $label: whole run $run_ms ms, start-up $start_ms ms, the levels themselves" \
    "$levels ms: $ratio times native ($verdict the target of 4)"
}
node_measure "usual tiers"
node_measure "baseline compiler alone" --liftoff-only

if [ "$total_gzip" -gt "$budget" ]; then
  echo "measure: the download is over its budget of $budget bytes" >&2
  exit 1
fi
