#!/usr/bin/env bash
# Builds the Debian package from scratch: installs what is missing, makes a Release build
# without tests and benchmarks, packs it with `cpack -G DEB` and checks it with lintian.
#   tools/make_deb.sh [BUILD_DIR]      (default build-deb/; the .deb lands there)
set -euo pipefail
talmo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$talmo_root/tools/deps.sh"
talmo_install_missing
build=$(realpath -m "${1:-$talmo_root/build-deb}")
# Debian's build flags, with every hardening feature, as Debian's own packages get them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$talmo_root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALMO_TESTS=OFF -DTALMO_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/talmeron_*.deb
(cd "$build" && cpack -G DEB)
deb=$(echo "$build"/talmeron_*.deb)
lintian --fail-on error "$deb"
echo "Made $deb"
echo "Install it with: sudo apt-get install $deb"
