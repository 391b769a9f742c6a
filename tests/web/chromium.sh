# Sourced by the browser tests: Debian's chromium, headless, as root on a machine with no
# display, no network and no sound device, with a profile of its own each run.
chromium_flags=(--headless --no-sandbox --disable-gpu --disable-quic --no-first-run
  --disable-background-networking --disable-component-update --disable-sync
  --autoplay-policy=no-user-gesture-required)

# Skips the test (exit 77) when what it needs is missing: chromium and the web build in
# $1, and with "devtools" node and tests/web's DevTools client (npm ci).
need_browser_tools() {
  command -v chromium > /dev/null || { echo "chromium is not installed"; exit 77; }
  [ -f "$1/kobbel.wasm" ] || { echo "no web build in $1 (scripts/web.sh)"; exit 77; }
  [ "${2:-}" = devtools ] || return 0
  command -v node > /dev/null || { echo "node is not installed"; exit 77; }
  [ -d "$(dirname "${BASH_SOURCE[0]}")/node_modules/playwright-core" ] ||
    { echo "no playwright-core (npm ci in tests/web)"; exit 77; }
}

# Serves a copy of build-web/ (links) with the given extra files beside it; sets
# site_dir and site_url and stops the server when the test ends.
serve_site() {
  local build
  build=$(cd "$1" && pwd)
  shift
  site_dir=$(mktemp -d)
  for entry in "$build"/*; do ln -s "$entry" "$site_dir/"; done
  for extra in "$@"; do cp "$extra" "$site_dir/"; done
  exec {server_out}< <(exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/serve.py" "$site_dir")
  server_pid=$!
  read -r port <&"$server_out"
  site_url="http://127.0.0.1:$port"
  trap 'kill $server_pid 2>/dev/null; rm -rf "$site_dir" "${profile_dirs[@]}"' EXIT
}

profile_dirs=()
# chromium --dump-dom of a page on the site, printed on stdout.
dump_dom() {
  local profile
  profile=$(mktemp -d)
  profile_dirs+=("$profile")
  chromium "${chromium_flags[@]}" --user-data-dir="$profile" --virtual-time-budget=600000 \
    --dump-dom "$site_url/$1" 2> /dev/null
}
