#!/usr/bin/env bash
# Measures under Xvfb with SDL's dummy audio, from the content folder:
#  - the game at the title and the floor program (bare SDL2: clear, fill, present 30
#    times a second): CPU over the same 10 s of steady running (after 2 s of start-up)
#    and peak memory, each run alone;
#  - the game's own main loop for exactly 300 frames (should take 10.0 s), with
#    /usr/bin/time for its wall time, CPU time and peak memory.
# Needs xvfb-run and GNU time (Debian packages xvfb, time).
# Usage: bench/measure.sh [BUILD_DIR] [SOURCE_DIR]
set -eu
build=$(cd "${1:-build}" && pwd)
source=$(cd "${2:-$(dirname "$0")/..}" && pwd)
for tool in xvfb-run /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "measure.sh: $tool is missing" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cat >"$out/inside.sh" <<'INSIDE'
set -u
out=$1 build=$2 source=$3
cd "$source/content"
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)
# CPU seconds (user + system) of a process so far.
cpu() { awk -v t="$ticks" '{ sub(/.*\) /, ""); printf "%.2f", ($12 + $13) / t }' "/proc/$1/stat"; }
# Runs a program, samples its CPU from 2 s to 12 s, then asks it to quit.
steady() {
    name=$1
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    sleep 2
    before=$(cpu "$pid")
    sleep 10
    after=$(cpu "$pid")
    peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" || true
    awk -v n="$name" -v a="$before" -v b="$after" -v p="$peak" 'BEGIN {
        printf "%-30s CPU %5.2f s in 10 s (%4.1f%% of a core)  peak RSS %6.1f MB\n", n, b - a, 10 * (b - a), p / 1024 }'
}
steady "game at the title" "$build/kobbel" >"$out/steady"
steady "floor" "$build/bench/kobbel-floor" 600 >>"$out/steady"
/usr/bin/time -v -o "$out/frames.time" "$build/bench/kobbel-frames" 300 >"$out/frames.out" 2>&1
INSIDE
xvfb-run -a -s "-screen 0 800x600x24" bash "$out/inside.sh" "$out" "$build" "$source"

cat "$out/steady"
awk -F': ' '
    /User time/ {user = $2} /System time/ {sys = $2}
    /Elapsed \(wall clock\)/ {n = split($2, p, ":"); wall = (n == 3) ? p[1] * 3600 + p[2] * 60 + p[3] : p[1] * 60 + p[2]}
    /Maximum resident/ {rss = $2}
    END {printf "%-30s wall %6.2f s  CPU %5.2f s  peak RSS %6.1f MB (start-up included)\n",
         "game, 300 main-loop passes", wall, user + sys, rss / 1024}' "$out/frames.time"
cat "$out/frames.out"
uptime
