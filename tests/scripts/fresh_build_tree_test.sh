#!/usr/bin/env bash
# scripts/fresh_build_tree.sh over a scratch source tree (its path holds a blank): it empties a build
# tree, and refuses, deleting nothing, a folder that holds no build tree, the source tree and a
# folder that holds it, however the path reaches them (through a symbolic link, "..").
#
#   fresh_build_tree_test.sh PATH_OF_fresh_build_tree.sh
set -uo pipefail
script=$(realpath -- "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fresh build tree.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A source tree configured in place by mistake (its own CMakeCache.txt), inside a folder that is a
# build tree too, reached through a link as a script that cds to its tree reaches it.
outer="$scratch/outer tree"
src=$outer/src
mkdir -p "$src/sub" "$scratch/plain"
touch "$outer/CMakeCache.txt" "$src/CMakeCache.txt" "$src/source.cpp"
ln -s "$src" "$scratch/link"

# The function in a shell of its own, in the source tree as reached through the link (it exits).
run() {
  (cd "$scratch/link" && source "$script" && fresh_build_tree test "$1") >/dev/null 2>&1
}

# A build tree is emptied and made again.
mkdir -p "$scratch/build one/obj"
touch "$scratch/build one/CMakeCache.txt" "$scratch/build one/obj/x.o"
if ! run "$scratch/build one"; then fail "a build tree was refused"; fi
[ -d "$scratch/build one" ] && [ -z "$(ls -A "$scratch/build one")" ] || fail "a build tree was not emptied"
# A folder not yet there is made.
run "$scratch/new tree" && [ -d "$scratch/new tree" ] || fail "a new build tree was not made"

# Refused, and nothing deleted: a folder without CMakeCache.txt, the source tree by each path that
# reaches it, and the folder that holds it.
for build in "$scratch/plain" . "$src" "$scratch/link" "$scratch/link/" ../src "$src/sub/.." "$outer" ..; do
  if run "$build"; then fail "$build was taken"; fi
done
[ -d "$scratch/plain" ] || fail "a folder without a build tree was deleted"
[ -f "$src/source.cpp" ] || fail "the source tree was deleted"
[ -f "$outer/CMakeCache.txt" ] || fail "the folder holding the source tree was deleted"

[ "$failures" -eq 0 ] && echo "fresh_build_tree: every case passed"
exit $((failures != 0))
