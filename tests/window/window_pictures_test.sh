#!/usr/bin/env bash
# The real back-end's window, byte for byte: the walkthrough's keys drive the game on the
# SDL back-end under SDL's dummy video driver (the window's picture is memory the test can
# read), and what the window shows after the title, an open message, the circle of an
# entering, each room with its sight cones, the movie's first frame and the frame after
# the movie, and a fullscreen frame with bars and with smooth scaling, must equal the
# pictures in tests/window/pictures, also when SDL's OpenGL renderer shows them (at 1x
# and 2x); in a window of twice the size (under Xvfb, as the dummy
# display is smaller), each of their pixels must show as two by two. Those were taken with the drawing as it was before it was
# made cheaper; a change to how the back-end draws must leave every pixel as it was.
# The movie is cut to its first frame (ffmpeg), so that the movie leaves that frame shown.
# Exit 77: a tool is missing.
# Usage: window_pictures_test.sh BUILD_DIR SOURCE_DIR
# A change meant to alter the picture takes them anew: the same runs with --write
# "$source/tests/window/pictures" in place of --check.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

for tool in ffmpeg Xvfb; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
if [ -z "$(fc-list :lang=ja 2>/dev/null)" ]; then
    echo "skipped: no Japanese font installed"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -hide_banner -loglevel error -i "$source/content/Image/kobb1.mpg" -map 0:v:0 \
    -frames:v 1 -c copy -f mpeg "$work/first-frame.mpg" || exit 1

pictures=("$build/tests/kobbel-window-pictures" --keys "$source/tests/walkthrough/castle.keys"
    --check "$source/tests/window/pictures" --differing "$work")
cd "$source/content" || exit 1
status=0
SDL_VIDEODRIVER=dummy "${pictures[@]}" --frames 1,30,85,600,880,1300,1440,1705 \
    --movie "$work/first-frame.mpg" || status=1
SDL_VIDEODRIVER=dummy "${pictures[@]}" --frames 1440 --fullscreen --name fullscreen- || status=1
SDL_VIDEODRIVER=dummy "${pictures[@]}" --frames 1440 --fullscreen --smooth \
    --name smooth-fullscreen- || status=1
mkdir "$work/twice"
(
    # shellcheck source=support/game_window.sh
    source "$source/tests/support/game_window.sh"
    start_display 1920x1080
    SDL_VIDEODRIVER=x11 "${pictures[@]}" --frames 1,1440 --window 1280x960 --enlarge 2 \
        --differing "$work/twice"
) || status=1
# OpenGL (Mesa on the processor) shows the same pixels as SDL's software renderer: the
# renderer only scales the compositor's picture.
mkdir "$work/opengl"
(
    # shellcheck source=support/game_window.sh
    source "$source/tests/support/game_window.sh"
    start_display 1920x1080
    # Mesa's OpenGL driver loses 112 bytes and is unloaded before the leak check, so no
    # suppression can name it: leaks are not checked in these two runs.
    for size in 640x480:1 1280x960:2; do
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
            SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl "${pictures[@]}" --frames 85,1440 \
            --window "${size%:*}" --enlarge "${size#*:}" \
            --differing "$work/opengl" >"$work/opengl/out" || { cat "$work/opengl/out"; exit 1; }
        cat "$work/opengl/out"
        grep -q "^renderer: opengl" "$work/opengl/out" || { echo "FAIL: not drawn by OpenGL"; exit 1; }
    done
) || status=1
if [ "$status" != 0 ]; then
    mkdir -p "$build/window-pictures"
    cp -r "$work"/*.png "$work/twice" "$work/opengl" "$build/window-pictures/" 2>/dev/null
    echo "FAIL: the pictures shown are in $build/window-pictures"
    exit 1
fi
echo "PASS"
