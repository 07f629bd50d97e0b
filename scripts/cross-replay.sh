#!/usr/bin/env bash
# The same run on every compiler: records a headless session with one build of beadrunner (the g++
# one in CI), replays the recording on that build and on another (the clang one), and fails when
# what the two replays print differs. Random draws whose order the compiler chooses, or anything else
# that a compiler may do its own way, show up as a different line.
#
#   scripts/cross-replay.sh RECORDING_BUILD OTHER_BUILD [FRAMES] [-- ARGS...]
#
# Both builds are beadrunner executables; FRAMES (default 3000) is the length of the session; ARGS go
# to every run (default --autoplay: the bot plays, and its drags and taps are what the recording
# holds; in a replay the recording is the only input heard, the bot's own is dropped).
set -euo pipefail
if [ $# -lt 2 ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
recorder="$1"
other="$2"
shift 2
frames=3000
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  frames="$1"
  shift
fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--autoplay)
for exe in "$recorder" "$other"; do
  [ -x "$exe" ] || { echo "cross-replay: $exe is not an executable" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$recorder" --headless --frames "$frames" --data-dir "$work/data" --record "$work/session.txt" "${args[@]}" \
  > "$work/recorded.txt" 2>&1
"$recorder" --headless --input "$work/session.txt" "${args[@]}" > "$work/replay-1.txt" 2>&1
"$other" --headless --input "$work/session.txt" "${args[@]}" > "$work/replay-2.txt" 2>&1
if [ ! -s "$work/replay-1.txt" ]; then
  echo "cross-replay: the replay printed nothing: there is nothing to compare" >&2
  exit 1
fi
if ! diff -u "$work/replay-1.txt" "$work/replay-2.txt" > "$work/diff.txt"; then
  echo "cross-replay: the session recorded by $recorder replays differently on $other:" >&2
  head -40 "$work/diff.txt" >&2
  exit 1
fi
echo "cross-replay: $(wc -l < "$work/replay-1.txt") lines over $frames frames, the same on both builds"
