#!/usr/bin/env bash
# The real game's window under Xvfb with a window manager (openbox): F11 and Alt+Enter
# (either Enter) switch to fullscreen on the whole screen and back, and the title in a
# 2x window is the 1x title with each game pixel a 2x2 block. Exit 77: a tool is missing.
# Usage: fullscreen_window_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

for tool in xvfb-run openbox xdotool ffmpeg python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'EOF_INSIDE'
set -u
work=$1 game=$2 content=$3
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
# The game's window, looked up afresh each time: SDL may replace the window it first made
# when it settles on a renderer.
find_window() { xdotool search --onlyvisible --name '^kobbel$' 2>/dev/null | tail -n 1; }
# Starts the game with a saved window size; waits for its window.
start() {
    mkdir -p "$work/config/kobbel"
    printf 'window_size = %s\n' "$1" >"$work/config/kobbel/settings.ini"
    SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" "$game" --content "$content" \
        2>>"$work/stderr" &
    pid=$!
    for _ in $(seq 50); do
        [ -n "$(find_window)" ] && break
        sleep 0.2
    done
    sleep 1
}
size() { xdotool getwindowgeometry "$(find_window)" | awk '/Geometry/ { print $2 }'; }
# Grabs the window once the title picture is in it (a busy machine starts slowly).
grab() {
    for _ in $(seq 20); do
        ffmpeg -loglevel error -f x11grab -draw_mouse 0 -window_id "$(find_window)" \
            -i "$DISPLAY" -frames:v 1 -f rawvideo -pix_fmt rgb24 -y "$1"
        python3 -c 'import sys; d = open(sys.argv[1], "rb").read()
sys.exit(len({d[i:i + 3] for i in range(0, len(d), 3)}) < 100)' "$1" && sleep 1 && break
        sleep 0.5
    done
    # Once more, after the title has had a second to settle.
    ffmpeg -loglevel error -f x11grab -draw_mouse 0 -window_id "$(find_window)" \
        -i "$DISPLAY" -frames:v 1 -f rawvideo -pix_fmt rgb24 -y "$1"
}
stop() {
    kill -TERM "$pid"
    wait "$pid"
    echo "exit $?" >>"$work/log"
}
# Presses a key in the window and waits up to 10 s for its size to change.
press() {
    window=$(find_window)
    before=$(size)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --window "$window" "$1"
    for _ in $(seq 40); do
        sleep 0.25
        [ "$(size)" != "$before" ] && break
    done
    sleep 0.5
    echo "$1 -> $(size)" >>"$work/log"
}

start 640x480
echo "1x -> $(size)" >>"$work/log"
grab "$work/1x.rgb"
stop

start 1280x960
echo "2x -> $(size)" >>"$work/log"
grab "$work/2x.rgb"
press F11
press F11
press alt+Return
press alt+Return
press alt+KP_Enter
press alt+KP_Enter
stop
kill "$wm"
EOF_INSIDE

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

timeout 120 xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/inside.sh" "$work" \
    "$build/kobbel" "$source/content"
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
if [ -s "$work/stderr" ]; then
    echo "game's standard error:"
    cat "$work/stderr"
fi
[ "$failed" = 0 ] && echo PASS
exit "$failed"
