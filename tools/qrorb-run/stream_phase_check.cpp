#include "stream_phase_check.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/inlet_fill.h"
#include "kit/instance.h"
#include "qrorb/components.h"
#include "qrorb/thermo.h"
#include "stream_state.h"

namespace qrorb::run {
namespace {

using kit::Int;

enum class RootKind { two_roots, liquid, vapour, undecided };

// Molar volume (ft3/lbmol) of the root a property call of this phase code finds at t (R), p (PSIA).
double molar_volume(const std::vector<Int>& opt, Int code, const std::vector<Int>& ids, const std::vector<double>& z,
                    double t, double p, Int& err) {
  const Int nc = static_cast<Int>(ids.size());
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(ids.size()), phi2(ids.size()),
      k(ids.size());
  double dx = 0.0;
  Int e = 0;
  KAV_ATHERMO(opt.data(), &code, &nc, ids.data(), z.data(), z.data(), &t, &p, r1.data(), r2.data(), phi1.data(),
              phi2.data(), k.data(), &dx, &e);
  err += e;
  return code == 1 ? r2[1] : r1[1];
}

// The phase identification parameter of the root a call of this code follows near (t, p):
// V (d2V/dT dP) / ((dV/dP) (dV/dT)), above 1 on the liquid side of the cubic, below 1 on the
// vapour side (an ideal gas gives 1). Central differences over a small step of each.
double identification(const std::vector<Int>& opt, Int code, const std::vector<Int>& ids,
                      const std::vector<double>& z, double t, double p, Int& err) {
  const double ht = 1e-4 * t, hp = 1e-4 * p;
  auto v = [&](double dt, double dp) { return molar_volume(opt, code, ids, z, t + dt, p + dp, err); };
  const double v0 = v(0, 0);
  const double vt = (v(ht, 0) - v(-ht, 0)) / (2 * ht), vp = (v(0, hp) - v(0, -hp)) / (2 * hp);
  const double vtp = (v(ht, hp) - v(ht, -hp) - v(-ht, hp) + v(-ht, -hp)) / (4 * ht * hp);
  return v0 * vtp / (vp * vt);
}

// Which root the property calls find at t (R) and p (PSIA): two (each phase its own), or one, on
// the liquid or the vapour side. Above the mixture's pseudo-critical temperature (Kay's rule) no
// liquid forms and one root is no phase's in particular; calls of the two codes that disagree
// near the state (a spinodal within the steps) leave it undecided.
RootKind root_kind(const std::vector<Int>& opt, const std::vector<Int>& ids, const std::vector<double>& z, double t,
                   double p, Int& err) {
  const double vv = molar_volume(opt, 1, ids, z, t, p, err), vl = molar_volume(opt, -1, ids, z, t, p, err);
  if (std::fabs(vv - vl) > 1e-9 * std::fabs(vv)) return RootKind::two_roots;
  double tc = 0.0, weight = 0.0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const double tci = KAV_CRITPROP[2][static_cast<std::size_t>(ids[i] - 1)];
    if (tci > 0.0) tc += z[i] * tci, weight += z[i];
  }
  if (!(weight > 0.0) || !(t < tc / weight)) return RootKind::undecided;
  const double by_vapour = identification(opt, 1, ids, z, t, p, err),
               by_liquid = identification(opt, -1, ids, z, t, p, err);
  if (by_vapour > 1.0 && by_liquid > 1.0) return RootKind::liquid;
  if (by_vapour < 1.0 && by_liquid < 1.0) return RootKind::vapour;
  return RootKind::undecided;
}

}  // namespace

long long say_streams_in_another_phase(kit::Member& m, Int& errors) {
  auto at = [&m](Int pos) { return m.x[static_cast<std::size_t>(pos - 1)]; };
  const auto n = static_cast<Int>(m.x.size());
  long long lines = 0;
  for (const kit::Stream& s : m.instance->streams()) {
    // Each substream of an outlet the model gives one phase, with a state, at the code a host fills
    // it with (kit/inlet_fill.h): a class's "MIXED" substream, wherever the class names it, at the
    // stream's phase; a substream the class names otherwise is one phase without equilibrium, no
    // vapour's or liquid's. One without flow is in no phase. An inlet's phase is its source's (an
    // upstream outlet, checked there, or the case's values).
    if (s.inlet || s.ids.empty()) continue;
    const Int code = kit::fill_code(s);
    if (code != 1 && code != -1) continue;
    const std::vector<Int>* topt = kit::fill_options(*m.instance, s);
    if (topt == nullptr) continue;
    if (s.temp < 1 || s.temp > n || s.pres < 1 || s.pres > n || s.comp < 1 ||
        s.comp + static_cast<Int>(s.ids.size()) - 1 > n)
      continue;
    if (s.flow >= 1 && s.flow <= n && !(at(s.flow) > 0.0)) continue;
    std::vector<double> z(s.ids.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) sum += z[i] = at(s.comp + static_cast<Int>(i));
    if (!(sum > 0.0)) continue;
    for (double& e : z) e /= sum;
    const std::string& tu = m.units[static_cast<std::size_t>(s.temp - 1)];
    const std::string& pu = m.units[static_cast<std::size_t>(s.pres - 1)];
    const auto tr = value_in(at(s.temp), tu, "R"), pa = value_in(at(s.pres), pu, "PSIA");
    if (!tr || !pa || !(*tr > 0.0) || !(*pa > 0.0)) continue;
    const RootKind kind = root_kind(*topt, s.ids, z, *tr, *pa, errors);
    const bool vapour = code == 1;
    if (!(vapour ? kind == RootKind::liquid : kind == RootKind::vapour)) continue;
    // A further substream is named as the labels name it (OUT/2).
    const std::string name = s.substream > 1 ? s.name + "/" + std::to_string(s.substream) : s.name;
    std::printf(
        "%s root not physical: %s is a %s stream, but at %.6g %s and %.6g %s the only root of its composition is a "
        "%s's: its enthalpy and molar volume are a %s's\n",
        m.name().c_str(), name.c_str(), vapour ? "vapour" : "liquid", at(s.temp), tu.c_str(), at(s.pres),
        pu.c_str(), vapour ? "liquid" : "vapour", vapour ? "liquid" : "vapour");
    ++lines;
  }
  return lines;
}

}  // namespace qrorb::run
