/*
 * Counts one error for the caller and writes the framed box that says why a flashed stream was
 * turned down.
 */
#include "models/common/unmixed_first.h"

#include <string>

#include "framework/box.h"

namespace qrorb::models {

void refuse_unmixed_first(qr_int unit, std::string_view model, std::string_view what, qr_int* ierr) {
  // Adds to the caller's count, so errors counted earlier stay in it.
  ++*ierr;
  box::framed(unit, box::kError,
              {"  Error in model " + box::quoted(model) + ".", "",
               "  The " + std::string(what) + " is flashed, but its first substream", "  is not \"MIXED\"."});
}

}  // namespace qrorb::models
