#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKOBBEL_TESTS=OFF > /dev/null
cmake --build "$root/build" -j"$(nproc)" --target kobbel
# The game finds the content folder beside its build folder; staying here keeps a
# relative --content DIR meaning what the player typed.
exec "$root/build/kobbel" "$@"
