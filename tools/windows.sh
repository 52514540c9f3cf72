#!/usr/bin/env bash
# TALMERON for Windows x64, cross-built with mingw-w64 and tested under wine.
#   tools/windows.sh deps    installs only what the Windows build and its tests need
#   tools/windows.sh build [HOST]  makes build-win/: talmo.exe, talmo-pilot.exe, the unit tests
#   tools/windows.sh test [HOST]   builds, then runs the unit tests and a window test under wine
#                                  on Xvfb (status 77 when wine cannot run here)
#   tools/windows.sh zip [HOST]    builds, then makes build-win/talmeron-VERSION-windows-x64.zip
# SDL2, libpng, zlib and GoogleTest are built from Debian's source packages into
# build-win-deps/ once (again only when Debian's version changes); the generators and the X11
# client of the window test come from a native build: build-win-host/, or HOST, a native build
# folder configured with the tests whose generators and x11_tool are built (./test's).
set -euo pipefail
talmo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$talmo_root/tools/deps.sh"

talmo_win_deps_dir="$talmo_root/build-win-deps"
talmo_win_prefix="$talmo_win_deps_dir/prefix"
talmo_win_host="$talmo_root/build-win-host"
talmo_win_host_given=""
talmo_win_build="$talmo_root/build-win"
talmo_win_toolchain="$talmo_root/cmake/mingw-w64-x86_64.cmake"
talmo_win_jobs=${TALMO_JOBS:-$(nproc)}
# Optimised as Debian builds the libraries, and as ./run builds the editor.
talmo_win_release_flags="-O2 -DNDEBUG"
# Debian's source packages of the libraries the programs link.
talmo_win_sources=(libsdl2 libpng1.6 zlib)
talmo_win_sources_list=/etc/apt/sources.list.d/talmeron-deb-src.sources

talmo_win_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# The source packages come from the same archive as the machine's binary ones: a deb-src entry
# of its own beside the machine's list, for the same addresses and suites.
talmo_win_add_deb_src() {
  [ -f "$talmo_win_sources_list" ] && return 0
  local system=/etc/apt/sources.list.d/debian.sources uris suites
  uris=$(sed -n 's/^URIs: *//p' "$system" 2>/dev/null | head -n 1)
  suites=$(sed -n 's/^Suites: *//p' "$system" 2>/dev/null | head -n 1)
  [ -n "$uris" ] || uris=http://deb.debian.org/debian
  [ -n "$suites" ] || suites=bookworm
  echo "Adding Debian's source packages to apt ($talmo_win_sources_list)"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$uris" "$suites" /usr/share/keyrings/debian-archive-keyring.gpg |
    talmo_win_sudo tee "$talmo_win_sources_list" >/dev/null
  talmo_win_sudo apt-get update -q >/dev/null || { echo "apt-get update failed"; return 1; }
}

talmo_win_install_missing() {
  talmo_install_missing
  talmo_apt_install_missing g++-mingw-w64-x86-64-posix wine wine64 googletest dpkg-dev xvfb \
    xauth imagemagick zip unzip
  talmo_win_add_deb_src
}

# The version apt would fetch of a source package ("" when apt does not know it).
talmo_win_source_version() {
  apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1
}

