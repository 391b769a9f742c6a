#!/usr/bin/env bash
# The music volume, heard: the real game at the title with SDL's disk sound device (what
# it mixes goes to a file) and no display, until it has mixed two seconds of music. Full
# volume plays the title music; volume 50 plays it at half the amplitude, compared over
# the same two seconds from the music's first sound; volume 0 and --mute play silence for
# as long as the full run took to get through its two seconds.
# Usage: music_volume_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

samples=$((2 * 44100 * 2)) # two seconds of 16-bit stereo at the device's 44.1 kHz

# heard FILE SILENCE: when the file holds $samples samples from its first sound, their
# loudest and where they end; when it holds SILENCE samples and no sound, "0 SILENCE".
# Fails while it holds neither.
cat >"$work/heard.py" <<'PY'
import array, sys
path, wanted, silence = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()
samples = array.array("h", data[:len(data) // 2 * 2])
start = next((i for i, s in enumerate(samples) if s != 0), None)
if start is not None and len(samples) - start >= wanted:
    print(max(abs(s) for s in samples[start:start + wanted]), start + wanted)
elif start is None and len(samples) >= silence:
    print(0, silence)
else:
    sys.exit(1)
PY

# listen NAME VOLUME SILENCE [OPTION]: what heard says once the game has mixed enough,
# "-1 -1" when it did not within a minute.
listen() {
    mkdir -p "$work/$1/kobbel"
    [ -n "$2" ] && printf 'music_volume = %s\n' "$2" >"$work/$1/kobbel/settings.ini"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.raw" \
        XDG_CONFIG_HOME="$work/$1" "$build/kobbel" --content "$source/content" \
        "${@:4}" 2>"$work/$1.err" &
    local game=$! deadline=$((SECONDS + 60)) said=
    until said=$(python3 "$work/heard.py" "$work/$1.raw" "$samples" "$3" 2>/dev/null) ||
        [ $SECONDS -ge $deadline ] || ! kill -0 "$game" 2>/dev/null; do
        sleep 0.2
    done
    kill -TERM "$game" 2>/dev/null
    wait "$game"
    echo "${said:-"-1 -1"}"
}

never=1000000000
read -r full heard < <(listen full "" $never)
read -r half _ < <(listen half 50 $never)
read -r zero _ < <(listen zero 0 "$heard")
read -r mute _ < <(listen mute "" "$heard" --mute)
echo "loudest of $samples samples from the first sound: full $full, volume 50 $half," \
    "volume 0 $zero, --mute $mute (silence over the $heard samples full volume needed)"
failed=0
for loudest in "$full" "$half" "$zero" "$mute"; do
    [ "$loudest" != -1 ] || { echo "FAIL: a run did not mix enough within a minute"; failed=1; }
done
[ "$full" -gt 1000 ] || { echo "FAIL: no music at full volume"; failed=1; }
# Half the volume, half the amplitude (the mixer scales in whole steps of 1/128).
python3 -c "import sys; sys.exit(not 0.45 <= $half / $full <= 0.55)" ||
    { echo "FAIL: volume 50 is not half as loud"; failed=1; }
[ "$zero" = 0 ] || { echo "FAIL: volume 0 is not silent"; failed=1; }
[ "$mute" = 0 ] || { echo "FAIL: --mute is not silent"; failed=1; }
[ "$failed" = 0 ] && echo PASS
exit "$failed"
