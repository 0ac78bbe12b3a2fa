#!/usr/bin/env bash
# Each source of the library, the host side and the tools compiled on its own, as the default
# configuration (`cmake -S . -B build && cmake --build build`) compiles it: the test command's
# builds compile them one folder at a time, where a file that misses an include a neighbour gives
# it still compiles; here it fails, naming the file. Clang's front end alone (-fsyntax-only, every
# warning an error, as in the test command's build: some, such as a constant at file scope no
# code of its file reads, show only in a file compiled alone) runs each compile command of a
# fresh release tree, one job per core. CI runs it after the test command (.ci/run).
#
#   scripts/each_source.sh [BUILD_DIR]      (default build/each-source; QRORB_JOBS jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fresh_build_tree.sh

build=${1:-build/each-source}
jobs=${QRORB_JOBS:-$(nproc 2>/dev/null || echo 2)}
fresh_build_tree each_source.sh "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQRORB_TESTS=OFF -DQRORB_WERROR=ON \
  -DCMAKE_C_COMPILER="${QRORB_CC:-clang-14}" -DCMAKE_CXX_COMPILER="${QRORB_CXX:-clang++-14}" >/dev/null

# Every compile command of the tree, its object and dependency outputs dropped. A source whose path
# holds a blank is quoted ('...'); none found is said below, not ended by grep's status.
commands=$build/each_source.commands
ninja -C "$build" -t commands | { grep -E " -c ('[^']+\.(cpp|c)'|[^ ']+\.(cpp|c))\$" || true; } |
  sed -E 's/ -o [^ ]+ -c / -fsyntax-only /; s/ -MD -MT [^ ]+ -MF [^ ]+//' >"$commands"
count=$(wc -l <"$commands")
if [ "$count" -eq 0 ]; then
  echo "each_source.sh: no compile commands found in $build" >&2
  exit 1
fi
log=$build/each_source.log
if ! (cd "$build" && tr '\n' '\0' <"each_source.commands" | xargs -0 -P "$jobs" -n 1 sh -c) >"$log" 2>&1; then
  echo "each_source.sh: a source does not compile on its own (its log: $log):" >&2
  grep -E '(error|fatal error):' "$log" >&2 || tail -40 "$log" >&2
  exit 1
fi
echo "each_source.sh: $count sources compile each on its own"
