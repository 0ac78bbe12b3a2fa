#!/usr/bin/env bash
# The test command (CI runs it): installs missing Debian packages, configures and builds
# everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer (the libFuzzer
# harnesses link the same objects: scripts/sanitised_build.sh), makes the plain release build and
# its install with GCC, with the benchmarks, failing on a warning (scripts/gcc_warnings.sh, which
# runs scripts/install.sh), both builds one folder at a time, runs every test
# program (each in one process, its tests in shuffled order) and then each fuzz harness for a few
# seconds from its seed corpus (scripts/fuzz.sh). It ends with the wall time of each phase.
#
# QRORB_JOBS (default: the number of cores), QRORB_BUILD_DIR (default build/test) and
# QRORB_FUZZ_SECONDS (default 2) change how it runs. Each harness replays its whole committed
# corpus whatever the seconds; they bound the fuzzing after it (longer runs: scripts/fuzz.sh). Two
# keep the whole command within 20 minutes on 2 cores. That each source compiles on its own is
# checked apart (scripts/each_source.sh, which CI runs after this command).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitised_build.sh

# Phase times: each phase ends where the next begins; the table is printed on any exit.
phase_names=()
phase_seconds=()
phase_name=""
phase_start=$SECONDS
phase() {
  if [ -n "$phase_name" ]; then
    phase_names+=("$phase_name")
    phase_seconds+=($((SECONDS - phase_start)))
  fi
  phase_name=$1
  phase_start=$SECONDS
}
report_phases() {
  local rc=$?
  phase ""
  echo
  echo "phase times (wall clock)$([ "$rc" -ne 0 ] && echo ", stopped by a failure in the last one"):"
  local i total=0
  for i in "${!phase_names[@]}"; do
    printf '  %-14s %4d:%02d\n' "${phase_names[$i]}" $((phase_seconds[i] / 60)) $((phase_seconds[i] % 60))
    total=$((total + phase_seconds[i]))
  done
  printf '  %-14s %4d:%02d\n' total $((total / 60)) $((total % 60))
}
trap report_phases EXIT

phase install
need=()
for pkg in cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev libblas-dev liblapack-dev \
           binutils clang-14 libclang-rt-14-dev lld-14 libsuitesparse-dev; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi

jobs=${QRORB_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=${QRORB_BUILD_DIR:-build/test}

phase configure
configure_sanitised_build "$build" -DQRORB_TESTS=ON -DQRORB_UNITY_TESTS=ON -DQRORB_UNITY_LIBRARY=ON

phase build
cmake --build "$build" -j "$jobs"

phase release-gcc
QRORB_JOBS=$jobs scripts/gcc_warnings.sh "$build-release-gcc"

phase tests
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600

phase fuzz-runs
QRORB_JOBS=$jobs QRORB_FUZZ_BUILD_DIR=$build scripts/fuzz.sh "${QRORB_FUZZ_SECONDS:-2}"
