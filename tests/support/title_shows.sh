#!/usr/bin/env bash
# Runs a command line as a desktop launcher would, from a given working folder, under its
# own Xvfb with SDL's dummy audio; waits until the game's title picture with "PUSH_Z" on
# it fills the window, keeps that screenshot, and asks the game to quit (SIGTERM, which SDL
# turns into the same quit event as closing the window). The game's settings stay in a
# folder of the run's own.
# Exit 0 when the title showed, the window's class was WINDOW_CLASS (when given; needs
# xdotool) and the game then ended with status 0.
# Usage: title_shows.sh WORKING_FOLDER TITLE_PNG SCREENSHOT_PNG COMMAND_LINE [WINDOW_CLASS]
set -u
folder=$1 title=$2 screenshot=$3 command_line=$4 window_class=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
work=$1 folder=$2 title=$3 command_line=$4 window_class=$5
cd "$folder" || exit 1
SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" sh -c "exec $command_line" 2>"$work/stderr" &
pid=$!
sleep 2
for _ in 1 2 3 4 5 6 7 8; do
    ffmpeg -loglevel error -f x11grab -video_size 800x600 -i "$DISPLAY" -frames:v 1 -y "$work/screen.png"
    /usr/bin/python3 "$work/check.py" "$work/screen.png" "$title" >"$work/check" && break
    sleep 1
done
if [ -n "$window_class" ]; then
    xdotool search --class "^$window_class\$" >"$work/windows" 2>/dev/null
fi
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
INSIDE

# The window is the title picture (found wherever the window lies on the screen), and
# "PUSH_Z" stands dark on its cream plate at (200, 200).
cat >"$work/check.py" <<'CHECK'
import sys
import numpy as np
from PIL import Image
screen = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
title = np.asarray(Image.open(sys.argv[2]).convert("RGB")).astype(int)
th, tw = title.shape[:2]
sh, sw = screen.shape[:2]
best = (0.0, 0, 0)
for y in range(sh - th + 1):
    for x in range(sw - tw + 1):
        # a coarse grid first; the full comparison only where that matches
        if np.abs(screen[y:y + th:16, x:x + tw:16] - title[::16, ::16]).max(axis=2).mean() > 4:
            continue
        same = (np.abs(screen[y:y + th, x:x + tw] - title).max(axis=2) <= 4).mean()
        best = max(best, (same, x, y))
same, x, y = best
push_z = screen[y + 198:y + 222, x + 198:x + 270]
dark = int((push_z.max(axis=2) < 80).sum())
print(f"title picture {100 * same:.1f}% the same at ({x}, {y}); {dark} dark pixels where PUSH_Z stands")
sys.exit(0 if same >= 0.95 and dark >= 20 else 1)
CHECK

timeout 120 xvfb-run -a -s "-screen 0 800x600x24" \
    bash "$work/inside.sh" "$work" "$folder" "$title" "$command_line" "$window_class"
echo "run: $(cat "$work/status" 2>/dev/null || echo 'no status')"
echo "screen: $(cat "$work/check" 2>/dev/null || echo 'no check')"
[ -f "$work/screen.png" ] && cp "$work/screen.png" "$screenshot"
if [ -s "$work/stderr" ]; then
    echo "game's standard error:"
    cat "$work/stderr"
fi
/usr/bin/python3 "$work/check.py" "$work/screen.png" "$title" >/dev/null 2>&1 || {
    echo "FAIL: the title is not on the screen"
    exit 1
}
if [ -n "$window_class" ] && [ ! -s "$work/windows" ]; then
    echo "FAIL: no window of class $window_class"
    exit 1
fi
[ "$(cat "$work/status" 2>/dev/null)" = "exit 0" ] || {
    echo "FAIL: the game did not end with status 0"
    exit 1
}
