#!/usr/bin/env bash
# The editor in the browser.
#   tools/web.sh build          makes build-web/: index.html, talmo.js, talmo.wasm, the page's
#                               style, manifest, icons and service worker
#   tools/web.sh serve [PORT]   builds, then serves build-web/ on 127.0.0.1 (PORT 0: any free one)
#   tools/web.sh deps           installs only what the build and its test need
# Emscripten comes from Debian; the fonts' generator is built natively first (build-web-host/)
# and run by the Emscripten build (build-web-cmake/); npm's packages go to build-web-node/.
set -euo pipefail
talmo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$talmo_root/tools/deps.sh"

talmo_web_default_port=8640

# Emscripten's JS optimizer needs Debian's node modules (acorn) also under another node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

talmo_web_install_missing() {
  talmo_install_missing
  local wanted=(emscripten)
  command -v npm >/dev/null || wanted+=(npm)
  command -v python3 >/dev/null || wanted+=(python3)
  talmo_apt_install_missing "${wanted[@]}"
}

# npm's packages, from the lock file, into their own folder; again only when the lock changed.
talmo_web_node_modules() {
  local dir="$talmo_root/build-web-node"
  mkdir -p "$dir"
  if ! cmp -s "$talmo_root/tools/web/package-lock.json" "$dir/package-lock.json" ||
     [ ! -d "$dir/node_modules" ]; then
    cp "$talmo_root/tools/web/package.json" "$talmo_root/tools/web/package-lock.json" "$dir/"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) >&2
  fi
}

talmo_web_deps() {
  talmo_web_install_missing >&2
  talmo_web_node_modules
}

talmo_web_build() {
  talmo_web_deps
  local host="$talmo_root/build-web-host" cross="$talmo_root/build-web-cmake" out="$talmo_root/build-web"
  cmake -S "$talmo_root" -B "$host" -DCMAKE_BUILD_TYPE=Release -DTALMO_TESTS=OFF -DTALMO_BENCH=OFF >/dev/null
  cmake --build "$host" -j "$(nproc)" --target talmo_generators >&2
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  emcmake cmake -S "$talmo_root" -B "$cross" -DCMAKE_BUILD_TYPE=MinSizeRel -DTALMO_WERROR=$werror \
    -DTALMO_HOST_TOOLS="$host/talmo-host-tools.cmake" \
    -DTALMO_WEB_ZIP_JS="$talmo_root/build-web-node/node_modules/fflate/umd/index.js" >/dev/null
  cmake --build "$cross" -j "$(nproc)" >&2
  rm -rf "$out"
  mkdir -p "$out"
  cp "$cross/src/index.html" "$cross/src/page.css" "$cross/src/manifest.webmanifest" \
    "$cross/src/talmo.js" "$cross/src/talmo.wasm" "$out/"
  cp -r "$cross/src/icons" "$out/"
  # The service worker's cache is named by the build, so a new build replaces what it kept.
  local version
  version=$(cd "$out" && cat index.html page.css manifest.webmanifest talmo.js talmo.wasm | sha256sum | cut -c1-16)
  sed "s/@TALMO_WEB_VERSION@/$version/" "$cross/src/sw.js.in" >"$out/sw.js"
}

# Serves build-web/ on 127.0.0.1 and says where, until interrupted.
talmo_web_serve() {
  local port=${1:-$talmo_web_default_port}
  exec python3 - "$talmo_root/build-web" "$port" <<'EOF'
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
    talmo_web_deps
    ;;
  build)
    talmo_web_build
    ;;
  serve)
    talmo_web_build
    talmo_web_serve "${2:-}"
    ;;
  *)
    echo "usage: tools/web.sh build | serve [PORT] | deps" >&2
    exit 2
    ;;
esac
