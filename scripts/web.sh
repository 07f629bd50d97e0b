#!/usr/bin/env bash
# The game in a browser: builds beadrunner for WebAssembly and WebGL 2 with Debian's emscripten into
# build-web/ (the page beadrunner.html with its .js, .wasm and .data), and with --serve serves it on
# http://127.0.0.1:8080/beadrunner.html (PORT sets another port).
#
#   scripts/web.sh            build the page
#   scripts/web.sh --serve    build it, then serve it on 127.0.0.1 until stopped
#   scripts/web.sh --test     build the page, the tests and the game under node, and run them: the
#                             unit tests (ctest, under node), the bot on the first two levels, the
#                             page in headless Chromium, the download's size and the speed against
#                             the native build in NATIVE_BUILD (default build/, which must hold it)
#
# It installs what it lacks (emscripten, dpkg-dev, chromium; through sudo when not root), adds a
# deb-src entry for the Debian mirror the machine already uses when there is none, and builds the
# libraries (GMP, Bullet, PCRE2, GoogleTest) from Debian's source packages once, into
# ~/.cache/beadrunner-web/ (BR_WEB_CACHE sets another folder), keyed by Emscripten's version, the
# source versions and the recipe (scripts/web-libs.sh): a clean clone on the same machine finds them
# there. Emscripten's own libraries for these flags are kept there too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode=build
case "${1:-}" in
  "") ;;
  --serve) mode=serve ;;
  --test) mode=test ;;
  -h | --help)
    sed -n '2,16p' "$0"
    exit 0
    ;;
  *)
    echo "web.sh: unknown option \"$1\" (--serve, --test or none)" >&2
    exit 2
    ;;
esac
build="${WEB_BUILD_DIR:-$root/build-web}"
cache="${BR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/beadrunner-web}"
jobs="${JOBS:-$(nproc)}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# ---- what it needs ---------------------------------------------------------------------------------
"$root/scripts/install-deps.sh"
need=(emscripten dpkg-dev fonts-dejavu-core nlohmann-json3-dev libstb-dev python3)
[ "$mode" = test ] && need+=(chromium)
# The machine's node comes with npm (a Debian npm would conflict with it); only without one is it asked for.
[ "$mode" = test ] && ! command -v npm > /dev/null && need+=(npm)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.sh: installing ${missing[*]}"
  $sudo apt-get install -y --no-install-recommends "${missing[@]}" || {
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  }
fi
# Debian's emscripten finds its JavaScript modules (acorn) where Debian's node keeps them.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emversion="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
[ -n "$emversion" ] || { echo "web.sh: cannot tell emscripten's version from 'emcc --version'" >&2; exit 1; }

# ---- the source packages ---------------------------------------------------------------------------
sources_list=/etc/apt/sources.list.d/beadrunner-deb-src.sources
if ! apt-cache showsrc gmp 2>/dev/null | grep -q '^Version:'; then
  # The deb-src twin of each deb entry the machine already has: the same mirror, suites and keys.
  echo "web.sh: adding source entries for the machine's Debian mirror ($sources_list)"
  python3 - "$sources_list" > "/tmp/beadrunner-deb-src.$$" <<'PY'
import glob, re, sys
out = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if path == sys.argv[1]:
        continue
    for stanza in re.split(r"\n\s*\n", open(path).read().strip()):
        fields = {}
        for line in stanza.splitlines():
            if line.lstrip().startswith("#") or ":" not in line:
                continue
            key, _, value = line.partition(":")
            fields[key.strip()] = value.strip()
        if "deb" in fields.get("Types", "").split() and fields.get("Enabled", "yes") != "no" \
                and "debian" in fields.get("URIs", ""):
            fields["Types"] = "deb-src"
            out.append("\n".join(f"{k}: {v}" for k, v in fields.items()))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        parts = line.split()
        if len(parts) >= 3 and parts[0] == "deb" and "debian" in line:
            opts = ""
            if parts[1].startswith("["):
                end = next(i for i, p in enumerate(parts) if p.endswith("]"))
                opts = " ".join(parts[1:end + 1]) + " "
                parts = [parts[0]] + parts[end + 1:]
            out.append(f"Types: deb-src\nURIs: {parts[1]}\nSuites: {parts[2]}\nComponents: {' '.join(parts[3:])}")
