#!/usr/bin/env bash
# kobbel.exe from the release zip, in Wine under Xvfb, started as a double-click starts it:
# unpacked by a standard reader into a folder named ゲーム フォルダ under a Japanese user
# folder, no argument, that folder the working folder, a returning player's settings in a
# settings folder whose path holds Japanese characters. It opens its window, and its title
# and its first page of play (Z sent with xdotool) look as the Linux game's window does,
# pixel for pixel; closing the window (Alt+F4 through openbox) saves the settings. Exit 77
# means skipped.
# Usage: windows_window_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/windows/wine.sh"
need_windows_build kobbel.exe
. "$source/tests/windows/unpack_zip.sh"
[ -n "$release_zip" ] || { echo "skipped: no release zip in $windows_build"; exit 77; }
harness_patience=90 # Wine starts slowly on a busy machine
. "$source/tests/support/game_window.sh"
need_tools Xvfb xdotool openbox ffmpeg python3
work=$harness_work
failed=0

# The user's application data under a Japanese name, as for a Japanese user name.
user_folder='C:\users\プレイヤー'
"$wine_loader" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v AppData /t REG_EXPAND_SZ /d "$user_folder\\AppData\\Roaming" /f > /dev/null 2>&1
"$wine_loader" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
    /v AppData /t REG_SZ /d "$user_folder\\AppData\\Roaming" /f > /dev/null 2>&1
/usr/lib/wine/wineserver --wait
settings="$WINEPREFIX/drive_c/users/プレイヤー/AppData/Roaming/kobbel/settings.ini"
rm -f "$settings"
mkdir -p "$(dirname "$settings")"
# A window of the Linux game's size, in Japanese, silent: what the Linux run is told below.
printf 'fullscreen = false\r\nwindow_size = 640x480\r\nmusic_volume = 0\r\nlanguage = ja\r\n' > "$settings"
unpack_release Downloads || { echo "FAIL: the zip did not unpack"; exit 1; }

# The game's window alone, as raw RGB, once it has held still for two grabs.
grab_still() {
    local last=
    for _ in $(seq 1 60); do
        grab_picture --window "$work/grab.rgb" 2> /dev/null || { sleep 0.5; continue; }
        local now
        now=$(md5sum < "$work/grab.rgb")
        if [ "$now" = "$last" ]; then
            cp "$work/grab.rgb" "$1"
            return 0
        fi
        last=$now
        sleep 0.5
    done
    return 1
}

# Title and first page of one program: PICTURE-PREFIX COMMAND...
pictures_of() {
    local prefix=$1
    shift
    start_game "$@" || return 1
    sleep 2
    grab_still "$work/$prefix-title.rgb" || echo "$prefix: the title never held still"
    xdotool windowactivate --sync "$(game_window)" > /dev/null 2>&1
    xdotool key z
    sleep 2
    grab_still "$work/$prefix-play.rgb" || echo "$prefix: the first page never held still"
}

start_display 800x600 openbox
cd "$work" || exit 1

# Windows has no fontconfig: kobbel.exe draws every text in the message font beside it.
# The Linux game is shown only that font too, so that both draw the same faces; both
# get the same language, since Wine's interface language need not be the desktop's.
mkdir -p "$work/fontconfig"
cat > "$work/fontconfig/fonts.conf" << CONF
<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts/truetype/motoya-l-maruberi</dir><cachedir>$work/fontconfig</cachedir></fontconfig>
CONF
FONTCONFIG_FILE=$work/fontconfig/fonts.conf pictures_of linux "$build/kobbel" --content "$source/content" \
    --mute --window --language ja
end_game
cd "$game_folder" || exit 1
pictures_of windows "$wine_loader" kobbel.exe || { show_game_errors; exit 1; }
# F11 goes fullscreen, which is saved at once into the Japanese settings folder; closing
# the window as a player does then ends the game cleanly.
xdotool windowactivate --sync "$(game_window)" > /dev/null 2>&1
xdotool key F11
patience=$((SECONDS + 30))
until grep -q '^fullscreen = true' "$settings" || [ $SECONDS -ge $patience ]; do sleep 0.2; done
xdotool windowactivate --sync "$(game_window)" > /dev/null 2>&1
xdotool key alt+F4
patience=$((SECONDS + 30))
while kill -0 "$game_pid" 2> /dev/null && [ $SECONDS -lt $patience ]; do sleep 0.2; done
if kill -0 "$game_pid" 2> /dev/null; then
    echo "FAIL: kobbel.exe still runs 30 s after its window was closed"
    failed=1
    end_game
else
    wait "$game_pid"
    echo "closed: exit $?"
    game_pid=
fi

# KOBBEL_WINDOWS_SHOTS=DIR keeps the four pictures there as PNG.
if [ -n "${KOBBEL_WINDOWS_SHOTS:-}" ]; then
    mkdir -p "$KOBBEL_WINDOWS_SHOTS"
    for raw in "$work"/linux-*.rgb "$work"/windows-*.rgb; do
        [ -s "$raw" ] && ffmpeg -loglevel error -y -f rawvideo -pixel_format rgb24 -video_size 640x480 \
            -i "$raw" "$KOBBEL_WINDOWS_SHOTS/$(basename "$raw" .rgb).png"
    done
fi
for picture in title play; do
    if [ ! -s "$work/linux-$picture.rgb" ] || [ ! -s "$work/windows-$picture.rgb" ]; then
        echo "FAIL: no $picture picture"
        failed=1
    elif cmp -s "$work/linux-$picture.rgb" "$work/windows-$picture.rgb"; then
        echo "$picture: the same $(wc -c < "$work/windows-$picture.rgb") bytes"
    else
        echo "FAIL: kobbel.exe's $picture differs from the Linux window's"
        python3 - "$work/linux-$picture.rgb" "$work/windows-$picture.rgb" << 'EOF'
import sys
a, b = (open(f, "rb").read() for f in sys.argv[1:])
print(f"  sizes {len(a)} and {len(b)} bytes;",
      sum(1 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3]), "pixels differ")
EOF
        failed=1
    fi
done
if grep -q '^fullscreen = true' "$settings"; then
    echo "settings saved under $user_folder: fullscreen = true"
else
    echo "FAIL: no settings in $settings"
    failed=1
fi
[ $failed = 0 ] || { show_game_errors; exit 1; }
echo "PASS"
