/*
 * Looks up by name the unit numbers the analyzer's rows convert with, through two helpers that
 * pass on one error count; analyzer_units turns a failure into a box and false, while
 * gas_law_units only leaves it in ierr.
 */
#include "models/analyzer/anlzr_units.h"

#include <string>

#include "models/common/slot_common.h"
#include "qrorb/units.h"

namespace qrorb::anlzr {
namespace {

Int index_of(std::string_view name, Int& errors) {
  Int unit = 0;
  KAV_EUCINDEX(name.data(), &unit, &errors, static_cast<qr_len>(name.size()));
  return unit;
}

// The internal unit of the class of `name`.
Int internal_of(std::string_view name, Int& errors) {
  char default_name[16];
  Int unit = 0;
  KAV_EUCDEF(name.data(), default_name, &unit, &errors, static_cast<qr_len>(name.size()), sizeof default_name);
  return unit;
}

}  // namespace

bool analyzer_units(std::string_view model, Int lunmsg, Int& ierr, AnalyzerUnits& u) {
  Int errors = 0;
  u.spgr = index_of("SPGR", errors);
  u.api = index_of("API", errors);
  u.cp = internal_of("CP", errors);
  u.dyn = internal_of("DYN/CM", errors);
  u.btu = internal_of("Btu/h ft R", errors);
  // Each unit starts at 0, so one left unset is refused even when no error was counted.
  if (errors == 0 && u.spgr > 0 && u.api > 0 && u.cp > 0 && u.dyn > 0 && u.btu > 0) return true;
  slots::units_failure(lunmsg, model, ierr);
  return false;
}

void gas_law_units(Int from_to[6], Int& ierr) {
  const std::string_view names[3] = {"PA", "K", "M3/KMOL"};
  for (int i = 0; i < 3; ++i) {
    // PA fills words 0 and 1, K words 2 and 3, M3/KMOL words 4 and 5.
    from_to[2 * i] = internal_of(names[i], ierr);
    from_to[2 * i + 1] = index_of(names[i], ierr);
  }
}

}  // namespace qrorb::anlzr
