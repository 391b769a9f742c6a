#!/bin/sh
# Regenerates every file under content/Image and content/Music (same bytes on every run).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../.." && pwd)/content
PY=/usr/bin/python3
mkdir -p "$out/Image" "$out/Music"
cd "$here"
$PY -c 'import sys, chips; chips.write(sys.argv[1])' "$out"
$PY readme.py "$out/README.md"
$PY -c 'import sys, sprites; sprites.write(sys.argv[1])' "$out"
$PY -c 'import sys, music; music.write(sys.argv[1])' "$out"
$PY -c 'import sys, title; title.write(sys.argv[1])' "$out"
$PY -c 'import sys, movie; movie.write(sys.argv[1])' "$out"
