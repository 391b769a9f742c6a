#!/usr/bin/env bash
# The real game's window under Xvfb with a window manager (openbox): F11 and Alt+Enter
# (either Enter) switch to fullscreen on the whole screen and back, and the title in a
# 2x window is the 1x title with each game pixel a 2x2 block. Exit 77: a tool is missing.
# Usage: fullscreen_window_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/support/game_window.sh"
need_tools Xvfb openbox xdotool xprop ffmpeg python3
work=$harness_work

# The title is up once the window has many colours and two grabs in a row agree.
cat >"$work/settled.py" <<'EOF_SETTLED'
import os, shutil, sys
grab = sys.argv[1]
previous = grab + ".previous"
data = open(grab, "rb").read()
settled = (os.path.exists(previous) and open(previous, "rb").read() == data
           and len({data[i:i + 3] for i in range(0, len(data), 3)}) >= 100)
shutil.copyfile(grab, previous)
sys.exit(0 if settled else 1)
EOF_SETTLED

# Starts the game with a saved window size.
start() {
    mkdir -p "$work/config/kobbel"
    printf 'window_size = %s\n' "$1" >"$work/config/kobbel/settings.ini"
    start_game "$build/kobbel" --content "$source/content"
}
size() { xdotool getwindowgeometry "$(game_window)" | awk '/Geometry/ { print $2 }'; }
stop() {
    end_game
    echo "$game_status" >>"$work/log"
}
size_changed() { [ "$(size)" != "$1" ]; }
# Presses a key in the window and waits for its size to change.
press() {
    local window before
    window=$(game_window)
    before=$(size)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --window "$window" "$1"
    harness_wait size_changed "$before"
    echo "$1 -> $(size)" >>"$work/log"
}

start_display 1920x1080 openbox
start 640x480
echo "1x -> $(size)" >>"$work/log"
grab_until --window "$work/1x.rgb" python3 "$work/settled.py"
stop

start 1280x960
echo "2x -> $(size)" >>"$work/log"
grab_until --window "$work/2x.rgb" python3 "$work/settled.py"
press F11
press F11
press alt+Return
press alt+Return
press alt+KP_Enter
press alt+KP_Enter
stop

cat >"$work/check.py" <<'EOF_CHECK'
import sys
work = sys.argv[1]
one = open(f"{work}/1x.rgb", "rb").read()
two = open(f"{work}/2x.rgb", "rb").read()
if len(one) != 640 * 480 * 3 or len(two) != 1280 * 960 * 3:
    sys.exit(f"grabs of {len(one) // 3} and {len(two) // 3} pixels")
colours = len({one[i:i + 3] for i in range(0, len(one), 3)})
if colours < 100:
    sys.exit(f"the 1x grab has only {colours} colours: no title picture")
wrong = 0
for y in range(960):
    row = 3 * 1280 * y
    source = 3 * 640 * (y // 2)
    for x in range(0, 1280, 2):
        pixel = one[source + 3 * (x // 2):source + 3 * (x // 2) + 3]
        if two[row + 3 * x:row + 3 * x + 3] != pixel or two[row + 3 * x + 3:row + 3 * x + 6] != pixel:
            wrong += 1
print(f"2x title: {wrong} of 614400 blocks differ from the 1x title enlarged; {colours} colours")
sys.exit(1 if wrong else 0)
EOF_CHECK

cat "$work/log" 2>/dev/null
failed=0
expected="1x -> 640x480
exit 0
2x -> 1280x960
F11 -> 1920x1080
F11 -> 1280x960
alt+Return -> 1920x1080
alt+Return -> 1280x960
alt+KP_Enter -> 1920x1080
alt+KP_Enter -> 1280x960
exit 0"
if [ "$(cat "$work/log" 2>/dev/null)" != "$expected" ]; then
    echo "FAIL: the window did not switch as expected"
    failed=1
fi
python3 "$work/check.py" "$work" || { echo "FAIL: the 2x title is not the 1x title enlarged"; failed=1; }
if grep -q 'fullscreen = true' "$work/config/kobbel/settings.ini"; then
    echo "FAIL: the settings say fullscreen after switching back"
    failed=1
fi
show_game_errors
[ "$failed" = 0 ] && echo PASS
exit "$failed"
