#!/usr/bin/env bash
# Packs the build with `cpack -G DEB` and checks the package: its files (what an install holds,
# plus Debian's copyright and changelog), its Depends line (found from the programs, no
# development package), and, when lintian is there, no lintian error. Skipped (77) without
# dpkg-deb and dpkg-shlibdeps (dpkg-dev).
#   deb_test.sh BUILD_DIR
set -uo pipefail
build=$1
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$(dirname "${BASH_SOURCE[0]}")/expected_files.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$work"/talmeron_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single talmeron_*.deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}

{ talmo_expected_files "$build" | sed 's|^|usr/|'
  echo usr/share/doc/talmeron/copyright
  echo usr/share/doc/talmeron/changelog.gz; } | sort >"$work/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/found"
diff -u "$work/expected" "$work/found" || fail "the package's files"
dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '$2 != "root/root" { print }' >"$work/owners"
[ -s "$work/owners" ] && fail "files not owned by root: $(cat "$work/owners")"

[ "$(dpkg-deb -f "$deb" Package)" = talmeron ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$work/depends"
for lib in libc6 libsdl2-2.0-0 libpng16-16 libstdc++6; do
  grep -qxF "$lib" "$work/depends" || fail "Depends lacks $lib"
done
grep -- '-dev$' "$work/depends" && fail "Depends names a development package"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
fi

[ $failures -eq 0 ] && echo "package complete" && exit 0
exit 1
