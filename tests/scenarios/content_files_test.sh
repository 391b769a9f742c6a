#!/usr/bin/env bash
# The committed images, music and movie have the names, sizes and cell layouts the game
# cuts them by, and the menu icons are Kobbel's sprite enlarged; regenerating the icons,
# and where the generators' tools are installed everything else, gives the same bytes as
# what is committed.
set -euo pipefail
source_dir=$2
python=/usr/bin/python3
"$python" "$source_dir/tools/content/check_content.py" "$source_dir/content" "$source_dir/dist/icons"

icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
(cd "$source_dir/tools/content" && "$python" -c 'import sys, icons; icons.write(sys.argv[1])' "$icons")
diff -r "$source_dir/dist/icons" "$icons"

if command -v fluidsynth > /dev/null && command -v oggenc > /dev/null &&
   [ -f /usr/share/sounds/sf2/FluidR3_GM.sf2 ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$icons" "$out"' EXIT
  "$source_dir/tools/content/generate.sh" "$out" > /dev/null
  diff -r "$source_dir/content/Image" "$out/Image"
  diff -r "$source_dir/content/Music" "$out/Music"
  diff -r "$source_dir/dist/icons" "$out/icons"
  echo "regenerated content matches the committed files"
else
  echo "generators' tools not installed: regeneration not compared"
fi
