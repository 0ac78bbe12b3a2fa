#!/usr/bin/env bash
# The long option walk (tests/support/option_walk.h): every family's option words combined as the
# test suite's walk combines them, but at every state of each configuration, with the Jacobian
# checks' costlier variants, every word three at a time where that makes at most
# QRORB_WALK_MAX_ROWS configurations (600 by default; else pairs, with the words a family names
# three at a time, such as the column's feed kind, enthalpy reference and layout words), and the
# known failures that no longer fail reported as failures. It builds the test build
# (scripts/sanitised_build.sh) when needed:
#
#   scripts/option_walk.sh [SUITE ...]        e.g. scripts/option_walk.sh Column StreamMixer
#
# QRORB_WALK_STRENGTH=3 walks every word three at a time whatever the count;
# QRORB_BUILD_DIR (default build/test) and QRORB_JOBS (default: the number of cores) as for the
# test command. Each program's output goes to <build>/walk/<program>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitised_build.sh

build=${QRORB_BUILD_DIR:-build/test}
jobs=${QRORB_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  configure_sanitised_build "$build" -DQRORB_TESTS=ON -DQRORB_UNITY_TESTS=ON -DQRORB_UNITY_LIBRARY=ON >/dev/null
fi
cmake --build "$build" -j "$jobs"

filter='*/OptionWalk.*'
if [ $# -gt 0 ]; then
  filter=""
  for suite in "$@"; do filter+="${filter:+:}$suite/OptionWalk.*"; done
fi
export QRORB_WALK=long QRORB_KNOWN_FAILURES_STRICT=1
mkdir -p "$build/walk"
failed=0
running=0
for program in "$build"/tests/test_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  (
    if "$program" --gtest_filter="$filter" >"$build/walk/$name.log" 2>&1; then
      grep -h ' tests from .*OptionWalk.*total' "$build/walk/$name.log" | sed "s/^/$name: /" || true
    else
      echo "$name: FAILED; see $build/walk/$name.log"
      grep -h '^\[  FAILED  \]' "$build/walk/$name.log" | head -20
      exit 1
    fi
  ) &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
