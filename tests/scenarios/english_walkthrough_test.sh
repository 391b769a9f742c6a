#!/bin/bash
# The walkthrough in English reaches the same game records, frame by frame, as in
# Japanese; only the texts differ. The found walk compares the draws as well.
# Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
dir="$2/tests/walkthrough"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for walk in castle found; do
    frames=$(awk '!/^#/ && NF { if ($2 > last) last = $2 } END { print last + 30 }' "$dir/$walk.keys")
    draws=()
    expected="Steer Kobbel through the castle and make mischief."
    if [ "$walk" = found ]; then
        draws=(--draws)
        expected="Yikes! I've been spotted!"
    fi
    for language in ja en; do
        "$1/kobbel-trace" --content "$2/content" --input "$dir/$walk.keys" --frames "$frames" \
            "${draws[@]}" --language "$language" > "$work/$walk.$language.jsonl"
    done
    /usr/bin/python3 "$dir/compare_languages.py" "$work/$walk.ja.jsonl" "$work/$walk.en.jsonl" \
        "$expected" || status=1
done
exit $status
