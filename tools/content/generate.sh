#!/bin/sh
# Regenerates every file under content/Image and content/Music (same bytes on every run),
# or into the folder given as the first argument.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(cd "$here/../.." && pwd)/content}
mkdir -p "$out" && out=$(cd "$out" && pwd)
PY=/usr/bin/python3
mkdir -p "$out/Image" "$out/Music"
cd "$here"
$PY -c 'import sys, chips; chips.write(sys.argv[1])' "$out"
[ -f "$out/README.md" ] && $PY readme.py "$out/README.md"
$PY -c 'import sys, sprites; sprites.write(sys.argv[1])' "$out"
$PY -c 'import sys, music; music.write(sys.argv[1])' "$out"
$PY -c 'import sys, title; title.write(sys.argv[1])' "$out"
$PY -c 'import sys, movie; movie.write(sys.argv[1])' "$out"
