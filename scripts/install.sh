#!/usr/bin/env bash
# The plain release build and its install, as a package or a host that wants find_package(qrorb)
# makes them: the model library, the host stand-in and qrorb-run, built with the system's C++
# compiler at the release level (-O2, as distributions build packages; CMakeLists.txt) without
# the tests, each source compiled on its own, and installed under PREFIX. The test command runs
# this same command (its release phase, which also fails on a compiler warning).
#
#   scripts/install.sh PREFIX      (build tree build/release, or QRORB_RELEASE_BUILD_DIR;
#                                   QRORB_JOBS jobs, default the number of cores)
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: scripts/install.sh PREFIX" >&2
  exit 2
fi
prefix=$(realpath -m -- "$1")
cd "$(dirname "$0")/.."
build=${QRORB_RELEASE_BUILD_DIR:-build/release}
jobs=${QRORB_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Ninja where it is installed (a tree keeps the generator it was first configured with).
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DQRORB_TESTS=OFF
cmake --build "$build" -j "$jobs"
cmake --install "$build" --prefix "$prefix"
