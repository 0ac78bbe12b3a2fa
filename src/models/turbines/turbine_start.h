// The start of a two-phase exhaust: the states its rows reach, from the inlet a host gives.
#pragma once

#include <optional>
#include <vector>

#include "models/common/flash_block_start.h"
#include "models/turbines/turbine_layout.h"
#include "qrorb/export.h"

namespace qrorb::turbines {

// Into x, from the inlet's and the design inlet's states there: the design and actual isentropic
// exhausts (each inlet's entropy at its exhaust pressure) and the exhaust after an efficiency of
// EFF % of the actual drop, each state and its flash block from the flash of the stream at it,
// the entropies and enthalpies the rows define, and the exhaust's liquid fraction. A state the
// property system cannot reach is left as it was.
// Returned: the enthalpies of the two isentropic exhausts as states (a block of one phase shares
// its slots half each, which is no enthalpy of the state), none where a state is not reached.
struct IsentropicEnthalpies {
  std::optional<double> actual, design;
};
IsentropicEnthalpies start_two_phase(std::vector<double>& x, const Layout& p, const Options& o,
                                     const models::FlashStartOptions& f, const std::vector<qr_int>& ids);

}  // namespace qrorb::turbines
