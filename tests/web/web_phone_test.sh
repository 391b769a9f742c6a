#!/bin/bash
# The web build on phones and at its edges in headless chromium (tests/web/phone_test.js
# says what it checks). Args: BUILD_DIR SOURCE_DIR; the web build is SOURCE_DIR/build-web
# (scripts/web.sh) or KOBBEL_WEB_BUILD; the DevTools client is tests/web/node_modules.
set -euo pipefail
source=$2
web=${KOBBEL_WEB_BUILD:-$source/build-web}
source "$source/tests/web/chromium.sh"
need_browser_tools "$web" devtools
work=$(mktemp -d)
serve_site "$web"
trap 'kill $server_pid 2>/dev/null; rm -rf "$site_dir" "$work"' EXIT
node "$source/tests/web/phone_test.js" "$site_url" "$work" "$web"
