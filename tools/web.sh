#!/usr/bin/env bash
# The editor in the browser.
#   tools/web.sh build [DIR [HOST]]    makes DIR (default build-web/): index.html, talmo.js, talmo.wasm,
#                                      the page's style, manifest, icons and service worker
#                                      (HOST: the talmo-host-tools.cmake of a native build whose
#                                      generators it takes, in place of building its own)
#   tools/web.sh serve [PORT] [DIR]    installs what is missing, builds (its output into a log),
#                                      then serves DIR on 127.0.0.1 (PORT 0: any free one): ./run --web
#   tools/web.sh host PORT DIR         serves DIR as it is
#   tools/web.sh deps [DIR] [--tests]  installs what the build needs (with --tests, also what the
#                                      browser tests take from npm)
# Emscripten comes from Debian; the generators are built natively first (DIR-host/) and run by
# the Emscripten build (DIR-cmake/, with the log build.log); npm's packages go to DIR-node/.
set -euo pipefail
talmo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$talmo_root/tools/deps.sh"

talmo_web_default_port=8640

# Emscripten's JS optimizer needs Debian's node modules (acorn) also under another node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

talmo_web_dir() { realpath -m "${1:-$talmo_root/build-web}"; }

# npm's packages from the lock file into DIR-node/, again only when the lock or the set changed:
# the page's own (fflate), and with "tests" also the browser driver of its tests.
talmo_web_node_modules() {  # talmo_web_node_modules DIR page|tests
  local node="$1-node" want
  want="$2 $(sha256sum <"$talmo_root/tools/web/package-lock.json")"
  [ -d "$node/node_modules" ] && [ "$(cat "$node/installed" 2>/dev/null)" = "$want" ] && return 0
  mkdir -p "$node"
  rm -f "$node/installed"
  cp "$talmo_root/tools/web/package.json" "$talmo_root/tools/web/package-lock.json" "$node/"
  local omit=()
  [ "$2" = tests ] || omit=(--omit=dev)
  (cd "$node" && npm ci "${omit[@]}" --no-audit --no-fund --loglevel=error) &&
    echo "$want" >"$node/installed"
}

# Whether the npm packages of DIR-node/ are those of the lock file (for the page at least).
talmo_web_node_current() {
  local installed
  installed=$(cat "$1-node/installed" 2>/dev/null) || return 1
  [ "${installed#* }" = "$(sha256sum <"$talmo_root/tools/web/package-lock.json")" ]
}

talmo_web_deps() {  # talmo_web_deps DIR page|tests
  talmo_install_for_web && talmo_web_node_modules "$1" "$2"
}

# The page from nothing installs nothing: what it needs is there, or it says what is missing.
talmo_web_check() {
  command -v emcmake >/dev/null || { echo "emcmake not found: tools/web.sh deps installs Emscripten" >&2; return 1; }
  talmo_web_node_current "$1" || { echo "npm's packages are not in $1-node/: tools/web.sh deps installs them" >&2; return 1; }
}

