#!/usr/bin/env bash
# The page for the browser tests, built into DIR with tools/web.sh and the generators of this
# build (HOST_TOOLS: its talmo-host-tools.cmake). Skipped (status 77) where ./test's set-up has
# not installed Emscripten and npm's packages.
#   build_page.sh DIR HOST_TOOLS
set -euo pipefail
dir=$1
host_tools=$2
talmo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if ! command -v emcmake >/dev/null || [ ! -d "$dir-node/node_modules/fflate" ]; then
  echo "the page is not built: Emscripten or npm's packages are missing (./test installs them)"
  exit 77
fi
exec "$talmo_root/tools/web.sh" build "$dir" "$host_tools"
