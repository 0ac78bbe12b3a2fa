#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang (a build of its own, build/fuzz) and
# runs each one for the given number of seconds from its committed seed corpus:
#
#   scripts/fuzz.sh [SECONDS] [HARNESS ...]
#
# A long run is the same command with more seconds. New inputs go to build/fuzz/found/<harness>;
# a crash or a broken invariant stops the harness, leaves the input beside it and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-5}
shift || true
jobs=${QRORB_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=${QRORB_FUZZ_BUILD_DIR:-build/fuzz}
cc=${QRORB_FUZZ_CC:-clang-14}
cxx=${QRORB_FUZZ_CXX:-clang++-14}

cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build" -j "$jobs"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for src in tests/fuzz/*_fuzz.cpp; do harnesses+=("$(basename "$src" .cpp)"); done
fi

root=$(pwd)
build=$(cd "$build" && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for h in "${harnesses[@]}"; do
  found="$build/found/$h"
  mkdir -p "$found" "$root/tests/fuzz/corpus/$h"
  echo "fuzz: $h for ${seconds}s"
  if ! (cd "$found" && "$build/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          . "$root/tests/fuzz/corpus/$h" 2>"$found.log"); then
    echo "fuzz: $h FAILED; see $found.log"
    tail -40 "$found.log"
    failed=1
  fi
done
exit $failed
