#include "units/unit_table.h"

namespace qrorb::units {

const std::array<UnitRow, kUnitCount> kUnitRows = {{
#define QRORB_UNIT(block, pos, name, cls, number, factor, offset) {block, pos, name, cls, number, factor, offset},
#include "units/unit_table.inc"
#undef QRORB_UNIT
}};

}  // namespace qrorb::units
