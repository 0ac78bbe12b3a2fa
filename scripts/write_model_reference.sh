#!/usr/bin/env bash
# Writes docs/models/<type>.md for every model family of the family table (kit/families.cpp): the
# reference qrorb-run's statement "reference TYPE" prints, each from a case of its own (the
# statement starts the host afresh). The test program test_run checks that the files equal the
# print, so run this after changing a reference (src/.../<model>_reference.cpp) or what it lists.
#
#   scripts/write_model_reference.sh [QRORB_RUN]      (default build/test/qrorb-run)
set -euo pipefail
cd "$(dirname "$0")/.."

run=${1:-build/test/qrorb-run}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/models
for type in $(sed -n 's/^ *X("\([A-Z]*\)", make_.*/\1/p' kit/families.cpp); do
  printf 'reference %s\n' "$type" >"$work/reference.case"
  # The run ends with its count of errors, which is not part of the reference.
  "$run" "$work/reference.case" | sed '$d' >"docs/models/$(tr '[:upper:]' '[:lower:]' <<<"$type").md"
done
