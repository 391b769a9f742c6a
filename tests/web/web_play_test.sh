#!/bin/bash
# The web build played in headless chromium through the DevTools protocol: real keys and
# touches, pictures against kobbel-trace's screenshots, music, the movie, and a damaged
# data file (tests/web/play_test.js says how). Args: BUILD_DIR SOURCE_DIR; the web build
# is SOURCE_DIR/build-web (scripts/web.sh) or KOBBEL_WEB_BUILD; the DevTools client is
# tests/web/node_modules (npm ci).
set -euo pipefail
build=$1 source=$2
web=${KOBBEL_WEB_BUILD:-$source/build-web}
source "$source/tests/web/chromium.sh"
need_browser_tools "$web" devtools

work=$(mktemp -d)
serve_site "$web" "$source/tests/walkthrough/castle.keys"
trap 'kill $server_pid 2>/dev/null; rm -rf "$site_dir" "$work"' EXIT
keys="$source/tests/walkthrough/castle.keys"
"$build/kobbel-trace" --content "$source/content" --input "$keys" --frames 2660 > "$work/castle.trace"
"$build/kobbel-trace" --content "$source/content" --input "$keys" --frames 1441 \
  --screenshot 1="$work/shot-ja1.png" --screenshot 20="$work/shot-ja20.png" \
  --screenshot 90="$work/shot-ja90.png" --screenshot 400="$work/shot-ja400.png" \
  --screenshot 1440="$work/shot-ja1440.png" > /dev/null
"$build/kobbel-trace" --content "$source/content" --input "$keys" --frames 21 --language en \
  --screenshot 20="$work/shot-en20.png" > "$work/english.trace"
node "$source/tests/web/play_test.js" "$site_url" "$work"
