// The cap of a water amount at its temperature-dependent solubility limit (KAV_MAXSOL_CHECK),
// written once on the scalar type.
#pragma once

#include <cstdint>

namespace qrorb::thermo {

// With the host's water-solubility check on and r / q at or above the limit s at t: r and out
// become s x q and the result is true; otherwise nothing changes.
template <class S>
bool cap_solubility(const std::int64_t* opt, const S& t, const S& q, S& r, S& out);

}  // namespace qrorb::thermo
