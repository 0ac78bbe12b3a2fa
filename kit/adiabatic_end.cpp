#include "kit/adiabatic_end.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "kit/stream_properties.h"
#include "qrorb/flash_init.h"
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

double free_water_flash_property(const models::FlashStartOptions& f, const std::vector<Int>& ids,
                                 const std::vector<double>& z, double t, double p, Int spec, Int& err) {
  const std::size_t nc = ids.size();
  const Int n = static_cast<Int>(nc), split = 0, fw_vle = f.gen_opt[GEN_OPT_FREE_WATER_VLE], trace = 0, iter = 1,
            msg = f.message_unit;
  const qr_logical t_adjusted = 1;
  std::vector<Int> opt = f.thermo_opt;
  std::vector<double> xl(nc), yv(nc), k(nc), lphi(nc), vphi(nc);
  double eff = 1.0, vfrac = 0.0, wfrac = 0.0, mvapf = 0.0, value = 0.0, slope = 0.0;
  const double zero = 0.0;
  Int calls = 0;
  KAV_XFLSTEP(opt.data(), &split, &f.nfw, &fw_vle, &n, ids.data(), z.data(), xl.data(), yv.data(), &t, &p, &eff,
              &vfrac, &wfrac, &mvapf, k.data(), lphi.data(), vphi.data(), &value, &slope, &spec, &zero, &t_adjusted,
              &trace, &iter, nullptr, &msg, &calls);
  if (calls != 0 || !std::isfinite(value)) ++err;
  return value;
}

namespace {

// Where `value` of the property lies between the bracket's sides: the share below it where they
// stay apart (a jump), none where the bracket closed on a smooth property. A smooth property
// moves across the closed bracket about as much as across one more of its widths below it; a
// jump is a thousand times that. Measured against the value alone, a property whose value there
// lies near its zero (an enthalpy near its reference) read its own slope across the bracket as a
// jump.
std::optional<double> jump_share(const PropertyAt& property, const TemperatureBracket& b, double value) {
  const double jump = b.above - b.below;
  if (!(jump > 1e-6 * std::max(1.0, std::fabs(value)))) return std::nullopt;
  Int err = 0;
  const double before = property(b.lo - (b.hi - b.lo), err);
  if (err == 0 && std::isfinite(before) && !(jump > 1e3 * std::fabs(b.below - before))) return std::nullopt;
  return std::clamp((value - b.below) / jump, 0.0, 1.0);
}

// The brackets close to a billionth of the temperature: across that a property that does not jump
// moves far less than the jump's test above.
constexpr double kClosed = 1e-9;

}  // namespace

std::optional<EndState> isentropic_end(const PropertyAt& enthalpy, const PropertyAt& entropy, double lowest,
                                       double s_in, double t_guess) {
  const auto b = temperature_bracket(entropy, s_in, t_guess, lowest, kClosed);
  if (!b) return std::nullopt;
  EndState e{0.5 * (b->lo + b->hi), 0.0, jump_share(entropy, *b, s_in)};
  Int err = 0;
  if (e.split) {
    const double below = enthalpy(b->lo, err), above = enthalpy(b->hi, err);
    e.h = below + *e.split * (above - below);
  } else {
    e.h = enthalpy(e.t, err);
  }
  if (err != 0) return std::nullopt;
  return e;
}

std::optional<EndState> end_at_enthalpy(const PropertyAt& enthalpy, double lowest, double h, double t_guess) {
  const auto b = temperature_bracket(enthalpy, h, t_guess, lowest, kClosed);
  if (!b) return std::nullopt;
  return EndState{0.5 * (b->lo + b->hi), h, jump_share(enthalpy, *b, h)};
}

std::optional<AdiabaticEnd> adiabatic_end(const PropertyAt& enthalpy, const PropertyAt& entropy, double lowest,
                                          double h_in, double s_in, double share, double t_guess) {
  const auto ideal = isentropic_end(enthalpy, entropy, lowest, s_in, t_guess);
  if (!ideal) return std::nullopt;
  const auto actual = end_at_enthalpy(enthalpy, lowest, h_in + share * (ideal->h - h_in), ideal->t);
  if (!actual) return std::nullopt;
  return AdiabaticEnd{*ideal, *actual};
}

std::optional<AdiabaticEnd> adiabatic_end(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                          const std::vector<double>& z, Int code, double h_in, double s_in,
                                          double p_out, double share, double t_guess) {
  auto stream = [&](double t, Int& err) { return stream_enthalpy_entropy(thermo_opt, ids, z, code, t, p_out, err); };
  return adiabatic_end([&](double t, Int& err) { return stream(t, err).first; },
                       [&](double t, Int& err) { return stream(t, err).second; }, absolute_zero(thermo_opt), h_in,
                       s_in, share, t_guess);
}

}  // namespace qrorb::kit
