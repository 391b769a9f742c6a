#!/bin/bash
# The include check: the game's sources pass, and a fixture that breaks each rule (an
# upward or sideways include, one front-end including the other, what the front-ends
# share including one of them, a back-end reached from the game or from the rules, SDL,
# FFmpeg or Emscripten outside their parts, a bare name that is not the folder's own)
# fails with each named.
# Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
check="$2/tools/layers/check_layers.py"

/usr/bin/python3 "$check" "$2/src" || { echo "the game's sources break the layers"; exit 1; }

fixture="$2/tests/fixtures/layers/src"
if out=$(/usr/bin/python3 "$check" "$fixture"); then
  echo "the fixture passes, but it includes upward"; exit 1
fi
expected="$fixture/options/pause.cpp:2: options/ includes desktop/settings.h, which is not below it
$fixture/platform/headless/headless_backend.cpp:2: platform/headless/ includes <SDL_mixer.h>; only platform/sdl/ may
$fixture/platform/rules/pads.cpp:2: platform/rules/ includes <SDL.h>; only platform/sdl/ may
$fixture/platform/rules/pads.cpp:5: platform/rules includes platform/sdl/window.h, a part it does not stand on
$fixture/platform/sdl/movie.cpp:2: platform/sdl/ includes <emscripten/html5.h>; only platform/web/ may
$fixture/platform/sdl/movie.cpp:3: platform/sdl/ includes <libavformat/avformat.h>; only platform/movie/ may
$fixture/player/movement.cpp:2: player/ includes <SDL.h>; only platform/sdl/ may
$fixture/player/movement.cpp:4: player/ includes mobs/sight.h, which is not below it
$fixture/records/settings_user.cpp:2: records/ includes desktop/settings.h, which is not below it
$fixture/records/settings_user.cpp:3: records/ includes platform/sdl/window.h; the game sees only the platform's own headers
$fixture/shell/scene.cpp:4: shell/ includes sight.h, found neither beside it nor in src/: a header from outside the layers
$fixture/web/main.cpp:2: web/ includes desktop/settings.h, which is not below it
$fixture/web/main.cpp:4: web/ includes trace_session.h, found neither beside it nor in src/: a header from outside the layers
$fixture/world/rooms.cpp:4: world/ includes shell/scene.h, which is not below it"
[ "$out" = "$expected" ] || { echo "expected:"; echo "$expected"; echo "got:"; echo "$out"; exit 1; }
