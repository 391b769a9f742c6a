#!/bin/bash
# The web build on phones and at its edges in headless chromium (tests/web/phone_test.js
# says what it checks). Args: BUILD_DIR SOURCE_DIR; the web build is SOURCE_DIR/build-web
# (scripts/web.sh) or KOBBEL_WEB_BUILD; the DevTools client is tests/web/node_modules.
set -euo pipefail
source=$2
web=${KOBBEL_WEB_BUILD:-$source/build-web}
command -v chromium > /dev/null || { echo "chromium is not installed"; exit 77; }
command -v node > /dev/null || { echo "node is not installed"; exit 77; }
[ -f "$web/kobbel.wasm" ] || { echo "no web build in $web (scripts/web.sh)"; exit 77; }
[ -d "$source/tests/web/node_modules/playwright-core" ] || { echo "no playwright-core (npm ci in tests/web)"; exit 77; }
source "$source/tests/web/chromium.sh"
work=$(mktemp -d)
serve_site "$web"
trap 'kill $server_pid 2>/dev/null; rm -rf "$site_dir" "$work"' EXIT
node "$source/tests/web/phone_test.js" "$site_url" "$work" "$web"
