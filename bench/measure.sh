#!/usr/bin/env bash
# The benchmark table: the game and the bare SDL program (kobbel-floor) measured in the
# same run under a fresh Xvfb, with SDL's dummy sound device (see bench/measure.py).
# Needs xvfb-run and python3 (Debian packages xvfb, xauth, python3).
# Usage: bench/measure.sh [--runs N] [--quick] [--help] [BUILD_DIR | LABEL=BUILD_DIR ...]
set -eu
for tool in xvfb-run python3; do
    command -v "$tool" >/dev/null || { echo "measure.sh: $tool is missing" >&2; exit 1; }
done
# A screen larger than the window, so that larger window sizes can be measured too.
exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$(dirname "$0")/measure.py" "$@"
