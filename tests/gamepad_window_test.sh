#!/usr/bin/env bash
# Gamepads on the real back-end inside Xvfb, driven by SDL's virtual joystick, with SDL's
# dummy audio (kobbel_pad_tests). Exit 77 means skipped: a tool is missing.
# Usage: gamepad_window_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
if ! command -v xvfb-run >/dev/null; then
    echo "skipped: xvfb-run is not installed"
    exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# Settings of the player running the tests stay out of it.
XDG_CONFIG_HOME=$home SDL_AUDIODRIVER=dummy timeout 300 \
    xvfb-run -a -s "-screen 0 800x600x24" "$build/tests/kobbel_pad_tests"
