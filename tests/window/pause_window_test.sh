#!/usr/bin/env bash
# The pause on the real game under Xvfb with a window manager (openbox).
# At the title, P opens the options screen over the title, dimmed; Down, Left lowers the
# music volume and Down, Enter switches to fullscreen, each in the settings file at once;
# Esc resumes. Then a walkthrough replayed with --replay and recorded with --record: P
# freezes the picture and the record; another window taking the focus pauses the game,
# which stays paused when it comes back until a key resumes it; and the recorded session
# gives in kobbel-trace the very frames the walkthrough gives. Exit 77: a tool is missing.
# Usage: pause_window_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/support/game_window.sh"
need_tools Xvfb openbox xdotool xprop xmessage ffmpeg python3
work=$harness_work
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# settled FILE: the title is up once two grabs in a row agree and have many colours.
cat >"$work/check.py" <<'EOF_CHECK'
import os, shutil, sys
import numpy as np
what, grab = sys.argv[1], sys.argv[2]
data = open(grab, "rb").read()
if what == "settled":
    previous = grab + ".previous"
    settled = (os.path.exists(previous) and open(previous, "rb").read() == data
               and len({data[i:i + 3] for i in range(0, len(data), 3)}) >= 100)
    shutil.copyfile(grab, previous)
    sys.exit(0 if settled else 1)
# The options screen's panel is one colour over most of its 540 x 432 pixels.
pixels = np.frombuffer(data, np.uint8).reshape(-1, 3)
panel = int((np.abs(pixels.astype(int) - (18, 18, 36)).max(axis=1) == 0).sum())
shown = panel > 100000
sys.exit(0 if shown == (what == "shown") else 1)
EOF_CHECK
shown() { /usr/bin/python3 "$work/check.py" shown "$1"; }
gone() { /usr/bin/python3 "$work/check.py" gone "$1"; }
press() {
    xdotool windowactivate --sync "$(game_window)" >/dev/null 2>&1
    xdotool key --delay 150 "$@"
}
size() { xdotool getwindowgeometry "$(game_window)" | awk '/Geometry/ { print $2 }'; }
settings=$work/config/kobbel/settings.ini
saved() { grep -q '^music_volume = 90$' "$settings" && grep -q '^fullscreen = true$' "$settings"; }

start_display 800x600 openbox

# The options screen at the title, and its changes saved.
start_game "$build/kobbel" --content "$source/content"
grab_until --window "$work/title.rgb" /usr/bin/python3 "$work/check.py" settled ||
    fail "the title did not settle"
press p
grab_until --window "$work/paused.rgb" shown || fail "P did not open the options screen"
# Left of the panel and above it lies the title, dimmed to 105/255 of itself.
/usr/bin/python3 - "$work/title.rgb" "$work/paused.rgb" <<'EOF_DIM' || fail "the title is not under the screen"
import sys
import numpy as np
title, paused = (np.frombuffer(open(f, "rb").read(), np.uint8).reshape(480, 640, 3).astype(int)
                 for f in sys.argv[1:])
margins = [(slice(0, 480), slice(0, 44)), (slice(0, 18), slice(0, 640)),
           (slice(0, 480), slice(596, 640))]
worst = max(int(np.abs(paused[m] - title[m] * 105 / 255).max()) for m in margins)
print(f"under the screen: the title dimmed, within {worst} of each 0..255 value")
sys.exit(0 if worst <= 3 else 1)
EOF_DIM
windowed=$(size)
press Down Left Down Return
harness_wait saved || fail "the settings file does not hold the changes: $(grep -v '^#' "$settings")"
harness_wait test "$(size)" = 800x600 || fail "Fullscreen from the screen left the window $(size)"
echo "window $windowed, after the screen's Fullscreen $(size)"
press Escape
grab_until "$work/resumed.rgb" gone || fail "Esc did not close the options screen"
end_game
[ "$game_status" = "exit 0" ] || fail "the game ended with $game_status"
grep -v '^#' "$settings" | grep .

# In play: the walkthrough replayed and recorded, paused twice on the way.
rm -f "$settings"
cd "$work" || exit 1
start_game "$build/kobbel" --content "$source/content" \
    --replay "$source/tests/walkthrough/castle.keys" --record recorded.keys
harness_wait grep -q '^21 21 z$' recorded.keys || fail "the walkthrough did not start"
press p
grab_until "$work/frozen1.rgb" shown || fail "P did not pause the play"
recorded=$(wc -c <recorded.keys)
sleep 1
grab_picture "$work/frozen2.rgb"
cmp -s "$work/frozen1.rgb" "$work/frozen2.rgb" || fail "the picture moved while paused"
[ "$(wc -c <recorded.keys)" = "$recorded" ] || fail "frames were recorded while paused"
press Escape
grab_until "$work/playing.rgb" gone || fail "Esc did not resume the play"

xmessage -geometry +0+0 "another window" &
other=$!
grab_until "$work/background.rgb" shown || fail "losing the focus did not pause the game"
xdotool windowactivate --sync "$(game_window)" >/dev/null 2>&1
sleep 0.5
grab_picture "$work/back.rgb"
shown "$work/back.rgb" || fail "back in front, the game did not wait for a key"
press Escape
grab_until "$work/again.rgb" gone || fail "a key did not resume the game after the focus came back"
kill "$other"

harness_wait grep -q '^3[0-9][0-9] ' recorded.keys || fail "the walkthrough did not go on"
end_game
[ "$game_status" = "exit 0" ] || fail "the game ended with $game_status"
frames=$(sed -n 's/^# \([0-9]*\) frames$/\1/p' recorded.keys)
for script in "$source/tests/walkthrough/castle.keys" recorded.keys; do
    "$build/kobbel-trace" --content "$source/content" --input "$script" --frames "${frames:-0}" \
        --draws | md5sum
done >traces
[ -n "$frames" ] && [ "$(sort -u traces | wc -l)" = 1 ] ||
    fail "the recorded session's ${frames:-no} frames differ from the walkthrough's"
if [ -s "$harness_work/stderr" ]; then
    echo "game's standard error:"
    cat "$harness_work/stderr"
fi
[ $failed = 0 ] && echo "PASS: paused at the title and twice in $frames frames of play"
exit $failed
