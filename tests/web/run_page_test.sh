#!/usr/bin/env bash
# The browser test (page_test.js) with what it needs: Debian's chromium, the web build's tools
# and npm packages. Skipped (status 77) only where chromium cannot be installed.
#   run_page_test.sh TALMO_HEADLESS WORK_DIR
set -euo pipefail
headless=$1
work=$2
talmo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$talmo_root/tools/deps.sh"
if ! talmo_apt_install_missing chromium || [ ! -x /usr/bin/chromium ]; then
  echo "web page test skipped: chromium cannot be installed on this machine"
  exit 77
fi
"$talmo_root/tools/web.sh" deps
rm -rf "$work"
exec node "$talmo_root/tests/web/page_test.js" "$talmo_root" "$headless" \
  "$talmo_root/build-web-node/node_modules" "$work"
