#!/bin/bash
# A new release replacing the old one on the host, in headless chromium through the
# DevTools protocol (tests/web/release_test.js says what it checks). Args: BUILD_DIR
# SOURCE_DIR; the web build is SOURCE_DIR/build-web (scripts/web.sh) or KOBBEL_WEB_BUILD;
# the DevTools client is tests/web/node_modules (npm ci).
set -euo pipefail
source=$(cd "$2" && pwd)
web=$(cd "${KOBBEL_WEB_BUILD:-$source/build-web}" 2>/dev/null && pwd || echo "${KOBBEL_WEB_BUILD:-$source/build-web}")
source "$source/tests/web/chromium.sh"
need_browser_tools "$web" devtools
command -v ffprobe > /dev/null || { echo "ffprobe is not installed"; exit 77; }
cd "$source/tests/web"
node release_test.js "$web" "$source"
