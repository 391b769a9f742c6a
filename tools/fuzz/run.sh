#!/usr/bin/env bash
# Runs one fuzzer of a fuzz build on its corpus, seeded from the content folder.
# usage: tools/fuzz/run.sh BUILD_DIR TARGET SECONDS [extra libFuzzer flags]
set -euo pipefail
build=$(cd "$1" && pwd) target=$2 seconds=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$build/seeds" ] || "$build/tools/fuzz/fuzz_seeds" "$build/seeds"
mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
# Paths are absolute: the game moves into its content folder. SDL keeps some memory
# to the end, and leaks are not what this hunts; an input that runs 30 s is a hang.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build/tools/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -detect_leaks=0 -timeout=30 -dict="$here/level.dict" -max_len=16384 \
  -artifact_prefix="$build/artifacts/$target/" "$@" \
  "$build/corpus/$target" "$build/seeds/$target"
