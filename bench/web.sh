#!/usr/bin/env bash
# The web build's figures beside their floors (bench/web.js): serves build-web/ and the
# floor pages with gzip on 127.0.0.1 and measures them in headless chromium. Needs scripts/web.sh's build and
# tests/web's node modules (npm ci). Usage: bench/web.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${KOBBEL_WEB_BUILD:-$root/build-web}
site=$(mktemp -d)
for entry in "$web"/*; do ln -s "$entry" "$site/"; done
cp "$root/tests/walkthrough/castle.keys" "$root/bench/web_floor.html" "$root/bench/web_floor.js" "$site/"
exec {server}< <(exec /usr/bin/python3 "$root/tests/web/serve.py" "$site" --gzip)
server_pid=$!
trap 'kill $server_pid; rm -rf "$site"' EXIT
read -r port <&"$server"
# The content's own compressed size: the folder as one gzip'd tar.
content=$(tar -C "$root" -c content | gzip -9 | wc -c)
node "$root/bench/web.js" "http://127.0.0.1:$port" "$content" "${1:-3}"
