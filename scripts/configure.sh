#!/usr/bin/env bash
# Sourced by play.sh and test.sh: installs what is missing and configures the build folder.
#
#   BUILD_DIR   where to build. Default: build/ for a plain build, and a folder of its own for each
#               set of CMAKE_ARGS (build-BR_WERROR=ON ...), so that options given once never stick
#               in build/ and change the next plain command.
#   CMAKE_ARGS  extra CMake options (-DBR_WERROR=ON ...).
#   JOBS        parallel build and test jobs (default: every processor).
#
# A folder last configured with other options (BUILD_DIR given by hand) is configured afresh.
# Sets `build` and `jobs` for the script that sources it.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="${JOBS:-$(nproc)}"
args="${CMAKE_ARGS:-}"
if [ -n "${BUILD_DIR:-}" ]; then
  build="$BUILD_DIR"
elif [ -z "$args" ]; then
  build="$root/build"
else
  slug="$(printf '%s' "$args" | sed -E 's/(^|[[:space:]])-D/\1/g; s/[^A-Za-z0-9=.+-]+/_/g; s/^_+|_+$//g')"
  if [ ${#slug} -gt 60 ]; then
    slug="${slug:0:48}-$(printf '%s' "$args" | md5sum | cut -c1-8)"
  fi
  build="$root/build-$slug"
fi
stamp="$build/.cmake-args"
fresh=()
if [ -f "$build/CMakeCache.txt" ] && { [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$args" ]; }; then
  echo "configuring $build afresh: it was configured with other options than \"$args\""
  fresh=(--fresh)
fi
# shellcheck disable=SC2086  # CMAKE_ARGS holds several words on purpose
cmake "${fresh[@]}" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $args
printf '%s' "$args" > "$stamp"
