#!/bin/bash
# The include check: the game's sources pass, and a fixture with an upward include, a
# sideways one and SDL outside the platform fails with each of them named.
# Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
check="$2/tools/layers/check_layers.py"

/usr/bin/python3 "$check" "$2/src" || { echo "the game's sources break the layers"; exit 1; }

fixture="$2/tests/layers/src"
if out=$(/usr/bin/python3 "$check" "$fixture"); then
  echo "the fixture passes, but it includes upward"; exit 1
fi
expected="$fixture/player/movement.cpp:2: player/ includes <SDL.h>; only platform/ may
$fixture/player/movement.cpp:4: player/ includes mobs/sight.h, which is not below it
$fixture/world/rooms.cpp:4: world/ includes shell/scene.h, which is not below it"
[ "$out" = "$expected" ] || { echo "expected:"; echo "$expected"; echo "got:"; echo "$out"; exit 1; }
