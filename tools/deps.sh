#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when any is missing.
# Sourced by ./run and ./test.
talmo_packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev hershey-fonts-data
  libcli11-dev nlohmann-json3-dev libx11-dev libxtst-dev libgtest-dev libbenchmark-dev imagemagick xvfb xauth
  scdoc desktop-file-utils appstream shared-mime-info man-db groff-base file dpkg-dev lintian)

talmo_install_missing() { talmo_apt_install_missing "${talmo_packages[@]}"; }

# Installs those of the named Debian packages that are missing.
talmo_apt_install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q || { echo "apt-get update failed"; return 1; }
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" || { echo "apt-get install failed"; return 1; }
}

talmo_build() {  # talmo_build DIR [CMAKE ARGS...]
  local dir=$1; shift
  cmake -S "$talmo_root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
    cmake --build "$dir" -j "$(nproc)"
}
