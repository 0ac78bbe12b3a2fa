#include "models/drives/pump_start.h"

#include <cmath>
#include <cstddef>

#include "models/drives/pump_internal.h"
#include "startup/mixture_averages.h"

namespace qrorb::drives::pump {

std::vector<std::pair<qr_int, double>> short_form_start(const ShortFormStart& s, const std::vector<double>& x) {
  std::vector<std::pair<qr_int, double>> out;
  const auto n = static_cast<qr_int>(x.size());
  auto inside = [n](int k, qr_int extra = 0) { return W(k) >= 1 && W(k) + extra <= n; };
  for (int k : {kInTemp, kInPres, kOutMole, kOutTemp, kOutPres, kOutMvol, kEff, kMw, kOutMass, kOutVolu, kDeltaT,
                kDeltaP, kShaftPower, kHead})
    if (!inside(k)) return out;
  if (s.ncomp < 1 || !inside(kOutComp, s.ncomp - 1)) return out;
  auto at = [&x](int k) { return x[static_cast<std::size_t>(W(k) - 1)]; };
  auto put = [&out](int k, double v) {
    if (std::isfinite(v)) out.emplace_back(W(k), v);
  };
  const double dp = at(kOutPres) - at(kInPres);
  const double mw = startup::stream_mw<double>(s.ncomp, s.ids, &x[static_cast<std::size_t>(W(kOutComp) - 1)]);
  const double mass = s.massf * mw * at(kOutMole), volume = s.volf * at(kOutMole) * at(kOutMvol);
  put(kDeltaP, dp);
  put(kDeltaT, at(kOutTemp) - at(kInTemp));
  put(kMw, mw);
  put(kOutMass, mass);
  put(kOutVolu, volume);
  // 0.01 SHAFT_POWER x EFF is both the pressure power and the head power.
  const double eff = at(kEff);
  if (eff == 0.0) return out;
  const double shaft = s.pressf * volume * dp / (0.01 * eff);
  put(kShaftPower, shaft);
  if (s.headf * mass != 0.0) put(kHead, 0.01 * shaft * eff / (s.headf * mass));
  return out;
}

}  // namespace qrorb::drives::pump
