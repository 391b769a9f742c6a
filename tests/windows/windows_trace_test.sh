#!/bin/bash
# kobbel-trace.exe, cross-built for Windows and run in Wine, prints the Linux
# kobbel-trace's lines byte for byte: the castle walkthrough plain, with --draws and in
# English, and 5,000 frames of seeded random keys. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
build=$1 source=$2
source "$source/tests/windows/wine.sh"
need_windows_build kobbel-trace.exe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$source/tests/web/random_keys.py" 20 5000 > "$work/random.keys"
status=0
while read -r name keys frames options; do
  # shellcheck disable=SC2086 # the options are words
  "$build/kobbel-trace" --content "$source/content" --input "$keys" --frames "$frames" \
    $options > "$work/$name.linux"
  # shellcheck disable=SC2086
  DISPLAY='' run_wine kobbel-trace.exe --content "$source/content" --input "$keys" \
    --frames "$frames" $options > "$work/$name.windows" 2> "$work/$name.stderr" || true
  if cmp -s "$work/$name.linux" "$work/$name.windows"; then
    echo "$name: $frames frames, the same $(wc -c < "$work/$name.windows") bytes"
  else
    echo "$name: kobbel-trace.exe differs from kobbel-trace"
    cmp "$work/$name.linux" "$work/$name.windows" | head -1 || true
    head -c 1500 "$work/$name.stderr"
    status=1
  fi
done << LIST
castle $source/tests/walkthrough/castle.keys 2660
castle-draws $source/tests/walkthrough/castle.keys 2660 --draws
castle-english $source/tests/walkthrough/castle.keys 2660 --language en
random $work/random.keys 5000
LIST
exit $status
