#!/usr/bin/env bash
# A browser test (page_test.js, or the one named) on the page built into PAGE_DIR, in Debian's
# chromium or firefox-esr. Skipped (status 77) where ./test's set-up could not install the
# browser, or the page or npm's browser driver is missing.
#   run_page_test.sh chromium|firefox TALMO_HEADLESS WORK_DIR PAGE_DIR [TEST.js]
# TALMO_WEB_FIREFOX=PATH runs another Firefox (an older ESR unpacked with dpkg-deb -x, say);
# the tests print the browser's version either way.
set -euo pipefail
browser=$1
headless=$2
work=$3
page=$4
test=${5:-page_test.js}
talmo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
case "$browser" in
  chromium) program=/usr/bin/chromium ;;
  firefox) program=/usr/bin/firefox-esr ;;
  *) echo "unknown browser $browser"; exit 2 ;;
esac
skip() { echo "web page test skipped: $1"; exit 77; }
[ -x "$program" ] || skip "$program is not installed (./test installs it where it can)"
[ -d "$page-node/node_modules/puppeteer-core" ] || skip "npm's puppeteer-core is not in $page-node/ (./test installs it)"
[ -f "$page/talmo.wasm" ] || skip "the page is not built in $page/"
rm -rf "$work"
TALMO_WEB_BROWSER=$browser exec node "$talmo_root/tests/web/$test" "$talmo_root" "$headless" \
  "$page-node/node_modules" "$work" "$page"
