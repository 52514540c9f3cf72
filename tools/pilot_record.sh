# Sourced by the screenshot scripts: record FILE OFFSET=VALUE... writes a 1706-byte pilot with
# some bytes set.
record() {
  local file=$1; shift
  python3 - "$file" "$@" <<'PY'
import sys
data = bytearray(1706)
for item in sys.argv[2:]:
    at, value = item.split("=")
    data[int(at)] = int(value)
open(sys.argv[1], "wb").write(data)
PY
}
