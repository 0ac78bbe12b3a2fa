/*
 * Writes a framed error box naming the model and component, adds one to the caller's error count
 * and returns normally, so avoiding the division stays the caller's task.
 */
#include "models/analyzer/anlzr_res_boxes.h"

#include "framework/box.h"
#include "framework/fixed_format.h"

namespace qrorb::anlzr {

void zero_gravity_box(std::string_view model, std::int64_t unit, std::int64_t& ierr, std::int64_t component) {
  box::framed(unit, box::kError,
              {"  Zero specific gravity provided in model " + box::shown(model) + ". ",
               "  for component number " + fmt::int_field(component, 3) + ".",
               "  Check that the specific gravity is provided in the ", "  ORB initialization file."});
  ierr += 1;
}

}  // namespace qrorb::anlzr
