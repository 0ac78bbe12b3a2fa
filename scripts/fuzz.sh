#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (the sanitised clang build, scripts/sanitised_build.sh)
# and runs each one for the given number of seconds from its committed seed corpus, QRORB_JOBS
# harnesses at a time:
#
#   scripts/fuzz.sh [SECONDS] [HARNESS ...]
#
# A long run is the same command with more seconds. The build is build/fuzz unless
# QRORB_FUZZ_BUILD_DIR names another (the test command passes its own build, which already holds
# the harnesses). New inputs go to <build>/found/<harness>; a crash or a broken invariant stops
# the harness, leaves the input beside it and fails the run. A harness's dictionary,
# tests/fuzz/dict/<harness>.dict, holds the option words its families ask for.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitised_build.sh

seconds=${1:-5}
shift || true
jobs=${QRORB_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=${QRORB_FUZZ_BUILD_DIR:-build/fuzz}

if ! grep -qs '^QRORB_FUZZ:BOOL=ON$' "$build/CMakeCache.txt"; then
  configure_sanitised_build "$build" -DQRORB_TESTS=OFF -DQRORB_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs" --target fuzz_harnesses

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for src in tests/fuzz/*_fuzz.cpp; do harnesses+=("$(basename "$src" .cpp)"); done
fi

root=$(pwd)
build=$(cd "$build" && pwd)
# One harness, its report printed in one piece so that parallel runs do not interleave.
run_one() {
  local h=$1 found="$build/found/$1"
  mkdir -p "$found" "$root/tests/fuzz/corpus/$h"
  local dict=()
  [ -f "$root/tests/fuzz/dict/$h.dict" ] && dict=(-dict="$root/tests/fuzz/dict/$h.dict")
  if (cd "$found" && "$build/tests/fuzz/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${dict[@]}" \
        . "$root/tests/fuzz/corpus/$h" 2>"$found.log"); then
    echo "fuzz: $h ran ${seconds}s"
  else
    echo "fuzz: $h FAILED; see $found.log"$'\n'"$(tail -40 "$found.log")"
    return 1
  fi
}
failed=0
running=0
for h in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_one "$h" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
