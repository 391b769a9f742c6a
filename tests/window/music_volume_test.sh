#!/usr/bin/env bash
# The music volume, heard: the real game at the title with SDL's disk sound device (what
# it mixes goes to a file) and no display, until it has mixed its first two seconds. Full
# volume plays the title music; volume 50 plays it at half the amplitude; volume 0 and
# --mute play silence. The same two seconds are compared in every run.
# Usage: music_volume_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

samples=$((2 * 44100 * 2)) # two seconds of 16-bit stereo at the device's 44.1 kHz
mixed() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge $((2 * samples)) ]; }

# listen NAME VOLUME [OPTION]: the loudest of the first $samples samples the game mixed,
# or -1 when it did not mix them within a minute.
listen() {
    mkdir -p "$work/$1/kobbel"
    [ -n "$2" ] && printf 'music_volume = %s\n' "$2" >"$work/$1/kobbel/settings.ini"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" \
        XDG_CONFIG_HOME="$work/$1" "$build/kobbel" --content "$source/content" \
        "${@:3}" 2>"$work/$1.err" &
    local game=$! deadline=$((SECONDS + 60))
    until mixed "$work/$1.raw" || [ $SECONDS -ge $deadline ] || ! kill -0 "$game" 2>/dev/null; do
        sleep 0.1
    done
    kill -TERM "$game" 2>/dev/null
    wait "$game"
    python3 -c 'import sys, array
samples = array.array("h", open(sys.argv[1], "rb").read(2 * int(sys.argv[2])))
print(max((abs(s) for s in samples), default=-1) if len(samples) == int(sys.argv[2]) else -1)' \
        "$work/$1.raw" "$samples"
}

full=$(listen full "")
half=$(listen half 50)
zero=$(listen zero 0)
mute=$(listen mute "" --mute)
echo "loudest of the first $samples samples: full $full, volume 50 $half, volume 0 $zero, --mute $mute"
failed=0
for loudest in "$full" "$half" "$zero" "$mute"; do
    [ "$loudest" != -1 ] || { echo "FAIL: a run did not mix two seconds within a minute"; failed=1; }
done
[ "$full" -gt 1000 ] || { echo "FAIL: no music at full volume"; failed=1; }
# Half the volume, half the amplitude (the mixer scales in whole steps of 1/128).
python3 -c "import sys; sys.exit(not 0.45 <= $half / $full <= 0.55)" ||
    { echo "FAIL: volume 50 is not half as loud"; failed=1; }
[ "$zero" = 0 ] || { echo "FAIL: volume 0 is not silent"; failed=1; }
[ "$mute" = 0 ] || { echo "FAIL: --mute is not silent"; failed=1; }
[ "$failed" = 0 ] && echo PASS
exit "$failed"
