#!/usr/bin/env bash
# --record and --replay on the real game: a key script replayed in the window and
# recorded at the same time gives, in the trace tool, the very frames the script gives;
# a key script that does not parse is one line on stderr naming the file and the line,
# and status 2 before any window opens. SDL's off-screen video and dummy audio.
# Usage: record_replay_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
export XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy

printf '0 3 z\n4 2 up\n' >"$work/bad.keys"
env -u DISPLAY SDL_VIDEODRIVER=none "$build/kobbel" --content "$source/content" \
    --replay "$work/bad.keys" >"$work/out" 2>"$work/err"
status=$?
if [ $status != 2 ] || [ "$(wc -l <"$work/err")" != 1 ] ||
    ! grep -q "bad.keys: key script line 2: FROM is after TO" "$work/err"; then
    echo "FAIL: a bad key script gave status $status and: $(cat "$work/err")"
    failed=1
fi

# Named from the folder the game starts in, not from its content folder.
cd "$work" && cat >play.keys <<'KEYS'
# the title, then a few steps
1 1 z
5 20 right
25 30 down
34 34 z
40 40 esc
KEYS
SDL_VIDEODRIVER=offscreen "$build/kobbel" --content "$source/content" \
    --replay play.keys --record recorded.keys 2>"$work/err" &
pid=$!
# The rule of frame 40 is on disk once frame 60 has run.
for _ in $(seq 600); do
    grep -q '^40 40 esc$' "$work/recorded.keys" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -TERM $pid 2>/dev/null
wait $pid
status=$?
frames=$(sed -n 's/^# \([0-9]*\) frames$/\1/p' "$work/recorded.keys")
if [ $status != 0 ] || [ -z "$frames" ] || [ "$frames" -lt 60 ]; then
    echo "FAIL: status $status, ${frames:-no} frames recorded"
    cat "$work/err" "$work/recorded.keys"
    exit 1
fi
for script in play recorded; do
    "$build/kobbel-trace" --content "$source/content" --input "$work/$script.keys" \
        --frames "$frames" --draws >"$work/$script.trace" || failed=1
done
if ! cmp -s "$work/play.trace" "$work/recorded.trace"; then
    echo "FAIL: the recorded script's trace differs from the replayed one's"
    diff <(cat "$work/play.keys") "$work/recorded.keys"
    failed=1
fi
[ $failed = 0 ] && echo "PASS: $frames frames recorded and traced alike"
exit $failed
