#!/usr/bin/env bash
# A browser test (page_test.js, or the one named) with what it needs: the browser from Debian
# (chromium, or firefox-esr), the web build's tools and npm packages. Skipped (status 77) only
# where the browser cannot be installed.
#   run_page_test.sh chromium|firefox TALMO_HEADLESS WORK_DIR [TEST.js]
# TALMO_WEB_FIREFOX=PATH runs another Firefox (an older ESR unpacked with dpkg-deb -x, say);
# the tests print the browser's version either way.
set -euo pipefail
browser=$1
headless=$2
work=$3
test=${4:-page_test.js}
talmo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$talmo_root/tools/deps.sh"
case "$browser" in
  chromium) package=chromium program=/usr/bin/chromium ;;
  firefox) package=firefox-esr program=/usr/bin/firefox-esr ;;
  *) echo "unknown browser $browser"; exit 2 ;;
esac
if ! talmo_apt_install_missing "$package" || [ ! -x "$program" ]; then
  echo "web page test skipped: $package cannot be installed on this machine"
  exit 77
fi
"$talmo_root/tools/web.sh" deps
rm -rf "$work"
TALMO_WEB_BROWSER=$browser exec node "$talmo_root/tests/web/$test" "$talmo_root" "$headless" \
  "$talmo_root/build-web-node/node_modules" "$work"
