# Sourced by gcc_warnings.sh and each_source.sh: empties a build tree so that every source is
# compiled again, as a package starts from. It refuses the source tree (the working folder), a
# folder that holds it and a folder that holds no build tree (no CMakeCache.txt), which it will not
# delete. Both paths are compared with their links resolved: $PWD keeps the link a script's cd
# went through, and a source tree configured in place holds a CMakeCache.txt.
#
#   fresh_build_tree SCRIPT_NAME BUILD_DIR
fresh_build_tree() {
  local name=$1 build=$2 source_tree tree
  source_tree=$(pwd -P)
  tree=$(realpath -m -- "$build")
  if [ "$tree" = "$source_tree" ] || [ "${source_tree#"${tree%/}"/}" != "$source_tree" ]; then
    echo "$name: the build tree cannot be the source tree or a folder that holds it" >&2
    exit 2
  fi
  if [ -e "$build" ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
      echo "$name: $build exists and is not a build tree" >&2
      exit 2
    fi
    rm -rf "$build"
  fi
  mkdir -p "$build"
}
