#!/usr/bin/env bash
# Compiler and linker launcher of the GCC warnings check (scripts/gcc_warnings.sh): a source file
# is compiled to assembly, which is thrown away (-S -o /dev/null: the optimisers run, so the
# warnings of their passes, -Wstringop-overflow and -Warray-bounds among them, are given too), and
# an empty file stands in for its object, as for a linked program or library.
#
# The check configures a unity build: each compiled file includes several sources, so that the
# standard headers, most of a file's front-end time, are read once for all of them. Sources
# that cannot share a file (helpers of the same name, say) make it fail; they are then checked
# in smaller groups, down to one source, and only a source's own result counts.
set -u

out=""
source_file=""
args=()
dep_args=()
compile=false
while [ $# -gt 0 ]; do
  case $1 in
    -o) out=$2; shift 2; continue ;;
    -c) compile=true; source_file=$2; shift 2; continue ;;
    -MD) dep_args+=("$1"); shift; continue ;;
    -MT | -MF) dep_args+=("$1" "$2"); shift 2; continue ;;
  esac
  args+=("$1")
  shift
done

if ! $compile; then
  : >"$out"
  exit 0
fi

check() { "${args[@]}" -S -o /dev/null "$1"; }

# Sources that fail together are checked again in halves, down to one source, whose own result
# (with GCC's messages) is the one that counts.
check_together() {
  [ $# -eq 0 ] && return 0
  if [ $# -eq 1 ]; then
    check "$1"
    return
  fi
  local part
  part=$(mktemp --suffix=.cxx "$out.XXXXXX")
  printf '#include "%s"\n' "$@" >"$part"
  check "$part" 2>/dev/null
  local rc=$?
  rm -f "$part"
  [ "$rc" -eq 0 ] && return 0
  local half=$(($# / 2)) failed=0
  check_together "${@:1:half}" || failed=1
  check_together "${@:half+1}" || failed=1
  return "$failed"
}

# The first try, of the file as given, also writes the dependency file Ninja reads.
if ! "${args[@]}" "${dep_args[@]}" -S -o /dev/null "$source_file" 2>/dev/null; then
  case $source_file in
    */Unity/unity_*)
      "${args[@]}" "${dep_args[@]}" -E -c "$source_file" -o /dev/null 2>/dev/null
      mapfile -t sources < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$source_file")
      half=$((${#sources[@]} / 2))
      failed=0
      check_together "${sources[@]:0:half}" || failed=1
      check_together "${sources[@]:half}" || failed=1
      [ "$failed" -eq 0 ] || exit 1
      ;;
    *) check "$source_file" || exit 1 ;;
  esac
fi
: >"$out"
