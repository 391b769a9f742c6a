#!/usr/bin/env bash
# The real game in a window under Xvfb with SDL's dummy audio: the title shows its green
# fill and "PUSH_Z", and a quit request (SIGTERM, which SDL turns into the same quit
# event as closing the window; a bare X server has no window manager to ask) ends it
# with status 0. Exit 77 means skipped: a tool is missing.
# Usage: game_window_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

for tool in xvfb-run ffmpeg python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
if ! ffmpeg -hide_banner -devices 2>/dev/null | grep -q x11grab; then
    echo "skipped: ffmpeg cannot grab an X screen"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The content without the title picture, which covers the whole fill when present.
cp -r "$source/content" "$work/content"
rm -f "$work/content/Image/title.png"

# Inside the X server: start the game, grab the screen until the title is up, quit.
cat >"$work/inside.sh" <<'EOF'
work=$1 game=$2
cd "$work/content" || exit 1
SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" "$game" 2>"$work/stderr" &
pid=$!
sleep 2
for _ in 1 2 3 4 5 6 7 8; do
    ffmpeg -loglevel error -f x11grab -video_size 800x600 -i "$DISPLAY" -frames:v 1 \
        -f rawvideo -pix_fmt rgb24 -y "$work/screen.rgb"
    python3 "$work/check.py" "$work/screen.rgb" >"$work/check" && break
    sleep 1
done
kill -TERM "$pid"
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "still running 5 s after the quit request" >"$work/status"
    kill -KILL "$pid"
    exit 0
fi
wait "$pid"
echo "exit $?" >"$work/status"
EOF

# The window's top-left corner is where the green fill starts; the fill ends one pixel
# short of the window's right and bottom edges (exclusive corners (0, 0)-(639, 479)).
# "PUSH_Z" stands at (200, 200) in it, dark grey on green.
cat >"$work/check.py" <<'EOF'
import sys
width, height = 800, 600
data = open(sys.argv[1], "rb").read()
def pixel(x, y):
    i = 3 * (y * width + x)
    return data[i], data[i + 1], data[i + 2]
green = [(x, y) for y in range(height) for x in range(width) if pixel(x, y) == (0, 200, 0)]
if len(green) < 640 * 480 // 2:
    print(f"green fill: {len(green)} pixels")
    sys.exit(1)
left = min(x for x, _ in green)
top = min(y for _, y in green)
right = max(x for x, _ in green)
bottom = max(y for _, y in green)
dark = sum(1 for y in range(top + 198, top + 222) for x in range(left + 198, left + 270)
           if max(pixel(x, y)) < 80)
print(f"green fill {right - left + 1} x {bottom - top + 1} at ({left}, {top}); "
      f"{dark} dark pixels where PUSH_Z stands")
sys.exit(0 if (right - left + 1, bottom - top + 1) == (639, 479) and dark >= 20 else 1)
EOF

timeout 120 xvfb-run -a -s "-screen 0 800x600x24" bash "$work/inside.sh" "$work" "$build/kobbel"
echo "run: $(cat "$work/status" 2>/dev/null || echo 'no status')"
echo "screen: $(cat "$work/check" 2>/dev/null || echo 'no check')"
if [ -s "$work/stderr" ]; then
    echo "game's standard error:"
    cat "$work/stderr"
fi
python3 "$work/check.py" "$work/screen.rgb" >/dev/null 2>&1 || {
    echo "FAIL: the title is not on the screen"
    exit 1
}
[ "$(cat "$work/status" 2>/dev/null)" = "exit 0" ] || {
    echo "FAIL: the game did not end with status 0"
    exit 1
}
echo "PASS"
