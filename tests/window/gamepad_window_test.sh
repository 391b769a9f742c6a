#!/usr/bin/env bash
# Gamepads on the real back-end inside Xvfb, driven by SDL's virtual joystick, with SDL's
# dummy audio (kobbel_pad_tests). Exit 77 means skipped: a tool is missing.
# Usage: gamepad_window_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
# shellcheck source=support/game_window.sh
source "$2/tests/support/game_window.sh"
need_tools Xvfb
start_display 800x600
# Settings of the player running the tests stay out of it.
XDG_CONFIG_HOME=$harness_work SDL_AUDIODRIVER=dummy timeout 300 "$build/tests/kobbel_pad_tests"
