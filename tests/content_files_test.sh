#!/usr/bin/env bash
# The committed images, music and movie have the names, sizes and cell layouts the game
# cuts them by; where the generators' tools are installed, regenerating gives the same
# bytes as what is committed.
set -euo pipefail
source_dir=$2
python=/usr/bin/python3
"$python" "$source_dir/tools/content/check_content.py" "$source_dir/content"

if command -v fluidsynth > /dev/null && command -v oggenc > /dev/null &&
   [ -f /usr/share/sounds/sf2/FluidR3_GM.sf2 ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  "$source_dir/tools/content/generate.sh" "$out" > /dev/null
  diff -r "$source_dir/content/Image" "$out/Image"
  diff -r "$source_dir/content/Music" "$out/Music"
  echo "regenerated content matches the committed files"
else
  echo "generators' tools not installed: regeneration not compared"
fi
