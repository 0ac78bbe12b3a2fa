// The start of a flash block that holds a liquid beside free water and no vapour (a liquid
// fraction, no vapour fraction of its own): shared by the instances' own start, which fills the
// block by FLASHENT_IDX words, and the host's start, which fills it by its labels, so that both
// write the same values.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::models {

// The free water's fugacity coefficient as the block's rows take it: pure liquid water's at the
// liquid's temperature and pressure, capped at the solubility limit against the liquid's water
// coefficient q where q > 0, as the block caps it; none where the property call counts errors.
std::optional<double> free_water_coefficient(const std::vector<qr_int>& thermo_opt, qr_int water_id, double t,
                                             double p, double q);

// The liquid's share of the phases present (its fraction, the extended fraction's as well), the
// slacks of the phases present (0), the free water's sum (1) and its fugacity coefficient
// (free_water_coefficient, against the liquid's water coefficient q). Left at generic values, a slack above 0 beside a phase present puts its
// complementarity row on the vanished phase's side, where the row moves with the fraction alone,
// and a liquid fraction away from the phases' flows sends the first step past 1.
struct LiquidBesideFreeWater {
  double lfrac = 0.0, slack = 0.0, wsum = 1.0;
  std::optional<double> wfugc;
};

// None where the phases hold no flow.
std::optional<LiquidBesideFreeWater> liquid_beside_free_water(const std::vector<qr_int>& thermo_opt,
                                                              qr_int water_id, double liquid_mole,
                                                              double water_mole, double t, double p, double q);

// A liquid's fugacity coefficients (one per component), molar enthalpy and molar volume at its
// composition, t and p, as the property call's liquid root gives them; none where the call counts
// errors.
struct LiquidState {
  std::vector<double> fugc;
  double enth = 0.0, mvol = 0.0;
};
std::optional<LiquidState> liquid_state(const std::vector<qr_int>& thermo_opt, const std::vector<qr_int>& ids,
                                        const std::vector<double>& comp, double t, double p);

// The liquid beside free water holding the water the free water's fugacity gives it (at t and p):
// its water fraction the free water's coefficient (free_water_coefficient) over the liquid's own,
// by successive substitution, the other components in the feed's (z) shares, with its state there
// and its share of the liquid and free water together as the balances give it. The initialisation
// flash leaves such a liquid without water, its water's equilibrium row off by the free water's
// coefficient. None where the feed's water all dissolves (no free water at that fraction), the
// feed holds no water or nothing but water, or a property call counts errors: the flash then stays.
// Whether the substitution settled (its water fraction's change below 1e-12 within 100 steps):
// where it did not, the liquid is the last step's, no water fraction the free water's fugacity
// gives, and a caller keeps what it had.
struct DissolvedFreeWater {
  std::vector<double> comp;
  LiquidState state;
  double lfrac = 0.0;
  bool settled = false;
};
std::optional<DissolvedFreeWater> dissolve_free_water(const std::vector<qr_int>& thermo_opt,
                                                      const std::vector<qr_int>& ids, const std::vector<double>& z,
                                                      std::size_t water, double t, double p);

// A stream of `flow` held whole by that liquid and free water (a block with no vapour of its own,
// wherever a flash puts part of the stream): their molar flows, and the stream's molar enthalpy and
// volume as the two phases make them, the free water's its own (water_enth, water_mvol).
struct FreeWaterShares {
  double liquid_mole = 0.0, water_mole = 0.0, enth = 0.0, mvol = 0.0;
};
FreeWaterShares share_stream(const DissolvedFreeWater& d, double flow, double water_enth, double water_mvol);

}  // namespace qrorb::models
