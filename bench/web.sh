#!/usr/bin/env bash
# The web build's figures (bench/web.js) beside the desktop's: serves build-web/ with gzip
# on 127.0.0.1 and measures it in headless chromium. Needs scripts/web.sh's build and
# tests/web's node modules (npm ci). Usage: bench/web.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${KOBBEL_WEB_BUILD:-$root/build-web}
site=$(mktemp -d)
for entry in "$web"/*; do ln -s "$entry" "$site/"; done
cp "$root/tests/walkthrough/castle.keys" "$site/"
exec {server}< <(exec /usr/bin/python3 "$root/tests/web/serve.py" "$site" --gzip)
server_pid=$!
trap 'kill $server_pid; rm -rf "$site"' EXIT
read -r port <&"$server"
# The content's own compressed size: the folder as one gzip'd tar.
content=$(tar -C "$root" -c content | gzip -9 | wc -c)
node "$root/bench/web.js" "http://127.0.0.1:$port" "$content" "${1:-3}"
