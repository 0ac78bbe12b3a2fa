// The units the analyzer's rows convert with, looked up on every residual call (the host may
// change the unit set between calls).
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::anlzr {

using Int = std::int64_t;

struct AnalyzerUnits {
  Int spgr = 0, api = 0;         // "SPGR" and "API"
  Int cp = 0, dyn = 0, btu = 0;  // the internal units of viscosity, surface tension, conductivity
};

// Looks the units up; when one is not found: one more error, the units box, false.
bool analyzer_units(std::string_view model, Int lunmsg, Int& ierr, AnalyzerUnits& u);

// The gas-law row's conversions: from the internal unit of each of "PA", "K" and "M3/KMOL" to
// that unit (pairs from, to); failures count in ierr.
void gas_law_units(Int from_to[6], Int& ierr);

}  // namespace qrorb::anlzr
