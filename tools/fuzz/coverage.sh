#!/usr/bin/env bash
# The fuzzers' coverage map: builds every fuzz target with clang's source-based coverage,
# replays each target's corpus once (the committed corpus and the seeds from the content
# folder), and prints the line and branch coverage of each of our source files, with an
# HTML report beside it.
# usage: tools/fuzz/coverage.sh [--seeds-only] [--corpus DIR] [BUILD_DIR]
#   --seeds-only  replays only the seeds, not the committed corpora
#   --corpus DIR  replays DIR/<target> as well (a long run's corpora, say)
#   BUILD_DIR     defaults to build-coverage in the repository
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tools/fuzz"
seeds_only=0 extra=""
while [ $# -gt 0 ]; do
  case $1 in
    --seeds-only) seeds_only=1; shift ;;
    --corpus) extra=$(cd "$2" && pwd); shift 2 ;;
    *) break ;;
  esac
done
build=${1:-$root/build-coverage}
mkdir -p "$build"
build=$(cd "$build" && pwd)
profdata=$(command -v llvm-profdata-14 || command -v llvm-profdata)
llvm_cov=$(command -v llvm-cov-14 || command -v llvm-cov)
source "$here/targets.sh"

flags="-fprofile-instr-generate -fcoverage-mapping"
# Tools run during the build would leave their profiles in the build folder. ccache's
# base folder would record our files' paths relative to the build, and the report would
# name them so.
export LLVM_PROFILE_FILE=/dev/null
unset CCACHE_BASEDIR
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOBBEL_FUZZ=ON -DKOBBEL_FUZZ_COVERAGE=ON -DKOBBEL_SANITIZE=OFF -DKOBBEL_TESTS=OFF -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$flags" > /dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_seeds "${fuzz_targets[@]/#/fuzz_}" > /dev/null

report="$build/coverage"
rm -rf "$report" "$build/seeds"
mkdir -p "$report/profiles"
"$build/tools/fuzz/fuzz_seeds" "$build/seeds"
objects=()
for target in "${fuzz_targets[@]}"; do
  corpora=()
  [ $seeds_only = 1 ] || [ ! -d "$here/corpus/$target" ] || corpora+=("$here/corpus/$target")
  [ -z "$extra" ] || [ ! -d "$extra/$target" ] || corpora+=("$extra/$target")
  [ ! -d "$build/seeds/$target" ] || corpora+=("$build/seeds/$target")
  # -runs=0: each input once, no fuzzing. Profiles by process: the game changes folder.
  LLVM_PROFILE_FILE="$report/profiles/$target-%p.profraw" \
    "$build/tools/fuzz/fuzz_$target" -runs=0 -timeout=60 "${corpora[@]}" > "$report/$target.log" 2>&1 ||
    echo "fuzz_$target stopped on an input; see $report/$target.log" >&2
  inputs=$(grep -oE "seed corpus: files: [0-9]+" "$report/$target.log" | grep -oE "[0-9]+$" || echo "?")
  echo "fuzz_$target: $inputs inputs replayed"
  objects+=(-object "$build/tools/fuzz/fuzz_$target")
done
"$profdata" merge -sparse "$report"/profiles/*.profraw -o "$report/fuzz.profdata"

# Our own files only: no system headers, no generated tables, not the fuzz targets.
ignore="^/usr/|$build/|$root/tools/fuzz/"
"$llvm_cov" export -summary-only -instr-profile "$report/fuzz.profdata" "${objects[@]}" \
  -ignore-filename-regex="$ignore" > "$report/summary.json"
/usr/bin/python3 "$here/coverage_table.py" "$report/summary.json" "$root" | tee "$report/table.txt"
"$llvm_cov" show -format=html -show-branches=count -show-line-counts-or-regions \
  -instr-profile "$report/fuzz.profdata" "${objects[@]}" -ignore-filename-regex="$ignore" \
  -output-dir "$report/html" -project-title=kobbel
echo "HTML report: $report/html/index.html"
