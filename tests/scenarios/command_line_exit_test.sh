#!/usr/bin/env bash
# The real game's answers to its command line, with no display at all (so a window
# would fail): --help and --version on stdout with status 0; a bad option, a bad value
# or a folder without game content: one line on stderr (the usage after it for a bad
# option), nothing on stdout, status 2.
# Usage: command_line_exit_test.sh BUILD_DIR SOURCE_DIR
set -u
game=$1/kobbel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect STATUS STDOUT_PATTERN STDERR_FIRST_LINE ARGS... (pattern "-": nothing on stdout)
expect() {
    local status=$1 out=$2 err=$3
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none XDG_CONFIG_HOME="$work/config" \
        "$game" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$out" = - ] && [ -s "$work/out" ]; then got="$got, something on stdout"; fi
    if [ "$out" != - ] && ! grep -q -- "$out" "$work/out"; then got="$got, stdout unlike $out"; fi
    if [ "$got" != "$status" ] ||
        [ "$(head -n 1 "$work/err")" != "$err" ]; then
        echo "FAIL: kobbel $* -> status $got"
        echo "  stdout: $(head -n 2 "$work/out")"
        echo "  stderr: $(head -n 2 "$work/err")"
        failed=1
    fi
    [ -e "$work/config" ] && { echo "FAIL: kobbel $* wrote settings"; failed=1; }
}

expect 0 '^Usage: kobbel \[OPTION\]\.\.\.' '' --help
expect 0 '^kobbel [0-9]' '' --version
expect 2 - "kobbel: unknown option '--bogus'" --bogus
expect 2 - "kobbel: invalid value 'big' for --scale (integer|smooth)" --scale big
expect 2 - "kobbel: invalid value 'fr' for --language (ja|en)" --language fr
expect 2 - "kobbel: $work holds no game content (it needs both Image/ and マップ/); give --content FOLDER" --content "$work"
# A bad option shows the usage on stderr.
"$game" --bogus 2>&1 >/dev/null | grep -q '^Usage: kobbel' || { echo "FAIL: no usage"; failed=1; }

[ "$failed" = 0 ] && echo PASS
exit "$failed"
