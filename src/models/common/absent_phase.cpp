/*
 * Finds the trial composition of a phase a stream lacks by successive substitution against the
 * phase it has. Each pass evaluates both slots at their current fractions, then replaces the
 * absent phase's fractions from the ratio of fugacity coefficients; the present phase's fractions
 * stay fixed. The new fractions are not normalised, because their sum is itself a result.
 */
#include "models/common/absent_phase.h"

#include <algorithm>
#include <cmath>

#include "flash/init_common.h"
#include "qrorb/thermo.h"

namespace qrorb::models {

bool slot_states(const std::vector<qr_int>& thermo_opt, const std::vector<qr_int>& ids, double t, double p,
                 SlotState& l, SlotState& v) {
  const qr_int code = 0, n = static_cast<qr_int>(ids.size());
  double dx = 0.0;
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), k(ids.size());
  l.fugc.assign(ids.size(), 0.0), v.fugc.assign(ids.size(), 0.0);
  qr_int err = 0;
  // Both slots' fractions must already hold one value per component here; only the other fields
  // are filled in.
  KAV_THERMO(thermo_opt.data(), &code, &n, ids.data(), l.comp.data(), v.comp.data(), &t, &p, res1.data(),
             res2.data(), l.fugc.data(), v.fugc.data(), k.data(), &dx, &err);
  if (err != 0) return false;
  // Components outside the distributing range take the coefficients the block's rows pin them at.
  flashinit::pin_outside_range(thermo_opt.data(), n, l.fugc.data(), v.fugc.data());
  l.enth = res1[2], l.mvol = res1[1], v.enth = res2[2], v.mvol = res2[1];
  return true;
}

std::optional<AbsentPhase> absent_phase(const std::vector<qr_int>& thermo_opt, const std::vector<qr_int>& ids,
                                        const std::vector<double>& present, bool present_liquid,
                                        const std::vector<double>& start, double t, double p,
                                        const std::vector<bool>& held_out) {
  const std::size_t nc = ids.size();
  if (present.size() != nc || start.size() != nc || !(held_out.empty() || held_out.size() == nc))
    return std::nullopt;
  // Held out: those marked, and those the distributing range keeps out of the absent phase.
  const flashinit::OutsideRange range = flashinit::outside_range(thermo_opt.data(), static_cast<qr_int>(nc));
  // An empty held_out marks nothing, and the range test takes component positions counted from 1.
  auto out_of_it = [&](std::size_t i) {
    const qr_int at = static_cast<qr_int>(i) + 1;
    return (!held_out.empty() && held_out[i]) || !(present_liquid ? range.in_vapour(at) : range.in_liquid(at));
  };
  AbsentPhase out;
  // References into out, so the loop serves either case while slot_states() still gets the liquid
  // first.
  SlotState& feed = present_liquid ? out.l : out.v;
  SlotState& absent = present_liquid ? out.v : out.l;
  feed.comp = present, absent.comp = start;
  for (std::size_t i = 0; i < nc; ++i)
    if (out_of_it(i)) absent.comp[i] = 0.0;
  for (int it = 0; it < 100 && !out.settled; ++it) {
    if (!slot_states(thermo_opt, ids, t, p, out.l, out.v)) return std::nullopt;
    double change = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
      if (out_of_it(i)) continue;
      const double own = absent.fugc[i], other = feed.fugc[i];
      // Written as a negation so that a NaN coefficient is refused along with zero and negative
      // ones.
      if (!(own > 0.0) || !std::isfinite(other)) return std::nullopt;
      // Equal fugacities in both phases: a present fraction of 0.5 with coefficient 0.9 against
      // 1.5 gives 0.5 * 0.9 / 1.5 = 0.3.
      const double next = feed.comp[i] * other / own;
      change = std::max(change, std::abs(next - absent.comp[i]));
      absent.comp[i] = next;
    }
    // Running out of the 100 passes is no failure: the last fractions are still returned, with
    // settled false.
    out.settled = change < 1e-12;
  }
  // The states at the fractions the substitution ends with.
  if (!slot_states(thermo_opt, ids, t, p, out.l, out.v)) return std::nullopt;
  out.sum = 0.0;
  for (double c : absent.comp) out.sum += c;
  return out;
}

}  // namespace qrorb::models
