#include "kit/initial_flash.h"

#include <algorithm>

#include <cmath>
#include <cstdint>

#include "qrorb/flash_init.h"
#include "qrorb/thermo.h"
#include "thermo/option_words.h"

namespace qrorb::kit {

std::optional<InitialFlash> initial_flash(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                          const std::vector<double>& z, double flow, double t, double p, Int water) {
  const std::size_t nc = ids.size();
  std::vector<Int> opt = thermo_opt;
  const Int phase = 0, ncomp = static_cast<Int>(nc), murphree = 0, fw_vle = 0, spec_type = -1, spec_free = 1,
            trace = 0, unit = message_unit();
  double h = 0, v = 0, spec_value = 0.0, feff = 0;
  double wtemp = 0, wpres = 0, wenth = 0, wmvol = 0, wcomp = 0, wfrac = 0, wvp = 0, mvapf = 1, deriv = 0;
  std::vector<double> lphi(nc), vphi(nc), kval(nc);
  std::vector<double> lres(KAV_THERMO_RES_WORDS), vres(KAV_THERMO_RES_WORDS);
  InitialFlash f;
  f.v.comp.assign(nc, 0.0), f.v.fugc.assign(nc, 0.0), f.l.comp.assign(nc, 0.0), f.l.fugc.assign(nc, 0.0);
  Int errors = 0;
  KAV_FLASHINI(opt.data(), &phase, &ncomp, ids.data(), &water, &murphree, &fw_vle, &spec_type, &spec_free, &spec_value,
               &flow, &t, &p, &h, &v, z.data(), &f.vfrac, &feff, &f.v.mole, &f.v.temp, &f.v.pres, &f.v.enth,
               &f.v.mvol, f.v.comp.data(), &f.v.sum, f.v.fugc.data(), &f.l.mole, &f.l.temp, &f.l.pres, &f.l.enth,
               &f.l.mvol, f.l.comp.data(), &f.l.sum, f.l.fugc.data(), &f.wmole, &wtemp, &wpres, &wenth, &wmvol,
               &wcomp, &wfrac, &wvp, &mvapf, lres.data(), vres.data(), lphi.data(), vphi.data(), kval.data(), &deriv,
               &trace, nullptr, &unit, &errors);
  if (errors != 0) return std::nullopt;
  return f;
}

namespace {

// A liquid slot's fugacity coefficients, enthalpy and molar volume at its composition; false
// where the property call counts errors.
bool liquid_properties(const std::vector<Int>& opt, const std::vector<Int>& ids, FlashSlot& s) {
  const Int code = -1, n = static_cast<Int>(ids.size());
  double dx = 0.0;
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), phi2(ids.size()), k(ids.size());
  s.fugc.assign(ids.size(), 0.0);
  Int err = 0;
  KAV_THERMO(opt.data(), &code, &n, ids.data(), s.comp.data(), s.comp.data(), &s.temp, &s.pres, res1.data(),
             res2.data(), s.fugc.data(), phi2.data(), k.data(), &dx, &err);
  s.enth = res1[2], s.mvol = res1[1];
  return err == 0;
}

// The other components dissolved in the water at the liquid's fugacity (at most half of it:
// they dissolve in it sparingly), the water the rest.
void dissolve(const FlashSlot& l, std::size_t iw, FlashSlot& w) {
  double others = 0.0;
  for (std::size_t i = 0; i < w.comp.size(); ++i) {
    if (i == iw) continue;
    w.comp[i] = w.fugc[i] > 0.0 ? l.comp[i] * l.fugc[i] / w.fugc[i] : 0.0;
    others += w.comp[i];
  }
  if (others > 0.5)
    for (std::size_t i = 0; i < w.comp.size(); ++i)
      if (i != iw) w.comp[i] *= 0.5 / others;
  w.comp[iw] = 1.0 - std::min(others, 0.5);
}

}  // namespace

namespace {

// Phase fractions (vapour, water-rich liquid) of feed z at K-values relative to the liquid: the
// root of the two Rachford-Rice sums, extended past the phase boundaries as the block's split is
// (a phase the feed lacks takes a fraction below 0, not 0, where the rows of the clipped and
// complementarity forms have their kinks), but no further than one feed past either end. Newton
// steps are halved to keep every phase's composition positive and the fractions within that.
void three_phase_fractions(const std::vector<double>& z, const std::vector<double>& kv, const std::vector<double>& kw,
                           double& bv, double& bw) {
  auto positive = [&](double v, double w) {
    if (v < -1.0 || v > 2.0 || w < -1.0 || w > 2.0) return false;
    for (std::size_t i = 0; i < z.size(); ++i)
      if (z[i] > 0.0 && !(1.0 + v * (kv[i] - 1.0) + w * (kw[i] - 1.0) > 0.0)) return false;
    return true;
  };
  for (int it = 0; it < 200; ++it) {
    double f1 = 0.0, f2 = 0.0, a11 = 0.0, a12 = 0.0, a22 = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) {
      const double d = 1.0 + bv * (kv[i] - 1.0) + bw * (kw[i] - 1.0);
      const double u = kv[i] - 1.0, v = kw[i] - 1.0, q = z[i] / (d * d);
      f1 += z[i] * u / d, f2 += z[i] * v / d;
      a11 -= u * u * q, a12 -= u * v * q, a22 -= v * v * q;
    }
    const double det = a11 * a22 - a12 * a12;
    if (!(std::abs(det) > 0.0)) return;
    const double dv = -(f1 * a22 - f2 * a12) / det, dw = -(a11 * f2 - a12 * f1) / det;
    double t = 1.0;
    for (int cut = 0; cut < 60 && !positive(bv + t * dv, bw + t * dw); ++cut) t *= 0.5;
    if (!positive(bv + t * dv, bw + t * dw)) return;
    bv += t * dv, bw += t * dw;
    if (std::abs(t * dv) + std::abs(t * dw) < 1e-14) return;
  }
}

}  // namespace

