#!/usr/bin/env bash
# Builds the libraries of the web build for WebAssembly, from Debian's source packages, into PREFIX:
# GMP with its C++ interface, Bullet (LinearMath, BulletCollision, BulletDynamics, BulletSoftBody),
# PCRE2 (8-bit, no JIT), GoogleTest with GoogleMock. The header-only nlohmann/json and stb are
# copied from the machine's own packages (nlohmann-json3-dev, libstb-dev). scripts/web.sh calls it
# and keys the prefix by this file's text, Emscripten's version and the source versions.
#
#   scripts/web-libs.sh PREFIX WORK SOURCE...
#
# SOURCE is "package=version" for gmp, bullet, pcre2 and googletest; WORK is an empty folder for the
# sources and the builds. The sources come through apt-get source, which checks each file against
# the archive's signed index; dpkg-source checks them again against their .dsc as it unpacks them.
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '2,13p' "$0" >&2
  exit 2
fi
prefix="$1"
work="$2"
shift 2
jobs="${JOBS:-$(nproc)}"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# C++ libraries throw and catch as the game does: WebAssembly's own exceptions.
export CFLAGS="-O2"
export CXXFLAGS="-O2 -fwasm-exceptions"
export LDFLAGS="-fwasm-exceptions"

mkdir -p "$prefix" "$work"
cd "$work"
declare -A dir
for source in "$@"; do
  package="${source%%=*}"
  version="${source#*=}"
  echo "web-libs: fetching the source of $package $version"
  apt-get source --download-only -qq "$source" 2>&1 | grep -v "unsandboxed as root" || true
  [ -f "${package}_${version#*:}.dsc" ] || { echo "web-libs: apt-get source $source fetched nothing" >&2; exit 1; }
  upstream="${version#*:}"
  dsc="$(ls "${package}_${upstream}.dsc")"
  rm -rf "src-$package"
  # Without Debian's keyring dpkg-source cannot check the .dsc's own signature and says so; the file
  # came through the archive's signed index all the same. Its words are kept for a failure.
  dpkg-source --require-strong-checksums -x "$dsc" "src-$package" > "$package-unpack.log" 2>&1 || {
    cat "$package-unpack.log" >&2
    exit 1
  }
  dir[$package]="$work/src-$package"
done

cmake_lib() {  # cmake_lib NAME SOURCE_DIR ARGS...
  local name="$1" src="$2"
  shift 2
  cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" > "$work/$name.log"
  cmake --build "$work/build-$name" -j "$jobs" >> "$work/$name.log"
  cmake --install "$work/build-$name" >> "$work/$name.log"
}

echo "web-libs: GMP"
(
  cd "${dir[gmp]}"
  # Debian's GMP source leaves out the manual (doc/), which configure and the top Makefile still name.
  sed -i 's| doc/Makefile||; /"doc\/Makefile")/d' configure
  sed -i 's|^\(SUBDIRS = .*\) doc$|\1|' Makefile.in
  if grep -q 'doc/Makefile' configure || grep -q '^SUBDIRS = .* doc$' Makefile.in; then
    echo "web-libs: GMP's configure or Makefile.in still names doc/: the recipe needs a look" >&2
    exit 1
  fi
  emconfigure ./configure --host=none --build="$(cc -dumpmachine)" --disable-assembly --enable-cxx \
    --disable-shared --enable-static --prefix="$prefix" CC_FOR_BUILD=cc > "$work/gmp.log" 2>&1
  emmake make -j "$jobs" >> "$work/gmp.log" 2>&1
  emmake make install >> "$work/gmp.log" 2>&1
)

echo "web-libs: Bullet"
cmake_lib bullet "${dir[bullet]}" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON

echo "web-libs: PCRE2"
cmake_lib pcre2 "${dir[pcre2]}" -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF \
  -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF

echo "web-libs: GoogleTest"
cmake_lib googletest "${dir[googletest]}" -Dgtest_disable_pthreads=ON

echo "web-libs: nlohmann/json and stb headers"
for header in /usr/include/nlohmann /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h \
  /usr/include/stb/stb_truetype.h; do
  [ -e "$header" ] || { echo "web-libs: $header is missing (nlohmann-json3-dev, libstb-dev)" >&2; exit 1; }
done
mkdir -p "$prefix/include/stb"
cp -r /usr/include/nlohmann "$prefix/include/"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_truetype.h \
  "$prefix/include/stb/"
echo "web-libs: done in $prefix"
