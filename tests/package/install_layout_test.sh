#!/usr/bin/env bash
# `cmake --install` into a temporary prefix that is then moved elsewhere: the installed
# files are where a desktop looks for them, the menu entry and the AppStream metadata pass
# their validators, both man pages render without a warning, and the menu entry's command
# line, run as written from an unrelated folder, shows the title.
# Exit 77 means skipped: a tool is missing.
# Usage: install_layout_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
for tool in desktop-file-validate appstreamcli man Xvfb ffmpeg xdotool python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
mv "$work/prefix" "$work/moved"
tree=$work/moved
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# The reverse-domain id names the menu entry, and through it everything else.
desktop=$(ls "$tree"/share/applications/*.desktop 2>/dev/null)
[ "$(wc -w <<<"$desktop")" -eq 1 ] || { echo "FAIL: not one menu entry: $desktop"; exit 1; }
id=$(basename "$desktop" .desktop)

expected=(bin/kobbel bin/kobbel-lint share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml share/man/man6/kobbel.6 share/man/man1/kobbel-lint.1
    share/kobbel/Image/title.png share/kobbel/Music/area1.ogg share/kobbel/mobs.csv
    "share/kobbel/マップ/map0.csv")
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$tree/$file" ] || fail "$file is not installed"
done
# The movie player, loaded by the game for the movie, under the library folder.
find "$tree" -path "*/lib*/kobbel/kobbel-movie.so" | grep -q . || fail "kobbel-movie.so is not installed"

desktop-file-validate "$tree/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "StartupWMClass=$id" "$tree/share/applications/$id.desktop" ||
    fail "StartupWMClass is not $id"
appstream=$(appstreamcli validate --pedantic --no-net "$tree/share/metainfo/$id.metainfo.xml" 2>&1)
if [ $? -ne 0 ] || grep -q '^[EWIP]:' <<<"$appstream"; then
    echo "$appstream"
    fail "appstreamcli validate"
fi
for page in man6/kobbel.6 man1/kobbel-lint.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$tree/share/man/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$warnings"; fail "man -l $page warns"; }
done

mkdir "$work/elsewhere"
exec_line=$(sed -n 's/^Exec=//p' "$tree/share/applications/$id.desktop")
PATH="$tree/bin:$PATH" "$source/tests/support/title_shows.sh" "$work/elsewhere" \
    "$tree/share/kobbel/Image/title.png" "$build/installed_title.png" "$exec_line" "$id" ||
    fail "the installed game run as '$exec_line' from $work/elsewhere"
[ $failed -eq 0 ] && echo "PASS"
exit $failed
