#!/bin/bash
# The page's trace mode in Debian's headless chromium gives kobbel-trace's lines byte for
# byte, the same game code compiled to WebAssembly: the castle walkthrough through
# chromium --dump-dom, and 5,000 frames of seeded random keys through the DevTools
# protocol when tests/web's node modules are there (npm ci), else --dump-dom too. Args: BUILD_DIR SOURCE_DIR; the web build is SOURCE_DIR/build-web
# (scripts/web.sh) or KOBBEL_WEB_BUILD.
set -euo pipefail
build=$1 source=$2
web=${KOBBEL_WEB_BUILD:-$source/build-web}
source "$source/tests/web/chromium.sh"
need_browser_tools "$web"

work=$(mktemp -d)
/usr/bin/python3 "$source/tests/web/random_keys.py" 20 5000 > "$work/random.keys"
serve_site "$web" "$source/tests/walkthrough/castle.keys" "$work/random.keys"
trap 'kill $server_pid 2>/dev/null; rm -rf "$site_dir" "$work" "${profile_dirs[@]}"' EXIT

status=0
for run in castle:2660 random:5000; do
  name=${run%%:*} frames=${run##*:}
  "$build/kobbel-trace" --content "$source/content" --input "$site_dir/$name.keys" \
    --frames "$frames" > "$work/$name.desktop"
  query="index.html?keys=$name.keys&frames=$frames&trace=1"
  if [ $name = random ] && [ -d "$source/tests/web/node_modules/playwright-core" ]; then
    node "$source/tests/web/trace_page.js" "$site_url/$query" > "$work/$name.web"
  else
    dump_dom "$query" > "$work/$name.dom"
    /usr/bin/python3 "$source/tests/web/trace_lines.py" "$work/$name.dom" > "$work/$name.web"
  fi
  if cmp -s "$work/$name.desktop" "$work/$name.web"; then
    echo "$name: $frames frames, the same $(wc -c < "$work/$name.web") bytes"
  else
    echo "$name: the page's trace differs from kobbel-trace"
    cmp "$work/$name.desktop" "$work/$name.web" | head -1 || true
    diff <(head -c 2000000 "$work/$name.desktop") <(head -c 2000000 "$work/$name.web") | head -c 1500 || true
    status=1
  fi
done
exit $status
