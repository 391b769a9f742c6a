#!/usr/bin/env bash
# Long fuzzing runs on demand: builds the fuzz targets (with both sanitizers), runs every
# target at once for SECONDS on all cores (at low priority), merges what they found into
# the committed corpora (tools/fuzz/corpus/, minimised with -merge=1 and capped), and
# reports each target's time, runs, coverage and findings; each finding's input is kept
# in the run's folder with the command that reproduces it. Then the coverage table.
# usage: tools/fuzz/long_run.sh SECONDS [BUILD_DIR]   (BUILD_DIR: build-fuzz)
#        tools/fuzz/long_run.sh --merge RUN_DIR [BUILD_DIR]   merges and reports a run again
#   KOBBEL_FUZZ_TARGETS="mobs game" runs only those targets; KOBBEL_SKIP_COVERAGE=1
#   leaves out the coverage table.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tools/fuzz"
run="" seconds=0
if [ "$1" = --merge ]; then
  run=$(cd "$2" && pwd)
  shift 2
else
  seconds=$1
  shift
fi
build=${1:-$root/build-fuzz}
source "$here/targets.sh"
source "$root/scripts/sanitizer_env.sh"
[ -z "${KOBBEL_FUZZ_TARGETS:-}" ] || read -r -a fuzz_targets <<< "$KOBBEL_FUZZ_TARGETS"
cores=$(nproc)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOBBEL_FUZZ=ON -DKOBBEL_SANITIZE=ON -DKOBBEL_TESTS=OFF > /dev/null
cmake --build "$build" -j"$cores" --target fuzz_seeds "${fuzz_targets[@]/#/fuzz_}" > /dev/null
build=$(cd "$build" && pwd)
rm -rf "$build/seeds"
"$build/tools/fuzz/fuzz_seeds" "$build/seeds"

if [ -z "$run" ]; then
  run="$build/long-run/$(date -u +%Y%m%dT%H%M%SZ)"
  # Each target forks its fuzzing into workers, so that one finding does not end its run;
  # more cores than targets give a target more workers.
  workers=$((cores / ${#fuzz_targets[@]}))
  [ $workers -ge 1 ] || workers=1
  echo "$(date -u +%H:%M:%S) ${#fuzz_targets[@]} targets for ${seconds} s each on $cores cores" \
    "($workers worker(s) a target); logs in $run"
  for target in "${fuzz_targets[@]}"; do
    mkdir -p "$run/corpus/$target" "$run/artifacts/$target"
    corpora=("$run/corpus/$target")
    [ ! -d "$here/corpus/$target" ] || corpora+=("$here/corpus/$target")
    [ ! -d "$build/seeds/$target" ] || corpora+=("$build/seeds/$target")
    /usr/bin/time -f "%e %U %S" -o "$run/$target.time" \
      nice -n 10 "$build/tools/fuzz/fuzz_$target" -fork=$workers -ignore_crashes=1 \
      -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" -timeout=30 \
      -rss_limit_mb=2048 $(target_flags "$target") \
      -artifact_prefix="$run/artifacts/$target/" "${corpora[@]}" > "$run/$target.log" 2>&1 &
  done
  wait || true
  echo "$(date -u +%H:%M:%S) runs done; merging into $here/corpus"
fi

report="$run/report.txt"
# A finding is an input that crashed, leaked, ran out of memory or hung (-timeout); a
# slow one (over 10 s, likely on a busy machine) is only listed.
findings() { ls "$run/artifacts/$1" | grep -E "^(crash|leak|oom|timeout)-" || true; }
{
  printf "%-13s %8s %8s %10s %6s %6s %7s %6s %9s\n" target wall_s cpu_s runs cov ft inputs KiB findings
  for target in "${fuzz_targets[@]}"; do
    read -r wall user system < "$run/$target.time" || wall=0 user=0 system=0
    last=$(grep -E "^#[0-9]+: cov:" "$run/$target.log" | tail -n 1 || true)
    runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<< "$last")
    cov=$(grep -oE "cov: [0-9]+" <<< "$last" | grep -oE "[0-9]+" || echo "?")
    ft=$(grep -oE "ft: [0-9]+" <<< "$last" | grep -oE "[0-9]+" || echo "?")

    # The committed corpus anew: the smallest inputs that keep all coverage of the old
    # one and of the run's finds, then the largest dropped while over the cap.
    merged="$run/merged/$target"
    rm -rf "$merged"
    mkdir -p "$merged" "$here/corpus/$target"
    "$build/tools/fuzz/fuzz_$target" -merge=1 -timeout=30 $(target_flags "$target") \
      "$merged" "$here/corpus/$target" "$run/corpus/$target" > "$run/$target.merge.log" 2>&1
    cap=$(($(corpus_cap_kib "$target") * 1024))
    dropped=0
    while [ "$(cat "$merged"/* 2>/dev/null | wc -c)" -gt $cap ]; do
      rm "$merged/$(ls -S "$merged" | head -n 1)"
      dropped=$((dropped + 1))
    done
    rm -f "$here/corpus/$target"/*
    cp "$merged"/* "$here/corpus/$target"/ 2>/dev/null || true
    count=$(ls "$here/corpus/$target" | wc -l)
    kib=$(($(cat "$here/corpus/$target"/* 2>/dev/null | wc -c) / 1024))
    note=""
    [ $dropped = 0 ] || note="  ($dropped inputs left out: over the cap)"
    printf "%-13s %8.0f %8.0f %10s %6s %6s %7s %6s %9s%s\n" "$target" "$wall" \
      "$(awk "BEGIN { print $user + $system }")" "${runs:-?}" "$cov" "$ft" "$count" "$kib" \
      "$(findings "$target" | wc -l)" "$note"
  done
  for target in "${fuzz_targets[@]}"; do
    for found in $(findings "$target"); do
      echo "found: $run/artifacts/$target/$found"
      echo "  reproduce: source $root/scripts/sanitizer_env.sh; $build/tools/fuzz/fuzz_$target" \
        "$run/artifacts/$target/$found"
    done
    for slow in $(ls "$run/artifacts/$target" | grep "^slow-unit-" || true); do
      echo "slow (not a finding): $run/artifacts/$target/$slow"
    done
  done
} | tee "$report"
[ "${KOBBEL_SKIP_COVERAGE:-}" = 1 ] || "$here/coverage.sh" | tee -a "$report"
echo "report: $report"
