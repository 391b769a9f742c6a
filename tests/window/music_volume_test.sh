#!/usr/bin/env bash
# The music volume, heard: the real game at the title for 3 s with SDL's disk sound device
# (what it mixes goes to a file) and no display. Full volume plays the title music;
# volume 50 plays it at half the amplitude; volume 0 and --mute play silence.
# Usage: music_volume_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# listen NAME VOLUME [OPTION]: the loudest sample the game mixed in 3 s.
listen() {
    mkdir -p "$work/$1/kobbel"
    [ -n "$2" ] && printf 'music_volume = %s\n' "$2" >"$work/$1/kobbel/settings.ini"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" \
        XDG_CONFIG_HOME="$work/$1" timeout -s TERM 3 "$build/kobbel" --content "$source/content" \
        "${@:3}" 2>"$work/$1.err"
    python3 -c 'import sys, array
samples = array.array("h", open(sys.argv[1], "rb").read())
print(max((abs(s) for s in samples), default=-1), len(samples))' "$work/$1.raw"
}

read -r full full_count < <(listen full "")
read -r half half_count < <(listen half 50)
read -r zero zero_count < <(listen zero 0)
read -r mute mute_count < <(listen mute "" --mute)
echo "loudest sample: full $full, volume 50 $half, volume 0 $zero, --mute $mute"
echo "samples mixed: $full_count, $half_count, $zero_count, $mute_count"
failed=0
for count in "$full_count" "$half_count" "$zero_count" "$mute_count"; do
    [ "$count" -gt 44100 ] || { echo "FAIL: less than half a second was mixed"; failed=1; }
done
[ "$full" -gt 1000 ] || { echo "FAIL: no music at full volume"; failed=1; }
# Half the volume, half the amplitude (the mixer scales in whole steps of 1/128).
python3 -c "import sys; sys.exit(not 0.45 <= $half / $full <= 0.55)" ||
    { echo "FAIL: volume 50 is not half as loud"; failed=1; }
[ "$zero" = 0 ] || { echo "FAIL: volume 0 is not silent"; failed=1; }
[ "$mute" = 0 ] || { echo "FAIL: --mute is not silent"; failed=1; }
[ "$failed" = 0 ] && echo PASS
exit "$failed"
