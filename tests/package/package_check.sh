#!/usr/bin/env bash
# The Debian package: built with `dpkg-buildpackage -us -uc -b` from a copy of the tracked
# files, lintian without errors or warnings (every other tag it names is printed), then
# unpacked with `dpkg-deb -x`: the menu entry and the AppStream metadata validate, both man
# pages render without a warning, and the menu entry's command line, run as written from an
# unrelated folder, shows the title in a window of the menu entry's class.
# Prints the package's installed size and file list; keeps the screenshot in OUT_DIR.
# Usage: package_check.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
mkdir -p "$2" && out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
copy=$work/kobbel-$version
mkdir "$copy"
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    # One tar reads the whole list: xargs would split a long one into several archives,
    # and the reading tar stops at the end of the first.
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        tar -c -C "$source" --null -T - | tar -x -C "$copy"
else
    tar -c -C "$source" --exclude='./build*' --exclude=./obj-\* . | tar -x -C "$copy"
fi
(cd "$copy" && dpkg-buildpackage -us -uc -b -j"$(nproc)" >"$out/package-build.log" 2>&1) || {
    tail -n 40 "$out/package-build.log"
    echo "FAIL: dpkg-buildpackage"
    exit 1
}
deb=$work/kobbel_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb

# Errors and warnings fail; info, pedantic and experimental tags are shown.
status=0
lintian --fail-on error,warning -I -E --pedantic "$work"/kobbel_"$version"_*.changes \
    >"$out/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$out/lintian.log" || true
[ $status -eq 0 ] || { echo "FAIL: lintian"; exit 1; }
echo "lintian: $(grep -c '^[EWIPX]:' "$out/lintian.log" || true) tags"

tree=$work/tree
dpkg-deb -x "$deb" "$tree"
echo "installed size: $(dpkg-deb -f "$deb" Installed-Size) KiB"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print "  " $3 "  " $6}'

desktop=$(ls "$tree"/usr/share/applications/*.desktop)
id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop"
appstream=$(appstreamcli validate --pedantic --no-net "$tree/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
    { echo "$appstream"; echo "FAIL: appstreamcli validate"; exit 1; }
if grep -q '^[EWIP]:' <<<"$appstream"; then echo "$appstream"; echo "FAIL: appstreamcli"; exit 1; fi
for page in "$tree"/usr/share/man/man*/*; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$warnings"; echo "FAIL: man -l $page warns"; exit 1; }
done

mkdir "$work/elsewhere"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
PATH="$tree/usr/games:$tree/usr/bin:$PATH" "$source/tests/support/title_shows.sh" \
    "$work/elsewhere" "$tree/usr/share/kobbel/Image/title.png" "$out/packaged_title.png" \
    "$exec_line" "$id" || { echo "FAIL: the packaged game run as '$exec_line'"; exit 1; }
echo "PASS"
