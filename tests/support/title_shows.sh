#!/usr/bin/env bash
# Runs a command line as a desktop launcher would, from a given working folder, under its
# own Xvfb with SDL's dummy audio; waits until the game's title picture with "PUSH_Z" on
# it fills the window, keeps that screenshot, and asks the game to quit. The game's
# settings stay in a folder of the run's own.
# Exit 0 when the title showed, the window's class was WINDOW_CLASS (when given) and the
# game then ended with status 0.
# Usage: title_shows.sh WORKING_FOLDER TITLE_PNG SCREENSHOT_PNG COMMAND_LINE [WINDOW_CLASS]
set -u
folder=$1 title=$2 screenshot=$3 command_line=$4 window_class=${5:-}
. "$(dirname "$0")/game_window.sh"
work=$harness_work

# The window is the title picture (found wherever the window lies on the screen), and
# "PUSH_Z" stands dark on its cream plate at (200, 200).
cat >"$work/check.py" <<'CHECK'
import sys
import numpy as np
from PIL import Image
screen = np.asarray(Image.open(sys.argv[2]).convert("RGB")).astype(int)
title = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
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

start_display 800x600
cd "$folder" || exit 1
start_game sh -c "exec $command_line"
started=$?
shown=1
if [ "$started" = 0 ]; then
    grab_until "$work/screen.png" /usr/bin/python3 "$work/check.py" "$title" >/dev/null
    shown=$?
    [ -n "$window_class" ] && xdotool search --class "^$window_class\$" >"$work/windows" 2>/dev/null
    end_game
fi
echo "run: ${game_status:-no window}"
[ -f "$work/screen.png" ] && {
    echo "screen: $(/usr/bin/python3 "$work/check.py" "$title" "$work/screen.png" 2>&1)"
    cp "$work/screen.png" "$screenshot"
}
show_game_errors
[ "$shown" = 0 ] || {
    echo "FAIL: the title is not on the screen"
    exit 1
}
if [ -n "$window_class" ] && [ ! -s "$work/windows" ]; then
    echo "FAIL: no window of class $window_class"
    exit 1
fi
ended_cleanly || exit 1
