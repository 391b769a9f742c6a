#!/usr/bin/env bash
# Builds the text tools on the host for a cross-build (scripts/web.sh, scripts/windows.sh):
# cp932_table, the code page 932 table it makes from the host's glibc
# (HOST/generated/cp932_table.h), and embed_shift_jis, which writes the game's texts with
# that table. Each is rebuilt only when its sources are newer.
#   tools/embed/host_tools.sh HOST
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
host=$1
utfcpp=${KOBBEL_UTFCPP_INCLUDE:-/usr/include/utf8cpp}
mkdir -p "$host/generated"

stale() {  # stale TARGET SOURCE...: the target is missing or older than a source
  local target=$1
  shift
  [ ! -e "$target" ] || [ -n "$(find "$@" -newer "$target")" ]
}

if stale "$host/cp932_table" "$root/tools/embed/cp932_table.cpp"; then
  c++ -std=c++20 -O1 "$root/tools/embed/cp932_table.cpp" -o "$host/cp932_table"
fi
table=$host/generated/cp932_table.h
if stale "$table" "$host/cp932_table"; then
  "$host/cp932_table" "$table"
fi
sources=("$root/tools/embed/embed_shift_jis.cpp" "$root"/src/platform/encoding/cp932_{decode,encode}.cpp)
if stale "$host/embed_shift_jis" "${sources[@]}" "$root/src/platform/encoding/cp932.h" \
  "$root/tools/embed/table_escapes.h" "$table"; then
  c++ -std=c++20 -O1 -I"$root/src" -I"$host/generated" -I"$utfcpp" "${sources[@]}" \
    -o "$host/embed_shift_jis"
fi
