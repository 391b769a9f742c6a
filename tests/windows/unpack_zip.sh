# shellcheck shell=bash
# Sourced by the Windows tests that start the game as a player does: the release zip
# unpacked by a reader that follows the zip format (Python's zipfile, which reads a name
# without the UTF-8 flag as code page 437, as Explorer and 7-Zip do) into a folder with a
# Japanese name and a space, inside a user folder named in Japanese.
#   release_zip             the zip scripts/windows.sh packed (empty when there is none)
#   unpack_release FOLDER   unpacks it into $WINEPREFIX/drive_c/users/プレイヤー/FOLDER/ゲーム フォルダ
#                           and sets game_folder to the unpacked game's own folder
release_zip=$(find "$windows_build" -maxdepth 1 -name 'kobbel-*-windows-x64.zip' | head -n 1)

unpack_release() {
    local parent="$WINEPREFIX/drive_c/users/プレイヤー/$1/ゲーム フォルダ"
    rm -rf "$parent" && mkdir -p "$parent"
    python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
        "$release_zip" "$parent" || return 1
    game_folder=$(find "$parent" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -f "$game_folder/kobbel.exe" ]
}
