#include "flash/flash_range.h"

#include <string>
#include <vector>

#include "framework/box.h"
#include "qrorb_common/box_text.h"

namespace qrorb::flash {

bool reject_water_outside(Int w, const Range& r, Int msg_unit, Int& ierr) {
  if (w < 1 || (w >= r.first && w <= r.last)) return false;
  ierr += 1;
  using boxtext::right_int;
  const std::vector<std::string> text = {
      "  A separate water phase has been specified but     ",
      "  water is a non-distributing component ",
      "",
      "        Water index = " + right_int(w, 3),
      "        Lightend    = " + right_int(r.first, 3),
      "        Heavyend    = " + right_int(r.last, 3),
      "",
      "  Action : Make water a distributing component. ",
  };
  box::framed(msg_unit == 0 ? 6 : msg_unit, box::kError, text);
  return true;
}

}  // namespace qrorb::flash
