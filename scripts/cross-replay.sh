#!/usr/bin/env bash
# The same run on every compiler: records a headless session with one build of beadrunner (the g++
# one in CI), replays the recording on another (the clang one) and fails when what the two print
# differs. Random draws whose order the compiler chooses, or anything else that a compiler may do its
# own way, show up as a different line.
#
#   scripts/cross-replay.sh RECORDING_BUILD REPLAYING_BUILD [FRAMES] [-- ARGS...]
#
# RECORDING_BUILD and REPLAYING_BUILD are beadrunner executables; FRAMES (default 900) is the length
# of the session; ARGS go to the recording run (e.g. --autoplay).
set -euo pipefail
if [ $# -lt 2 ]; then
  sed -n '2,10p' "$0" >&2
  exit 2
fi
recorder="$1"
replayer="$2"
shift 2
frames=900
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  frames="$1"
  shift
fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
for exe in "$recorder" "$replayer"; do
  [ -x "$exe" ] || { echo "cross-replay: $exe is not an executable" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$recorder" --headless --frames "$frames" --data-dir "$work/data" --record "$work/session.txt" "$@" \
  > "$work/recorded.txt" 2>&1
"$replayer" --headless --input "$work/session.txt" > "$work/replayed.txt" 2>&1
if [ ! -s "$work/recorded.txt" ]; then
  echo "cross-replay: the recorded run printed nothing: there is nothing to compare" >&2
  exit 1
fi
if ! diff -u "$work/recorded.txt" "$work/replayed.txt" > "$work/diff.txt"; then
  echo "cross-replay: the replay on $replayer differs from the session recorded by $recorder:" >&2
  head -40 "$work/diff.txt" >&2
  exit 1
fi
echo "cross-replay: $(wc -l < "$work/recorded.txt") lines of output over $frames frames, the same on both builds"
