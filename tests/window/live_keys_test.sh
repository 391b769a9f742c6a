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

# The last frame's scene, message step and Kobbel's column in the trace of a key script.
final_state() {
    local frames
    frames=$(sed -n 's/^# \([0-9]*\) frames$/\1/p' "$1")
    "$build/kobbel-trace" --content "$source/content" --input "$1" --frames "$frames" |
        tail -n 1 | python3 -c 'import json, sys
d = json.loads(sys.stdin.read())
print(d["scene"], d["message"]["step"], d["player"]["column"])'
}

start_display 800x600 openbox
cd "$work" || exit 1

# Six taps: the first leaves the title, each other one turns a page (the first page is
# up about a second after the title).
start_game "$build/kobbel" --content "$source/content" --record taps.keys || exit 1
xdotool windowactivate --sync "$(game_window)"
sleep 1
xdotool key z
sleep 1.5
for _ in 1 2 3 4 5; do
    xdotool key z
    sleep 0.5
done
end_game
taps=$(grep -cE '^([0-9]+) \1 z$' taps.keys)
state=$(final_state taps.keys)
if [ "$game_status" != "exit 0" ] || [ "$taps" != 6 ] || [ "$state" != "2 5 3" ]; then
    echo "FAIL: $game_status; $taps of 6 taps recorded; scene, page, column: $state"
    cat taps.keys "$work/stderr"
    failed=1
fi

# The replay leaves the title and turns the pages until the window closes (frame 147);
# the keyboard holds Right from then on.
{
    echo "5 5 z"
    for frame in $(seq 40 15 130); do echo "$frame $frame z"; done
} >pages.keys
: >"$work/stderr"
start_game "$build/kobbel" --content "$source/content" --replay pages.keys \
    --record after.keys || exit 1
xdotool windowactivate --sync "$(game_window)"
harness_wait grep -q "over at frame" "$work/stderr"
sleep 1
xdotool keydown Right
sleep 1
xdotool keyup Right
sleep 0.3
end_game
state=$(final_state after.keys)
said="kobbel: replay $work/pages.keys over at frame 131; the keyboard and pads take over"
if [ "$game_status" != "exit 0" ] || [ "$(cat "$work/stderr")" != "$said" ] ||
    [ "${state% *}" != "2 7" ] || [ "${state##* }" -le 3 ]; then
    echo "FAIL: $game_status; scene, page, column: $state; stderr:"
    cat "$work/stderr"
    failed=1
fi

[ $failed = 0 ] && echo "PASS: every tap counted; the keyboard took over from the replay"
exit $failed
