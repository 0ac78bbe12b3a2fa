#!/usr/bin/env bash
# GCC's warnings (-Wall -Wextra, as errors) over what the plain release build compiles (the
# library, the host stand-in, the command-line host and the benchmarks), at -O3, the level of the
# release build the library ships with, so that the warnings of the optimisers' passes are seen
# too (GCC 12 gives some of them at -O3 only). Nothing is
# linked and no object kept: each file is compiled to assembly that is thrown away, several files
# at a time (a unity build: the library's folders one unit each, as in the test command's build,
# the rest eight files a unit; scripts/gcc_compile_only.sh). The test command's own build is
# clang's, with its -Wall -Wextra -Werror over every file, the tests included. The benchmarks,
# which it does not build (they are timed by hand on a release build), are compiled here only. No
# precompiled headers: nothing is compiled to hold them.
#
#   scripts/gcc_warnings.sh [BUILD_DIR]      (default build/gcc-warnings; QRORB_JOBS jobs)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/gcc-warnings}
jobs=${QRORB_JOBS:-$(nproc 2>/dev/null || echo 2)}
launcher=$PWD/scripts/gcc_compile_only.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_C_FLAGS_RELEASE="-O3 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" -DQRORB_WERROR=ON \
  -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_C_LINKER_LAUNCHER="$launcher" -DCMAKE_CXX_LINKER_LAUNCHER="$launcher" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 -DQRORB_UNITY_LIBRARY=ON \
  -DQRORB_TESTS=OFF -DQRORB_BENCH=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
cmake --build "$build" -j "$jobs"
