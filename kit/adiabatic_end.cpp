#include "kit/adiabatic_end.h"

#include <utility>

#include "kit/stream_properties.h"
#include "kit/tp_flash.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

// Molar enthalpy and entropy of one phase (code 1 vapour, -1 liquid) of composition z at t and p.
std::pair<double, double> phase_enthalpy_entropy(const std::vector<Int>& opt, Int code, const std::vector<Int>& ids,
                                                 const std::vector<double>& z, double t, double p, Int& err) {
  const Int nc = static_cast<Int>(ids.size());
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), phi1(ids.size()), phi2(ids.size()),
      k(ids.size());
  double dx = 0;
  KAV_THERMO(opt.data(), &code, &nc, ids.data(), z.data(), z.data(), &t, &p, res1.data(), res2.data(), phi1.data(),
             phi2.data(), k.data(), &dx, &err);
  const std::vector<double>& r = code == 1 ? res2 : res1;
  return {r[2], r[4]};  // record words 3 and 5
}

}  // namespace

std::pair<double, double> stream_enthalpy_entropy(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                                  const std::vector<double>& z, Int code, double t, double p,
                                                  Int& err) {
  // The property calls at the level that adds the entropy; the flash at the options' own.
  std::vector<Int> opt = thermo_opt;
  opt[THERMO_OPT_LEVEL - 1] = 3;
  if (code != 0) return phase_enthalpy_entropy(opt, code, ids, z, t, p, err);
  const TpSplit s = tp_flash(thermo_opt, ids, z, t, p, err);
  if (!s.converged) ++err;
  if (s.phase != 0) return phase_enthalpy_entropy(opt, s.phase, ids, z, t, p, err);
  const auto [hv, sv] = phase_enthalpy_entropy(opt, 1, ids, s.y, t, p, err);
  const auto [hl, sl] = phase_enthalpy_entropy(opt, -1, ids, s.x, t, p, err);
  return {s.vfrac * hv + (1.0 - s.vfrac) * hl, s.vfrac * sv + (1.0 - s.vfrac) * sl};
}

std::optional<AdiabaticEnd> adiabatic_end(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                          const std::vector<double>& z, Int code, double h_in, double s_in,
                                          double p_out, double share, double t_guess) {
  auto stream = [&](double t, Int& err) { return stream_enthalpy_entropy(thermo_opt, ids, z, code, t, p_out, err); };
  const double lowest = absolute_zero(thermo_opt);
  AdiabaticEnd e;
  const auto ts = temperature_where([&](double t, Int& err) { return stream(t, err).second; }, s_in, t_guess, lowest);
  if (!ts) return std::nullopt;
  Int err = 0;
  e.t_ideal = *ts;
  e.h_ideal = stream(e.t_ideal, err).first;
  if (err != 0) return std::nullopt;
  e.h = h_in + share * (e.h_ideal - h_in);
  const auto t = temperature_where([&](double at, Int& er) { return stream(at, er).first; }, e.h, e.t_ideal, lowest);
  if (!t) return std::nullopt;
  e.t = *t;
  return e;
}

}  // namespace qrorb::kit
