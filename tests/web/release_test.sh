#!/bin/bash
# A new release replacing the old one on the host, in headless chromium through the
# DevTools protocol (tests/web/release_test.js says what it checks). Args: BUILD_DIR
# SOURCE_DIR; the web build is SOURCE_DIR/build-web (scripts/web.sh) or KOBBEL_WEB_BUILD;
# the DevTools client is tests/web/node_modules (npm ci).
set -euo pipefail
source=$(cd "$2" && pwd)
web=$(cd "${KOBBEL_WEB_BUILD:-$source/build-web}" 2>/dev/null && pwd || echo "${KOBBEL_WEB_BUILD:-$source/build-web}")
command -v chromium > /dev/null || { echo "chromium is not installed"; exit 77; }
command -v node > /dev/null || { echo "node is not installed"; exit 77; }
command -v ffprobe > /dev/null || { echo "ffprobe is not installed"; exit 77; }
[ -f "$web/kobbel.wasm" ] || { echo "no web build in $web (scripts/web.sh)"; exit 77; }
[ -d "$source/tests/web/node_modules/playwright-core" ] || { echo "no playwright-core (npm ci in tests/web)"; exit 77; }
cd "$source/tests/web"
node release_test.js "$web" "$source"
