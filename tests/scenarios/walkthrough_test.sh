#!/bin/bash
# Plays the castle through the trace tool with the walkthrough's key scripts and checks
# the story each tells: castle.keys plays it through unseen, found.keys is found and
# starts anew. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
dir="$2/tests/walkthrough"
status=0
for walk in castle found; do
    # Thirty frames past the last key, enough for the last message or new game.
    frames=$(awk '!/^#/ && NF { if ($2 > last) last = $2 } END { print last + 30 }' "$dir/$walk.keys")
    "$1/kobbel-trace" --content "$2/content" --input "$dir/$walk.keys" --frames "$frames" \
        | /usr/bin/python3 "$dir/check_trace.py" "$walk" || status=1
done
exit $status
