#!/usr/bin/env bash
# Runs one fuzzer of a fuzz build, starting from its committed corpus and the seeds from
# the content folder; what it finds goes to BUILD_DIR/corpus/TARGET, not into the tree.
# usage: tools/fuzz/run.sh BUILD_DIR TARGET SECONDS [extra libFuzzer flags]
set -euo pipefail
build=$(cd "$1" && pwd) target=$2 seconds=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/targets.sh"
source "$here/../../scripts/sanitizer_env.sh"
[ -d "$build/seeds" ] || "$build/tools/fuzz/fuzz_seeds" "$build/seeds"
mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
corpora=("$build/corpus/$target")
[ ! -d "$here/corpus/$target" ] || corpora+=("$here/corpus/$target")
[ ! -d "$build/seeds/$target" ] || corpora+=("$build/seeds/$target")
# Paths are absolute: the game moves into its content folder. An input that leaks is a
# finding, as one that crashes; an input that runs 30 s is a hang.
"$build/tools/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
  -timeout=30 $(target_flags "$target") \
  -artifact_prefix="$build/artifacts/$target/" "$@" "${corpora[@]}"
