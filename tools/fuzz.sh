#!/usr/bin/env bash
# Builds the picture decoder's fuzz target with clang and libFuzzer (address and undefined
# behaviour sanitizers on) and runs it over the committed corpus. Not part of ./test.
#
#   tools/fuzz.sh [SECONDS [LIBFUZZER OPTIONS...]]
#
# New inputs go to fuzz-build/corpus; the committed tests/fuzz/corpus is only read. A crasher
# lands in fuzz-build/ as crash-*: fix it, then add it to tests/fuzz/corpus.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/fuzz-build"
cxx=${CXX_FUZZ:-clang++-14}
seconds=${1:-60}
shift || true

if ! command -v "$cxx" >/dev/null; then
  echo "fuzz.sh: $cxx not found (Debian: apt-get install clang-14 libclang-rt-14-dev)" >&2
  exit 1
fi
mkdir -p "$out/corpus"
"$cxx" -std=c++20 -g -O1 -Wall -Wextra -Wpedantic \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$root/src" \
  "$root/tests/fuzz/gif_decoder_fuzz.cpp" "$root/src/picture/gif_decoder.cpp" \
  "$root/src/picture/gif_header.cpp" -o "$out/gif_decoder_fuzz"

cd "$out"
exec ./gif_decoder_fuzz -max_total_time="$seconds" -print_final_stats=1 "$@" \
  "$out/corpus" "$root/tests/fuzz/corpus"
