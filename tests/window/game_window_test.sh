#!/usr/bin/env bash
# The real game in a window under Xvfb with SDL's dummy audio: the title shows its green
# fill and "PUSH_Z", and a quit request ends it with status 0. Exit 77 means skipped: a
# tool is missing.
# Usage: game_window_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/support/game_window.sh"
need_tools Xvfb xdotool ffmpeg python3
if ! ffmpeg -hide_banner -devices 2>/dev/null | grep -q x11grab; then
    echo "skipped: ffmpeg cannot grab an X screen"
    exit 77
fi
work=$harness_work
# The content without the title picture, which covers the whole fill when present.
cp -r "$source/content" "$work/content"
rm -f "$work/content/Image/title.png"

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

start_display 800x600
cd "$work/content" || exit 1
start_game "$build/kobbel" || { show_game_errors; exit 1; }
grab_until "$work/screen.rgb" python3 "$work/check.py" >/dev/null
shown=$?
end_game
echo "run: $game_status"
echo "screen: $(python3 "$work/check.py" "$work/screen.rgb" 2>&1)"
show_game_errors
[ "$shown" = 0 ] || {
    echo "FAIL: the title is not on the screen"
    exit 1
}
ended_cleanly || exit 1
echo "PASS"
