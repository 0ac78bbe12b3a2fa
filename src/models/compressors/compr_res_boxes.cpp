// The compressor residual routine's boxes: input the rows cannot follow.
#include <string>

#include "framework/box.h"
#include "models/compressors/compr_res.h"
#include "qrorb_common/box_text.h"

namespace qrorb::compr {

// Counts one error and raises an explanatory box for a configuration the residual rows cannot
// follow, then returns to the caller, which goes on with its remaining rows.
void refuse_curve_table(Int unit, std::string_view model, std::string_view curve, Int* ierr) {
  ++*ierr;
  box::model_error(unit, model,
                   {"  The " + std::string(curve) + " curve's record asks for more coefficients,",
                    "  speed lines or table points than it is given, or its table",
                    "  does not lie inside the work array.", "", "  Action : The curve value is not evaluated."});
}

// Changes nothing but the error count, so the value shown is the one given, such as 0.
void refuse_sections(Int unit, std::string_view model, Int npoint, Int* ierr) {
  ++*ierr;
  box::model_error(unit, model,
                   {"  The number of path sections must be at least 1.", "",
                    "        NPOINT = " + boxtext::right_int(npoint, 6), "", "  Action : 1 section is used."});
}

// Raised when MODE is 2 but the layout has no reference state; the residual body then leaves out
// that block's rows.
void refuse_reference_state(Int unit, std::string_view model, Int* ierr) {
  ++*ierr;
  box::model_error(unit, model,
                   {"  MODE 2 needs a head curve and a method with an ideal",
                    "  enthalpy change (METHOD 2, 3, 4, 6 or 8).", "",
                    "  Action : The reference state is not evaluated."});
}

}  // namespace qrorb::compr
