#include "kit/physical_bounds.h"

#include <cmath>

#include "kit/variable_units.h"

namespace qrorb::kit {

double physical_lower(const std::string& label) {
  // The labellers' words for a mole fraction: kit/stream_tables.h, the column's trays.
  static const char* const kFractions[] = {"X(*)",           "*.X(*)",          "Y(*)",
                                           "*.Y(*)",         "*FLASH.VCOMP(*)", "*FLASH.LCOMP(*)",
                                           "*FLASH.WCOMP(*)"};
  for (const char* p : kFractions)
    if (label_matches(p, label)) return 0.0;
  return -HUGE_VAL;
}

}  // namespace qrorb::kit
