#!/usr/bin/env bash
# The real game's keys under Xvfb, as X delivers them: a tap pressed and let go between
# two frames (as `xdotool key` sends it) still turns a page, and a recording holds it;
# a replay that ends says so once and hands over to the keyboard, which then moves
# Kobbel. What the game did is read back from its recording through the trace tool.
# Exit 77 means skipped: a tool is missing.
# Usage: live_keys_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/support/game_window.sh"
need_tools Xvfb xdotool openbox python3
work=$harness_work
failed=0

# Scene, message step and Kobbel's column in the last frame of a key script, or, while the
# game is still writing it, one frame after its last whole rule.
state_of() {
    python3 - "$build/kobbel-trace" "$source/content" "$1" <<'PY'
import json, re, subprocess, sys
trace, content, script = sys.argv[1:]
text = open(script).read()
text = text[:text.rfind("\n") + 1]  # a line still being written waits for the next look
closed = re.search(r"^# (\d+) frames$", text, re.M)
ends = [int(line.split()[1]) for line in text.splitlines() if line[:1].isdigit()]
frames = int(closed.group(1)) if closed else max(ends, default=-1) + 2
if frames <= 0:
    print("none")
    sys.exit()
last = subprocess.run([trace, "--content", content, "--frames", str(frames), "--input", "-"],
                      input=text, capture_output=True, text=True, check=True).stdout.splitlines()[-1]
d = json.loads(last)
print(d["scene"], d["message"]["step"], d["player"]["column"])
PY
}
# A tap is a rule of its own: one frame when X delivers it between two frames, as it
# nearly always does; a busy machine may let a frame pass between its press and release.
taps_recorded() { grep -cE '^[0-9]+ [0-9]+ z$' taps.keys; }
recorded_at_least() { [ "$(taps_recorded)" -ge "$1" ]; }

start_display 800x600 openbox
cd "$work" || exit 1

# Taps, each sent once the game has recorded the one before, until five pages have turned:
# the first leaves the title. A tap may fall while a page is still opening, where it turns
# nothing, so the pages are counted, not the taps; every tap must be recorded (a tap lost
# between two frames never is).
start_game "$build/kobbel" --content "$source/content" --record taps.keys || exit 1
xdotool windowactivate --sync "$(game_window)"
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(game_window)" ]; }
harness_wait has_focus
sent=0
until [ "$(state_of taps.keys)" = "2 5 3" ] || [ $sent -ge 20 ]; do
    xdotool key z
    sent=$((sent + 1))
    harness_wait recorded_at_least $sent || break
done
end_game
taps=$(taps_recorded)
echo "$taps taps recorded, $(grep -cE '^([0-9]+) \1 z$' taps.keys) of them in one frame"
state=$(state_of taps.keys)
if [ "$game_status" != "exit 0" ] || [ "$taps" != "$sent" ] || [ "$state" != "2 5 3" ]; then
    echo "FAIL: $game_status; $taps of $sent taps recorded; scene, page, column: $state"
    cat taps.keys "$work/stderr"
    failed=1
fi

# The replay leaves the title and turns the pages until the window closes (frame 147);
# the keyboard holds Right from then on, until Kobbel has moved.
{
    echo "5 5 z"
    for frame in $(seq 40 15 130); do echo "$frame $frame z"; done
} >pages.keys
: >"$work/stderr"
start_game "$build/kobbel" --content "$source/content" --replay pages.keys \
    --record after.keys || exit 1
xdotool windowactivate --sync "$(game_window)"
harness_wait grep -q "over at frame" "$work/stderr"
xdotool keydown Right
moved() { [ "$(state_of after.keys | cut -d' ' -f3)" -gt 3 ] 2>/dev/null; }
harness_patience=60 harness_wait moved
xdotool keyup Right
end_game
state=$(state_of after.keys)
said="kobbel: replay $work/pages.keys over at frame 131; the keyboard and pads take over"
if [ "$game_status" != "exit 0" ] || [ "$(cat "$work/stderr")" != "$said" ] ||
    [ "${state% *}" != "2 7" ] || [ "${state##* }" -le 3 ]; then
    echo "FAIL: $game_status; scene, page, column: $state; stderr:"
    cat "$work/stderr"
    failed=1
fi

[ $failed = 0 ] && echo "PASS: every tap counted; the keyboard took over from the replay"
exit $failed
