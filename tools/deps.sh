#!/usr/bin/env bash
# The Debian packages of each way to use the tree, installed when any is missing, and the build
# helpers. Sourced by ./run, ./test and the scripts in tools/.

# Building the programs that make sources at build time (the fonts, the icons).
talmo_generator_packages=(cmake ninja-build g++ pkg-config libpng-dev hershey-fonts-data libcli11-dev)
# Building and running the window program (./run).
talmo_run_packages=("${talmo_generator_packages[@]}" libsdl2-dev)
# The page (./run --web): the generators natively, the rest with Debian's Emscripten; npm when
# the machine has none of its own.
talmo_web_packages=("${talmo_generator_packages[@]}" emscripten)
# Everything the tests need beside those: the other programs' libraries, GoogleTest and Google
# Benchmark, the real window's X11 tools, the install tree's validators and the Debian package's
# tools.
talmo_test_packages=(make nlohmann-json3-dev libgif-dev libx11-dev libxtst-dev libgtest-dev
  libbenchmark-dev imagemagick xvfb xauth scdoc desktop-file-utils appstream shared-mime-info man-db
  groff-base file dpkg-dev lintian)
# The browsers of the page's tests, each on its own: where one cannot be installed, its test is
# skipped and the rest still run.
talmo_browser_packages=(chromium firefox-esr)

talmo_install_for_run() { talmo_apt_install_missing "${talmo_run_packages[@]}"; }

talmo_install_for_web() {
  local wanted=("${talmo_web_packages[@]}")
  command -v npm >/dev/null || wanted+=(npm)
  command -v python3 >/dev/null || wanted+=(python3)
  talmo_apt_install_missing "${wanted[@]}"
}

# The whole native build and its tests (also what the Debian package's script and the Windows
# build need).
talmo_install_missing() {
  talmo_apt_install_missing "${talmo_run_packages[@]}" "${talmo_test_packages[@]}"
}

# What ./test needs: all of the above, the page's build and the browsers.
talmo_install_for_tests() {
  talmo_install_missing && talmo_install_for_web || return 1
  local browser
  for browser in "${talmo_browser_packages[@]}"; do
    talmo_apt_install_missing "$browser" || echo "$browser cannot be installed here: its page test will be skipped"
  done
}

# The named packages that are not installed, one a line (one dpkg-query for all of them).
talmo_apt_missing() {
  local installed
  # dpkg-query fails when any of them is unknown or gone: its list of the others still counts.
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null | awk '/ install ok installed$/ {print $1}') || true
  local p
  for p in "$@"; do
    grep -qxF "$p" <<<"$installed" || echo "$p"
  done
}

# Installs those of the named Debian packages that are missing. Waits for another apt-get that
# holds the lock rather than failing at once.
talmo_apt_install_missing() {
  local missing
  # shellcheck disable=SC2207
  missing=($(talmo_apt_missing "$@"))  # package names hold no spaces
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local wait_lock=(-o DPkg::Lock::Timeout=600)
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get "${wait_lock[@]}" update -q || { echo "apt-get update failed"; return 1; }
  $sudo apt-get "${wait_lock[@]}" install -y -q --no-install-recommends "${missing[@]}" ||
    { echo "apt-get install failed"; return 1; }
}

# The generator of a new build folder: Ninja, whose build starts every source as soon as its
# inputs exist. A folder configured before keeps its own.
talmo_generator_args() {  # talmo_generator_args DIR
  if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null; then echo "-GNinja"; fi
}

talmo_build() {  # talmo_build DIR [CMAKE ARGS...]
  local dir=$1; shift
  # shellcheck disable=SC2046
  cmake -S "$talmo_root" -B "$dir" $(talmo_generator_args "$dir") -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "$@" >/dev/null &&
    cmake --build "$dir" -j "$(nproc)"
}

# Whether a Ninja build folder has nothing to do for TARGET (false for any other folder).
talmo_up_to_date() {  # talmo_up_to_date DIR TARGET
  [ -f "$1/build.ninja" ] && ninja -C "$1" -n "$2" 2>/dev/null | grep -q '^ninja: no work to do'
}

# Runs a command with its output appended to LOG; when it fails, says that WHAT failed and shows
# LOG's last lines and where the whole of it is.
talmo_logged() {  # talmo_logged LOG WHAT COMMAND...
  local log=$1 what=$2; shift 2
  if ! "$@" >>"$log" 2>&1; then
    echo "TALMERON: $what failed. The last lines of its output:" >&2
    tail -n 25 "$log" >&2
    echo "The whole output: $log" >&2
    return 1
  fi
}
