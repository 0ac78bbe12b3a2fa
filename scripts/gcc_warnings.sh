#!/usr/bin/env bash
# GCC's warnings over the plain release build, made as a package or an installing user makes it:
# the README's command (scripts/install.sh) with GCC, in a fresh tree, at the release level (-O2),
# so that the warnings of the optimisers' passes are seen too; the library, the host stand-in and
# qrorb-run are linked and installed under BUILD_DIR/prefix. The sources are compiled one folder at
# a time (QRORB_UNITY_LIBRARY): in half the time of one by one, and a name at file scope that
# clashes within its folder fails here; that each source compiles on its own is checked by
# scripts/each_source.sh (the test command's clang build compiles one folder at a time too).
# The benchmarks, which the test command's build does not build (they are timed by hand on a
# release build), are then built in the same tree. Any compiler or linker warning fails the check
# (-Wall -Wextra; the test command's own build is clang's, with -Werror over every file, the tests
# included).
#
#   scripts/gcc_warnings.sh [BUILD_DIR]      (default build/gcc-warnings; QRORB_JOBS jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fresh_build_tree.sh

build=${1:-build/gcc-warnings}
jobs=${QRORB_JOBS:-$(nproc 2>/dev/null || echo 2)}
# A fresh tree, as a package starts from: every source is compiled and its warnings shown.
fresh_build_tree gcc_warnings.sh "$build"
log=$build/build.log
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# install.sh keeps the options of a tree already configured.
if ! (CC=gcc CXX=g++ cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DQRORB_TESTS=OFF \
        -DQRORB_UNITY_LIBRARY=ON >/dev/null &&
      CC=gcc CXX=g++ QRORB_JOBS=$jobs QRORB_RELEASE_BUILD_DIR=$build scripts/install.sh "$build/prefix" &&
  cmake -S . -B "$build" -DQRORB_BENCH=ON >/dev/null && cmake --build "$build" -j "$jobs") 2>&1 | tee "$log"; then
  echo "gcc_warnings.sh: the release build failed (its log: $log)" >&2
  exit 1
fi
if grep -E -q '(: warning:|^ld: warning)' "$log"; then
  echo "gcc_warnings.sh: GCC warned (its log: $log):" >&2
  grep -E '(: warning:|^ld: warning)' "$log" >&2
  exit 1
fi
echo "gcc_warnings.sh: the release build, its install and the benchmarks without a warning"
