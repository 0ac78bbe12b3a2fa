#include "models/common/liquid_beside_free_water.h"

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
  out.wfugc = free_water_coefficient(thermo_opt, water_id, t, p, q);
  return out;
}

}  // namespace qrorb::models
