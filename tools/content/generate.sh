#!/bin/sh
# Regenerates every file under content/Image and content/Music and the menu icons in
# dist/icons (same bytes on every run), or all into the folder given as the first argument
# (the icons into its icons/).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/content}
mkdir -p "$out" && out=$(cd "$out" && pwd)
icons=$root/dist/icons
[ $# -gt 0 ] && icons=$out/icons
PY=/usr/bin/python3
mkdir -p "$out/Image" "$out/Music" "$icons"
cd "$here"
$PY -c 'import sys, chips; chips.write(sys.argv[1])' "$out"
[ -f "$out/README.md" ] && $PY readme.py "$out/README.md"
$PY -c 'import sys, sprites; sprites.write(sys.argv[1])' "$out"
$PY -c 'import sys, icons; icons.write(sys.argv[1])' "$icons"
$PY -c 'import sys, music; music.write(sys.argv[1])' "$out"
$PY -c 'import sys, title; title.write(sys.argv[1])' "$out"
$PY -c 'import sys, movie; movie.write(sys.argv[1])' "$out"