std::optional<ThreePhases> three_phase_split(const std::vector<Int>& thermo_opt, const std::vector<Int>& ids,
                                             const std::vector<double>& z, const InitialFlash& f, Int water) {
  const std::size_t nc = ids.size(), iw = static_cast<std::size_t>(water - 1);
  if (water < 1 || iw >= nc || !(f.l.mole + f.wmole + f.v.mole > 0.0)) return std::nullopt;
  const double flow = f.v.mole + f.l.mole + f.wmole;
  ThreePhases s{f.v, f.l, FlashSlot{}, f.v.mole / flow, f.wmole / flow};
  FlashSlot &v = s.v, &l = s.l, &w = s.w;
  w.temp = l.temp, w.pres = l.pres, w.sum = 1.0;
  w.comp.assign(nc, 0.0);
  w.comp[iw] = 1.0;
  if (!liquid_properties(thermo_opt, ids, w)) return std::nullopt;
  dissolve(l, iw, w);
  // Components the property calls keep out of the vapour (after the distributing range) have no
  // K-value of the vapour.
  thermo::ListRange comp{}, dist{};
  thermo::list_ranges(thermo_opt.data(), static_cast<std::int64_t>(nc), comp, dist);
  std::vector<double> kv(nc), kw(nc), phiv(nc), k(nc);
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS);
  const Int code = 0, n = static_cast<Int>(nc);
  double t = l.temp, p = l.pres, dx = 0.0;
  bool settled = false;
  for (int it = 0; it < 200 && !settled; ++it) {
    Int err = 0;
    KAV_THERMO(thermo_opt.data(), &code, &n, ids.data(), l.comp.data(), v.comp.data(), &t, &p, res1.data(),
               res2.data(), l.fugc.data(), phiv.data(), k.data(), &dx, &err);
    if (err != 0 || !liquid_properties(thermo_opt, ids, w)) return std::nullopt;
    double change = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
      const auto pos = static_cast<std::int64_t>(i) + 1;
      const double nv = pos > dist.last || !(phiv[i] > 0.0) ? 0.0 : l.fugc[i] / phiv[i];
      const double nw = w.fugc[i] > 0.0 ? l.fugc[i] / w.fugc[i] : 0.0;
      if (it > 0 && nv > 0.0 && kv[i] > 0.0) change = std::max(change, std::abs(std::log(nv / kv[i])));
      if (it > 0 && nw > 0.0 && kw[i] > 0.0) change = std::max(change, std::abs(std::log(nw / kw[i])));
      kv[i] = nv, kw[i] = nw;
    }
    settled = it > 0 && change < 1e-9;
    three_phase_fractions(z, kv, kw, s.vfrac, s.wfrac);
    double sx = 0.0, sy = 0.0, sw = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
      const double d = 1.0 + s.vfrac * (kv[i] - 1.0) + s.wfrac * (kw[i] - 1.0);
      l.comp[i] = z[i] / d, v.comp[i] = kv[i] * l.comp[i], w.comp[i] = kw[i] * l.comp[i];
      sx += l.comp[i], sy += v.comp[i], sw += w.comp[i];
    }
    for (std::size_t i = 0; i < nc; ++i) {
      if (sx > 0.0) l.comp[i] /= sx;
      if (sy > 0.0) v.comp[i] /= sy;
      if (sw > 0.0) w.comp[i] /= sw;
    }
  }
  // Each phase's properties at its composition.
  Int err = 0;
  KAV_THERMO(thermo_opt.data(), &code, &n, ids.data(), l.comp.data(), v.comp.data(), &t, &p, res1.data(),
             res2.data(), l.fugc.data(), v.fugc.data(), k.data(), &dx, &err);
  if (err != 0 || !liquid_properties(thermo_opt, ids, l) || !liquid_properties(thermo_opt, ids, w))
    return std::nullopt;
  v.enth = res2[2], v.mvol = res2[1];
  v.sum = l.sum = w.sum = 1.0;
  // The phases' flows as the clipped fractions give them.
  v.mole = std::max(s.vfrac, 0.0) * flow, w.mole = std::max(s.wfrac, 0.0) * flow;
  l.mole = std::max(flow - v.mole - w.mole, 0.0);
  return s;
}

}  // namespace qrorb::kit
