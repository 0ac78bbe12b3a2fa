// The phase a stream of one phase lacks, as a flash block's rows hold it past the phase boundary:
// the present phase at its own fractions, the absent one at the fractions its equilibrium rows
// give it against the present one (x = y vphi / lphi above the dew point, y = x lphi / vphi below
// the bubble point), which sum below 1 where no such phase forms; the block's split then lies past
// its boundary by that shortfall. Shared by the host's start, which fills a block by its labels,
// and the instances' own start, which fills it by FLASHENT_IDX words (a vapour beside free water,
// models/common/vapour_beside_free_water.h), so that both find the trial phase one way.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::models {

// One phase slot: fractions (by component, those of a trial phase summing below 1), fugacity
// coefficients, molar enthalpy and molar volume.
struct SlotState {
  std::vector<double> comp, fugc;
  double enth = 0.0, mvol = 0.0;
};

// The property call's liquid root at l.comp and vapour root at v.comp, at t and p: each slot's
// fugacity coefficients (those of components outside the distributing range pinned as the block's
// rows pin them), molar enthalpy and molar volume; false where the call counts errors.
bool slot_states(const std::vector<qr_int>& thermo_opt, const std::vector<qr_int>& ids, double t, double p,
                 SlotState& l, SlotState& v);

// The absent phase against the present one's fractions `present` (a liquid where present_liquid,
// else a vapour) at t and p: successive substitution on the equilibrium rows from the fractions
// `start`, every component but those `held_out` marks and those the distributing range keeps out of
// the absent phase (components the absent phase's rows hold at 0). Both slots' states at the end, the absent phase's sum, and whether the fractions
// settled. None where a property call counts errors or a fugacity coefficient is not usable.
struct AbsentPhase {
  SlotState l, v;
  double sum = 0.0;
  bool settled = false;
};
std::optional<AbsentPhase> absent_phase(const std::vector<qr_int>& thermo_opt, const std::vector<qr_int>& ids,
                                        const std::vector<double>& present, bool present_liquid,
                                        const std::vector<double>& start, double t, double p,
                                        const std::vector<bool>& held_out = {});

}  // namespace qrorb::models
