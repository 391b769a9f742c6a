#!/usr/bin/env bash
# The memory soak: an hour (or SECONDS) of play in real time, rounds of the walkthrough's
# first rooms, seeded random keys and Esc for a new game (bench/soak_keys.py), sampled
# every 10 s. desktop: the window program under its own Xvfb, its resident memory (VmRSS)
# and the anonymous part of it (RssAnon).
# web: the web build in headless chromium, the wasm memory and the JS heap
# (bench/memory_soak_web.js; needs scripts/web.sh's build and tests/web's npm ci).
# Prints "SECONDS KILOBYTES..." lines; bench/memory_soak_plot.py draws and tabulates them.
# Needs Xvfb (Debian package xvfb) for desktop, chromium and node for web.
# Usage: bench/memory_soak.sh desktop|web BUILD_DIR [SECONDS] [SEED]
#   KOBBEL_SOAK_DISPLAY  the X display for desktop (:99 unless set)
#   KOBBEL_WEB_BUILD     the web build folder (SOURCE/build-web unless set)
set -euo pipefail
side=$1 build=$(cd "$2" && pwd) seconds=${3:-3600} seed=${4:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# A second of margin a minute: the script outlasts the run even when frames come late.
/usr/bin/python3 "$root/bench/soak_keys.py" "$seed" $((seconds * 61 + 600)) > "$work/soak.keys"

case $side in
desktop)
  display=${KOBBEL_SOAK_DISPLAY:-:99}
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  # Its own settings folder, so that the player's settings neither change nor count.
  mkdir -p "$work/config"
  DISPLAY=$display XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$build/kobbel" --window --content "$root/content" --replay "$work/soak.keys" \
    > "$work/kobbel.log" 2>&1 &
  game=$!
  pids+=("$game")
  # Anonymous: the memory the program itself holds; the rest of the resident size is
  # mapped files, mostly the libraries' pages, which the movie's first showing adds.
  echo "# desktop: seconds resident_kB anonymous_kB (kobbel pid $game, seed $seed)"
  started=$SECONDS
  while [ $((SECONDS - started)) -le "$seconds" ]; do
    kill -0 "$game" 2>/dev/null || { echo "the game ended early:"; cat "$work/kobbel.log"; exit 1; }
    resident=$(awk '/^VmRSS:/ { r = $2 } /^RssAnon:/ { a = $2 } END { print r, a }' \
      "/proc/$game/status")
    echo "$((SECONDS - started)) $resident"
    sleep 10
  done
  ;;
web)
  web=${KOBBEL_WEB_BUILD:-$root/build-web}
  site=$work/site
  mkdir "$site"
  for entry in "$web"/*; do ln -s "$entry" "$site/"; done
  cp "$work/soak.keys" "$site/"
  exec {server}< <(exec /usr/bin/python3 "$root/tests/web/serve.py" "$site")
  pids+=($!)
  read -r port <&"$server"
  node "$root/bench/memory_soak_web.js" "http://127.0.0.1:$port/index.html?replay=soak.keys" "$seconds"
  ;;
*)
  echo "usage: bench/memory_soak.sh desktop|web BUILD_DIR [SECONDS] [SEED]" >&2
  exit 2
  ;;
esac
