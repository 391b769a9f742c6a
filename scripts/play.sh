#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKOBBEL_TESTS=OFF > /dev/null
cmake --build "$root/build" -j"$(nproc)" --target kobbel
cd "$root/content"
exec "$root/build/kobbel" "$@"
