#!/bin/sh
# Compiler and linker launcher of the GCC warnings check (scripts/gcc_warnings.sh): a source file
# goes through GCC's front end only (-fsyntax-only, with every front-end warning) and an empty
# file stands in for its object, as for a linked program or library.
out=""
prev=""
compile=false
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  [ "$arg" = "-c" ] && compile=true
  prev=$arg
done
if $compile; then
  "$@" -fsyntax-only && : >"$out"
else
  : >"$out"
fi
