/*
 * Builds starting values for a liquid that shares a block with free water. Property calls for pure
 * water and for the liquid mixture supply the coefficients, and a fixed-point loop joins the two
 * to find how much water the liquid dissolves. The resulting fraction, state and liquid share then
 * split a stream's flow, enthalpy and volume between the phases. Failed property calls come back
 * as empty optionals, and no state is kept between calls.
 */
#include "models/common/liquid_beside_free_water.h"

#include <cmath>
#include <utility>

#include "qrorb/thermo.h"
#include "thermo/solubility_cap.h"

namespace qrorb::models {

std::optional<double> free_water_coefficient(const std::vector<qr_int>& thermo_opt, qr_int water_id, double t,
                                             double p, double q) {
  const qr_int code = -1, one = 1;
  const double pure = 1.0;
  double dx = 0.0, phi = 0.0, phi2 = 0.0, k = 0.0;
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS);
  qr_int err = 0;
  KAV_THERMO(thermo_opt.data(), &code, &one, &water_id, &pure, &pure, &t, &p, res1.data(), res2.data(), &phi,
             &phi2, &k, &dx, &err);
  if (err != 0) return std::nullopt;
  double capped = 0.0;
  if (q > 0.0) thermo::cap_solubility(thermo_opt.data(), t, q, phi, capped);
  return phi;
}

std::optional<LiquidBesideFreeWater> liquid_beside_free_water(const std::vector<qr_int>& thermo_opt,
                                                              qr_int water_id, double liquid_mole,
                                                              double water_mole, double t, double p, double q) {
  const double flow = liquid_mole + water_mole;
  if (!(flow > 0.0)) return std::nullopt;
  LiquidBesideFreeWater out;
  out.lfrac = liquid_mole / flow;
  // A failed property call leaves only this member empty; the result itself still holds a value,
  // so test both.
  out.wfugc = free_water_coefficient(thermo_opt, water_id, t, p, q);
  return out;
}

std::optional<LiquidState> liquid_state(const std::vector<qr_int>& thermo_opt, const std::vector<qr_int>& ids,
                                        const std::vector<double>& comp, double t, double p) {
  const qr_int code = -1, n = static_cast<qr_int>(ids.size());
  // The property call receives bare pointers and one count, so a shorter composition would be read
  // past its end.
  if (comp.size() != ids.size()) return std::nullopt;
  double dx = 0.0;
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), phi2(ids.size()), k(ids.size());
  LiquidState s;
  s.fugc.assign(ids.size(), 0.0);
  qr_int err = 0;
  KAV_THERMO(thermo_opt.data(), &code, &n, ids.data(), comp.data(), comp.data(), &t, &p, res1.data(), res2.data(),
             s.fugc.data(), phi2.data(), k.data(), &dx, &err);
  if (err != 0) return std::nullopt;
  s.enth = res1[2], s.mvol = res1[1];
  return s;
}

std::optional<DissolvedFreeWater> dissolve_free_water(const std::vector<qr_int>& thermo_opt,
                                                      const std::vector<qr_int>& ids, const std::vector<double>& z,
                                                      std::size_t water, double t, double p) {
  const std::size_t nc = ids.size();
  if (water >= nc || z.size() != nc) return std::nullopt;
  const double zw = z[water];
  // A water fraction of 1 would also make the division by 1 - zw below a division by zero.
  if (!(zw > 0.0 && zw < 1.0)) return std::nullopt;
  DissolvedFreeWater d;
  d.comp.assign(nc, 0.0);
  // The liquid at water fraction xw, the others in the feed's shares; false where the property
  // call fails or gives the water no coefficient.
  auto fill = [&](double xw) {
    // Keeps the sum at 1: with zw 0.2 and xw 0.01, a feed fraction of 0.4 becomes 0.4 / 0.8 * 0.99
    // = 0.495.
    for (std::size_t i = 0; i < nc; ++i) d.comp[i] = i == water ? xw : z[i] / (1.0 - zw) * (1.0 - xw);
    auto s = liquid_state(thermo_opt, ids, d.comp, t, p);
    if (!s || !(s->fugc[water] > 0.0)) return false;
    d.state = std::move(*s);
    return true;
  };
  double xw = 0.0;
  for (int it = 0; it < 100 && !d.settled; ++it) {
    if (!fill(xw)) return std::nullopt;
    const std::optional<double> phiw = free_water_coefficient(thermo_opt, ids[water], t, p, d.state.fugc[water]);
    if (!phiw) return std::nullopt;
    const double next = *phiw / d.state.fugc[water];
    d.settled = std::abs(next - xw) < 1e-12;
    xw = next;
  }
  // The loop leaves the composition and state at the previous xw, so they are refilled at the
  // final one.
  if (!(xw > 0.0 && xw < zw) || !fill(xw)) return std::nullopt;
  // Only the liquid holds the other components: zw 0.2 and xw 0.01 give 0.8 / 0.99, about 0.808.
  d.lfrac = (1.0 - zw) / (1.0 - xw);
  return d;
}

FreeWaterShares share_stream(const DissolvedFreeWater& d, double flow, double water_enth, double water_mvol) {
  FreeWaterShares s;
  // Taking the water by difference makes the two flows add up to the stream's.
  s.liquid_mole = d.lfrac * flow, s.water_mole = flow - s.liquid_mole;
  s.enth = d.lfrac * d.state.enth + (1.0 - d.lfrac) * water_enth;
  s.mvol = d.lfrac * d.state.mvol + (1.0 - d.lfrac) * water_mvol;
  return s;
}

}  // namespace qrorb::models
