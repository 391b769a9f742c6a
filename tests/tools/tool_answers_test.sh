#!/usr/bin/env bash
# The level tools answer as command-line tools do: --help (the usage on stdout) and
# --version, status 0; a bad command line: a line and the usage on stderr, nothing on
# stdout, status 2.
# Usage: tool_answers_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
for tool in kobbel-lint kobbel-tiled kobbel-map; do
    [ -x "$build/$tool" ] || { echo "skipped: $tool is not built"; exit 77; }
    # ARGS | status | first line of stdout (a pattern; "" for none) | first line of stderr
    while IFS='|' read -r args status out err; do
        # shellcheck disable=SC2086  # the table's arguments are words
        "$build/$tool" $args >stdout 2>stderr
        got=$?
        if [ "$got" != "$status" ] || [[ "$(head -n 1 stdout)" != $out ]] ||
            [ "$(head -n 1 stderr)" != "${err//TOOL/$tool}" ]; then
            echo "FAIL: $tool $args: status $got; stdout: $(head -n 1 stdout); stderr: $(head -n 1 stderr)"
            failed=1
        fi
    done <<TABLE
--help|0|Usage: $tool *|
-h|0|Usage: $tool *|
--version|0|$tool [0-9]*|
|2||TOOL: $(case $tool in kobbel-lint) echo "expected one content folder" ;; kobbel-tiled) echo "expected export or import" ;; *) echo "bad command line" ;; esac)
--bogus x y z|2||TOOL: $(case $tool in kobbel-lint) echo "expected one content folder" ;; *) echo "bad command line" ;; esac)
TABLE
done
[ $failed = 0 ] && echo PASS
exit $failed
