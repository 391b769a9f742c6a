#!/usr/bin/env bash
# Sets up, builds and runs every test: the web and Windows builds, the normal build, then the whole suite again
# under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer with a short soak,
# then a short run of each fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy

# The web build first: the suite checks it in headless chromium.
if [ "${KOBBEL_SKIP_WEB:-}" != 1 ]; then
  "$root/scripts/web.sh"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
fi

# The Windows build, cross-built from Debian's sources (its libraries once, into
# build-windows/deps): the suite checks it in Wine. From cold it adds about 10 minutes;
# KOBBEL_SKIP_WINDOWS=1 leaves it out, and its tests then skip.
export KOBBEL_SKIP_WINDOWS=${KOBBEL_SKIP_WINDOWS:-0}
if [ "$KOBBEL_SKIP_WINDOWS" != 1 ]; then
  KOBBEL_JOBS=$jobs "$root/scripts/windows.sh"
fi

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOBBEL_TESTS=ON > /dev/null
cmake --build "$root/build" -j"$jobs"
ctest --no-tests=error --test-dir "$root/build" --output-on-failure -j"$jobs"
# The benchmark once, briefly, so that it keeps working; its figures are not checked.
"$root/bench/measure.sh" --quick "$root/build"

# The Debian package: built without its tests, lintian, unpacked and started under Xvfb.
if [ "${KOBBEL_SKIP_PACKAGE:-}" != 1 ]; then
  "$root/tests/package/package_check.sh" "$root" "$root/build/package"
fi

# The sanitizers' settings for the sanitized suite, the soak and the fuzzers: leaks count.
source "$root/scripts/sanitizer_env.sh"
if [ "${KOBBEL_SKIP_SANITIZERS:-}" != 1 ]; then
  cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOBBEL_SANITIZE=ON -DKOBBEL_TESTS=ON > /dev/null
  cmake --build "$root/build-sanitize" -j"$jobs"
  # The browser tests check the WebAssembly build, which the sanitizers do not touch: they
  # ran above.
  ctest --no-tests=error --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs" \
    -E '^(web_.*|release_test)$'
  # The soak, short: 20,000 frames of seeded random keys over the real content.
  "$root/build-sanitize/tools/soak/kobbel-soak" 20000 1
fi

# A short run of each fuzzer (clang's libFuzzer, with both sanitizers), 12 s each, each
# starting from its committed corpus (tools/fuzz/corpus/) and the seeds.
if [ "${KOBBEL_SKIP_FUZZ:-}" != 1 ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOBBEL_FUZZ=ON -DKOBBEL_SANITIZE=ON -DKOBBEL_TESTS=OFF > /dev/null
  source "$root/tools/fuzz/targets.sh"
  fuzzers=("${fuzz_targets[@]}")
  cmake --build "$root/build-fuzz" -j"$jobs" --target fuzz_seeds "${fuzzers[@]/#/fuzz_}"
  for fuzzer in "${fuzzers[@]}"; do
    log="$root/build-fuzz/fuzz_$fuzzer.log"
    if ! "$root/tools/fuzz/run.sh" "$root/build-fuzz" "$fuzzer" 12 > "$log" 2>&1; then
      tail -n 40 "$log"
      echo "fuzz_$fuzzer found a fault; the input is in $root/build-fuzz/artifacts/$fuzzer"
      exit 1
    fi
    grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | sed "s/^/fuzz_$fuzzer: /"
  done
fi
