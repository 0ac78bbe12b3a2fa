#include "kit/adiabatic_end.h"

#include <utility>

#include "kit/stream_properties.h"
#include "qrorb/option_words.h"

namespace qrorb::kit {

std::pair<double, double> stream_enthalpy_entropy(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                                  const std::vector<double>& z, Int code, double t, double p,
                                                  Int& err) {
  // The property calls at the level that adds the entropy.
  std::vector<Int> opt = thermo_opt;
  opt[THERMO_OPT_LEVEL - 1] = 3;
  return code != 0 ? phase_words(opt, code, ids, z, t, p, kEnthalpyEntropy, err)
                   : flashed_words(opt, ids, z, t, p, kEnthalpyEntropy, err);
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