# Each step ends the build when it fails (also where the caller tests its status, which turns
# off `set -e` in here).
talmo_web_build() {  # talmo_web_build DIR [HOST_TOOLS]
  local out=$1 host="$1-host" cross="$1-cmake" host_tools=${2:-}
  talmo_web_check "$out" || return 1
  if [ -z "$host_tools" ]; then
    if [ ! -f "$host/CMakeCache.txt" ]; then
      # shellcheck disable=SC2046
      cmake -S "$talmo_root" -B "$host" $(talmo_generator_args "$host") -DCMAKE_BUILD_TYPE=Release \
        -DTALMO_ONLY=generators || return 1
    fi
    cmake --build "$host" -j "$(nproc)" --target talmo_generators || return 1
    host_tools="$host/talmo-host-tools.cmake"
  fi
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  if [ ! -f "$cross/CMakeCache.txt" ]; then
    # shellcheck disable=SC2046
    emcmake cmake -S "$talmo_root" -B "$cross" $(talmo_generator_args "$cross") \
      -DCMAKE_BUILD_TYPE=MinSizeRel -DTALMO_WERROR=$werror -DTALMO_UNITY_BUILD=ON \
      -DTALMO_HOST_TOOLS="$host_tools" \
      -DTALMO_WEB_ZIP_JS="$out-node/node_modules/fflate/umd/index.js" || return 1
  fi
  cmake --build "$cross" -j "$(nproc)" || return 1
  rm -rf "$out" && mkdir -p "$out" || return 1
  cp "$cross/src/index.html" "$cross/src/page.css" "$cross/src/manifest.webmanifest" \
    "$cross/src/talmo.js" "$cross/src/talmo.wasm" "$out/" || return 1
  cp -r "$cross/src/icons" "$out/" || return 1
  # The service worker's cache is named by the build, so a new build replaces what it kept.
  local version
  version=$(cd "$out" && cat index.html page.css manifest.webmanifest talmo.js talmo.wasm | sha256sum | cut -c1-16)
  sed "s/@TALMO_WEB_VERSION@/$version/" "$cross/src/sw.js.in" >"$out/sw.js" || return 1
}

# Whether the page in DIR is built from today's sources with what it needs installed.
talmo_web_up_to_date() {
  [ -z "$(talmo_apt_missing "${talmo_web_packages[@]}")" ] &&
    talmo_web_node_current "$1" && talmo_up_to_date "$1-host" talmo_generators &&
    talmo_up_to_date "$1-cmake" all && [ -f "$1/talmo.wasm" ]
}

# What ./run --web does before serving: quiet unless something is to be done, and then one line.
talmo_web_quiet_build() {  # talmo_web_quiet_build DIR
  local out=$1 log="$1-cmake/build.log"
  talmo_web_up_to_date "$out" && return 0
  local shown=${log#"$talmo_root"/}
  if [ -f "$out-cmake/build.ninja" ]; then
    echo "TALMERON: building what changed into $(basename "$out")/ (output: $shown)" >&2
  else
    echo "TALMERON: installing what the page needs and building it into $(basename "$out")/; the first time takes about two minutes (output: $shown)" >&2
    # Folders left by an older build with another generator are made again.
    rm -rf "$out-host" "$out-cmake"
  fi
  mkdir -p "$out-cmake"
  : >"$log"
  talmo_logged "$log" "installing what the page needs" talmo_web_deps "$out" page
  talmo_logged "$log" "the build of the page" talmo_web_build "$out"
}

# Serves DIR on 127.0.0.1 and says where, until interrupted.
talmo_web_serve() {  # talmo_web_serve PORT DIR
  local port=${1:-$talmo_web_default_port}
  exec python3 - "$2" "$port" <<'EOF'
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map[".wasm"] = "application/wasm"
handler.func.extensions_map[".webmanifest"] = "application/manifest+json"
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
except (OSError, ValueError, OverflowError) as error:
    sys.exit(f"cannot serve on 127.0.0.1 port {sys.argv[2]}: {error} (another port: ./run --web PORT)")
print(f"TALMERON in the browser: http://127.0.0.1:{server.server_port}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
EOF
}

case "${1:-}" in
  deps)
    mode=page
    [ "${3:-}" = "--tests" ] && mode=tests
    talmo_web_deps "$(talmo_web_dir "${2:-}")" $mode
    ;;
  build)
    talmo_web_build "$(talmo_web_dir "${2:-}")" "${3:+$(realpath "$3")}"
    ;;
  serve)
    dir=$(talmo_web_dir "${3:-}")
    talmo_web_quiet_build "$dir"
    talmo_web_serve "${2:-}" "$dir"
    ;;
  host)
    talmo_web_serve "${2:-}" "$(talmo_web_dir "${3:-}")"
    ;;
  *)
    echo "usage: tools/web.sh build [DIR] | serve [PORT] [DIR] | host PORT DIR | deps [DIR] [--tests]" >&2
    exit 2
    ;;
esac