# Unpacks a source package (with Debian's patches) into build-win-deps/src/NAME; echoes the
# folder. Fetched again only when Debian's version differs from the unpacked one.
talmo_win_unpack() {
  local name=$1 version dir="$talmo_win_deps_dir/src/$1"
  version=$(talmo_win_source_version "$name")
  [ -n "$version" ] || { echo "apt knows no source package $name" >&2; return 1; }
  if [ "$(cat "$dir.version" 2>/dev/null)" != "$version" ]; then
    rm -rf "$dir" "$dir.fetch"
    mkdir -p "$dir.fetch"
    (cd "$dir.fetch" && apt-get source -q --download-only "$name=$version") >"$dir.log" 2>&1 ||
      { cat "$dir.log" >&2; return 1; }
    dpkg-source --no-check -x "$dir.fetch"/*.dsc "$dir" >>"$dir.log" 2>&1 ||
      { cat "$dir.log" >&2; return 1; }
    rm -rf "$dir.fetch"
    echo "$version" >"$dir.version"
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project for Windows into the prefix.
talmo_win_cmake_dep() {
  local name=$1 source=$2; shift 2
  local build="$talmo_win_deps_dir/build/$name"
  rm -rf "$build"
  mkdir -p "$(dirname "$build")"
  # shellcheck disable=SC2046
  cmake -S "$source" -B "$build" $(talmo_generator_args "$build") -DCMAKE_TOOLCHAIN_FILE="$talmo_win_toolchain" \
    -DTALMO_WINDOWS_PREFIX="$talmo_win_prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$talmo_win_prefix" -DCMAKE_C_FLAGS_RELEASE="$talmo_win_release_flags" \
    -DCMAKE_CXX_FLAGS_RELEASE="$talmo_win_release_flags" -Wno-dev "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j "$talmo_win_jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || { cat "$build.log" >&2; return 1; }
}

# What one library's build was made from: its source's version and this script's recipe.
talmo_win_recipe() {
  printf '%s %s\n' "$1" "$(sed -n "/^talmo_win_build_$2()/,/^}/p" "${BASH_SOURCE[0]}" | md5sum)"
}

talmo_win_build_zlib() {
  local src
  src=$(talmo_win_unpack zlib)
  # The static library only (Debian's source has no Windows resource for the DLL): the
  # programs carry it, so that only SDL2.dll ships beside them.
  local build="$talmo_win_deps_dir/build/zlib"
  rm -rf "$build"
  # shellcheck disable=SC2046
  cmake -S "$src" -B "$build" $(talmo_generator_args "$build") \
    -DCMAKE_TOOLCHAIN_FILE="$talmo_win_toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$talmo_win_release_flags" >/dev/null 2>&1
  cmake --build "$build" -j "$talmo_win_jobs" --target zlibstatic >/dev/null
  mkdir -p "$talmo_win_prefix/include" "$talmo_win_prefix/lib"
  cp "$src/zlib.h" "$build/zconf.h" "$talmo_win_prefix/include/"
  cp "$build/libzlibstatic.a" "$talmo_win_prefix/lib/libz.a"
}

talmo_win_build_libpng() {
  local src
  src=$(talmo_win_unpack libpng1.6)
  talmo_win_cmake_dep libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$talmo_win_prefix" \
    -DZLIB_LIBRARY="$talmo_win_prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$talmo_win_prefix/include"
}

talmo_win_build_sdl2() {
  local src
  src=$(talmo_win_unpack libsdl2)
  # Only the parts the editor uses: no sound, no game controllers (nor the force feedback and
  # the sensors that come with them).
  talmo_win_cmake_dep sdl2 "$src" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
}

talmo_win_build_googletest() {
  talmo_win_cmake_dep googletest /usr/src/googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=OFF
}

# Each library again only when its source or its recipe changed: LIB:SOURCE_PACKAGE...
talmo_win_library() {
  local lib source recipe stamp
  for lib in "$@"; do
    source=${lib#*:}
    lib=${lib%%:*}
    stamp="$talmo_win_deps_dir/stamps/$lib"
    if [ "$source" = googletest ]; then
      recipe="$(dpkg-query -W -f='${Version}' googletest) $(talmo_win_recipe "" "$lib")"
    else
      recipe="$(talmo_win_source_version "$source") $(talmo_win_recipe "" "$lib")"
    fi
    if [ "$(cat "$stamp" 2>/dev/null)" != "$recipe" ]; then
      echo "Building $lib for Windows from Debian's source (once)" >&2
      "talmo_win_build_$lib"
      echo "$recipe" >"$stamp"
    fi
  done
}

# SDL2 (whose configuration alone takes most of a minute), GoogleTest, and zlib with the libpng
# that links it, side by side; each stops at its first failure.
talmo_win_libraries() {
  mkdir -p "$talmo_win_deps_dir/stamps"
  local pids=() pid failed=0
  talmo_win_library sdl2:libsdl2 &
  pids+=($!)
  talmo_win_library googletest:googletest &
  pids+=($!)
  talmo_win_library zlib:zlib libpng:libpng1.6 &
  pids+=($!)
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
  return $failed
}

# CLI11 and nlohmann-json are headers only: Debian's, without the rest of /usr/include.
talmo_win_headers() {
  local dir="$talmo_win_prefix/include"
  mkdir -p "$dir"
  ln -sfn /usr/include/CLI "$dir/CLI"
  ln -sfn /usr/include/nlohmann "$dir/nlohmann"
}

talmo_win_deps() {
  talmo_win_install_missing >&2
  talmo_win_libraries
  talmo_win_headers
}

talmo_win_build() {
  talmo_win_deps
  # The generators, and the X11 client that the window test clicks with.
  if [ -z "$talmo_win_host_given" ]; then
    # shellcheck disable=SC2046
    cmake -S "$talmo_root" -B "$talmo_win_host" $(talmo_generator_args "$talmo_win_host") \
      -DCMAKE_BUILD_TYPE=Release -DTALMO_TESTS=ON \
      -DTALMO_BENCH=OFF >/dev/null
    cmake --build "$talmo_win_host" -j "$talmo_win_jobs" --target talmo_generators x11_tool >&2
  fi
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  # shellcheck disable=SC2046
  cmake -S "$talmo_root" -B "$talmo_win_build" $(talmo_generator_args "$talmo_win_build") \
    -DCMAKE_TOOLCHAIN_FILE="$talmo_win_toolchain" \
    -DTALMO_WINDOWS_PREFIX="$talmo_win_prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$talmo_win_release_flags" -DCMAKE_CXX_FLAGS_RELEASE="$talmo_win_release_flags" \
    -DTALMO_WERROR=$werror -DTALMO_TESTS=ON -DTALMO_BENCH=OFF -DTALMO_UNITY_BUILD=ON \
    -DTALMO_HOST_TOOLS="$talmo_win_host/talmo-host-tools.cmake" >/dev/null
  cmake --build "$talmo_win_build" -j "$talmo_win_jobs" >&2
}

# The build's own wine prefix, made on first use; false when wine cannot run here.
talmo_win_wine() {
  export WINEPREFIX="$talmo_win_build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # No display while the prefix is made: wine asks nothing then.
  env -u DISPLAY wineboot --init >/dev/null 2>&1 && env -u DISPLAY wine cmd /c exit >/dev/null 2>&1
}

talmo_win_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$talmo_win_build/CMakeCache.txt"
}

talmo_win_zip() {
  talmo_win_build
  (cd "$talmo_win_build" && cpack -G ZIP >/dev/null)
  echo "Made $talmo_win_build/talmeron-$(talmo_win_version)-windows-x64.zip"
}

talmo_win_test() {
  talmo_win_build
  if ! talmo_win_wine; then
    echo "wine cannot run programs here: the Windows tests are skipped"
    return 77
  fi
  local failed=0
  echo "-- unit tests (talmo_unit_tests.exe)"
  wine "$talmo_win_build/tests/talmo_unit_tests.exe" --gtest_brief=1 || failed=1
  wineserver -w
  echo "-- the zip"
  bash "$talmo_root/tests/windows/zip_test.sh" "$talmo_win_build" "$(talmo_win_version)" || failed=1
  echo "-- the window under wine on Xvfb"
  bash "$talmo_root/tests/windows/window_test.sh" "$talmo_win_build" "$talmo_win_host/tests/x11_tool" ||
    failed=1
  return $failed
}

if [ -n "${2:-}" ]; then
  talmo_win_host=$(realpath "$2")
  talmo_win_host_given=yes
  [ -f "$talmo_win_host/talmo-host-tools.cmake" ] ||
    { echo "$talmo_win_host is no native build folder with the generators" >&2; exit 2; }
fi

case "${1:-}" in
  deps) talmo_win_deps ;;
  build) talmo_win_build ;;
  test) talmo_win_test ;;
  zip) talmo_win_zip ;;
  *)
    echo "usage: tools/windows.sh deps | build [HOST] | test [HOST] | zip [HOST]" >&2
    exit 2
    ;;
esac