if not out:
    sys.exit("no Debian entry found in the machine's apt sources to add deb-src for")
print("\n\n".join(out))
PY
  $sudo install -m 644 "/tmp/beadrunner-deb-src.$$" "$sources_list"
  rm -f "/tmp/beadrunner-deb-src.$$"
  $sudo apt-get update -qq
fi
# The version apt-get source takes of each: the highest one the indexes offer whose files are there
# (a mirror may list a security update whose source it does not carry yet).
sources=()
for package in gmp bullet pcre2 googletest; do
  chosen=""
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -u | sort -r -V); do
    if [ -f "$cache/sources/${package}_${version#*:}.ok" ] ||
      (mkdir -p "$cache/sources" && cd "$cache/sources" &&
        apt-get source --download-only -qq "$package=$version" > /dev/null 2>&1); then
      touch "$cache/sources/${package}_${version#*:}.ok"
      chosen="$version"
      break
    fi
  done
  [ -n "$chosen" ] || { echo "web.sh: no source of $package can be fetched" >&2; exit 1; }
  sources+=("$package=$chosen")
done

# ---- the libraries, built once for these versions ---------------------------------------------------
key="$( (echo "emscripten $emversion"; printf '%s\n' "${sources[@]}"; cat "$root/scripts/web-libs.sh") |
  sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
# Emscripten's own libraries (libc, libc++ ...): Debian ships them built for the common flags in a
# frozen cache; the web build's flags (WebAssembly exceptions) need variants of its own, built once
# into a copy of that cache under ours.
export EM_CACHE="$cache/emscripten-$emversion"
export EM_FROZEN_CACHE=""
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
  system_cache="$(env -u EM_CACHE -u EM_FROZEN_CACHE em-config CACHE 2>/dev/null || echo /usr/share/emscripten/cache)"
  echo "web.sh: copying emscripten's libraries from $system_cache to $EM_CACHE"
  rm -rf "$EM_CACHE.partial"
  mkdir -p "$(dirname "$EM_CACHE")"
  cp -a "$system_cache" "$EM_CACHE.partial"
  rm -rf "$EM_CACHE"
  mv "$EM_CACHE.partial" "$EM_CACHE"
fi
if [ ! -f "$prefix/.complete" ]; then
  echo "web.sh: building the libraries for the web into $prefix (once; ${sources[*]})"
  started=$SECONDS
  # What an earlier build cut short left behind (a prefix without its .complete), of this recipe
  # or another. The libraries are built where they stay: their pkg-config files name the folder.
  for old in "$cache"/prefix-*; do
    [ -d "$old" ] && [ ! -f "$old/.complete" ] && rm -rf "$old"
  done
  rm -rf "$cache"/work-*
  mkdir -p "$cache/work-$key"
  cp "$cache/sources/"* "$cache/work-$key/"
  JOBS="$jobs" "$root/scripts/web-libs.sh" "$prefix" "$cache/work-$key" "${sources[@]}"
  printf '%s\n' "emscripten $emversion" "${sources[@]}" > "$prefix/.complete"
  rm -rf "$cache/work-$key"
  echo "web.sh: the libraries took $((SECONDS - started)) s"
fi

# ---- the game ---------------------------------------------------------------------------------------
tests=OFF
[ "$mode" = test ] && tests=ON
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  -DBR_WEB_PREFIX="$prefix" -DBR_TESTS="$tests" -DBR_BENCH=OFF -DBR_FUZZ=OFF -DBR_WERROR=ON \
  -DBR_DEBUG_INFO=OFF ${CMAKE_ARGS:-} > /dev/null
targets=(beadrunner)
[ "$mode" = test ] && targets=(all)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
page="$build/apps/beadrunner"
echo "web.sh: the page is $page/beadrunner.html"

case "$mode" in
  serve)
    port="${PORT:-8080}"
    echo "web.sh: serving http://127.0.0.1:$port/beadrunner.html (Ctrl-C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
    ;;
  test)
    exec "$root/web/test/run.sh" "$build" "${NATIVE_BUILD:-$root/build}"
    ;;
esac
