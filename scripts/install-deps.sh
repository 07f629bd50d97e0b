#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; only what is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgmp-dev libbullet-dev libsdl2-dev libgles-dev libegl-dev libopenal-dev
  nlohmann-json3-dev libpcre2-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libegl-mesa0
  python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y --no-install-recommends "${missing[@]}" || {
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
