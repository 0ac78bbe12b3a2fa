/*
 * Fills one slot's stretch of X by solving the rows of KAV_RVPRES one after another, for one mole
 * of sample. The liquid volume from a property call fixes the air, the total moles and the mole
 * fractions; a flash of that mixture then yields the pressure and the phases. Each stage needs the
 * results of the one before, so the order cannot change. The formulas mirror the residual rows,
 * and a change to either must be made in both.
 */
#include "models/rvp/rvp_start.h"

#include <algorithm>
#include <vector>

#include "models/common/embedded_flash.h"
#include "models/common/slot_common.h"
#include "models/rvp/rvp_layout.h"
#include "models/rvp/rvp_test_units.h"
#include "qrorb/flash_init.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::rvp {

Int start_slot(const ChamberConfig& c, Int b, double* X) {
  Int err = 0;
  TestUnits u;
  if (!test_units(u)) return 1;
  // Keeping nc within 0 to n means the count of air-only entries, n - nc, cannot go negative; the
  // residual rows clamp the same way.
  const Int n = std::max<Int>(c.n, 0), nc = std::clamp<Int>(c.ncomp, 0, n);
  auto at = [&](Int offset) -> double& { return X[b + offset - 1]; };

  // The sample at 32 F and 1 atm sizes the chamber: four of its volumes of air, five in all.
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), dx(64);
  // Sized by the chamber's n, which is at least nc, so the buffers also serve the sample's call;
  // the minimum of 1 keeps them non-empty when n is 0.
  std::vector<double> phi1(static_cast<std::size_t>(std::max<Int>(n, 1))), phi2 = phi1, kval = phi1;
  {
    slots::OptionCopy opt(c.thermo_opt);
    opt.set(THERMO_OPT_LEVEL, 1);
    const Int liquid = -1;
    KAV_THERMO(opt.data(), &liquid, &nc, c.cids, c.x, c.x, &u.t32, &u.p1, res1.data(), res2.data(), phi1.data(),
               phi2.data(), kval.data(), dx.data(), &err);
    if (err != 0) return err;
  }
  // With vl = 2 and vig = 408.64: va = 8, vc = 10, mair = 0.0196, mtot = 1.0196 and v = 9.808. The
  // 1.0 is the mole of sample.
  const double vl = res1[1], va = kAirVolumes * vl, vc = kChamberVolumes * vl, mair = va / u.vig,
               mtot = 1.0 + mair, v = vc / mtot;
  at(kLiquidVolume) = vl, at(kAirVolume) = va, at(kAirMoles) = mair, at(kChamberVolume) = vc;
  at(kTotalMoles) = mtot, at(kTemperature) = u.t100, at(kMolarVolume) = v;

  // The chamber: the air's share, then the sample's one mole of each component with the air's.
  const bool disjoint = n == c.nair + nc;
  // The first m chamber entries are air components absent from the sample, and the sample's
  // follow: 3 air and 2 sample components with one shared give n = 4 and m = 2.
  const Int m = n - nc;
  auto yair = [&](Int a) { return a >= 1 && a <= c.nair ? c.yair[a - 1] : 0.0; };
  std::vector<double> z(static_cast<std::size_t>(n));
  for (Int k = 1; k <= m; ++k) z[static_cast<std::size_t>(k - 1)] = yair(disjoint ? k : c.airmap[k - 1]) * mair / mtot;
  for (Int j = 1; j <= nc; ++j) {
    const Int k = m + j, a = disjoint ? 0 : c.airmap[k - 1];
    // The fractions sum to (1 + mair) / mtot = 1 when the sample's and the air's each sum to 1 and
    // each air component is mapped once.
    z[static_cast<std::size_t>(k - 1)] = (c.x[j - 1] + mair * yair(a)) / mtot;
  }
  // The mole fractions sit directly after the molar volume, at b + 9 + k, where the residual rows
  // read them.
  for (Int k = 1; k <= n; ++k) at(kMolarVolume + k) = z[static_cast<std::size_t>(k - 1)];

  // The chamber flashed at 100 F and its molar volume, the pressure adjusted from 1 atm.
  const bool water = c.nfw > 0;
  const models::FlashSlots s = flash_slots(b, n, water);
  slots::OptionCopy opt = chamber_options(c.thermo_opt, n);
  opt.set(THERMO_OPT_LEVEL, 4).set(THERMO_OPT_FUGACITY, 1);  // the phases' fugacity coefficients too
  const Int phase = 0, cw = water ? chamber_water(n, nc, c.nfw) : 0, murphree = 0, fw_vle = 0, spec_type = 2,
            spec_free = 0, trace = 0;
  std::vector<Int> words(opt.data(), opt.data() + KAV_THERMO_OPT_WORDS);
  double mole = mtot, t = u.t100, p = u.p1, h = 0.0, mvol = v;
  double vfrac = 0, feff = 0, vmole = 0, vtemp = 0, vpres = 0, venth = 0, vmvol = 0, vsum = 0;
  double lmole = 0, ltemp = 0, lpres = 0, lenth = 0, lmvol = 0, lsum = 0;
  double wmole = 0, wtemp = 0, wpres = 0, wenth = 0, wmvol = 0, wcomp = 0, wfrac = 0, wvp = 0, mvapf = 1, deriv = 0;
  std::vector<double> y(z.size()), vfugc(z.size()), xl(z.size()), lfugc(z.size()), lphi(z.size()), vphi(z.size()),
      k(z.size());
  // res1 and res2 are reused here, which is why vl was taken from res1 earlier. On entry p is only
  // the first guess; afterwards it holds the pressure found.
  KAV_FLASHINI(words.data(), &phase, &n, c.cidsr, &cw, &murphree, &fw_vle, &spec_type, &spec_free, &v, &mole, &t, &p,
               &h, &mvol, z.data(), &vfrac, &feff, &vmole, &vtemp, &vpres, &venth, &vmvol, y.data(), &vsum,
               vfugc.data(), &lmole, &ltemp, &lpres, &lenth, &lmvol, xl.data(), &lsum, lfugc.data(), &wmole, &wtemp,
               &wpres, &wenth, &wmvol, &wcomp, &wfrac, &wvp, &mvapf, res1.data(), res2.data(), lphi.data(),
               vphi.data(), k.data(), &deriv, &trace, nullptr, &c.lun, &err);
  if (err != 0) return err;
  at(kPressure) = p, at(kEnthalpy) = h;
  // kPressure keeps the internal unit, while kRvp holds the same pressure in punit.
  double rvp = p;
  KAV_EUCX(&u.pres, &c.punit, &p, &rvp, &err);
  at(kRvp) = rvp;
  // A position of 0 or below is skipped, so nothing is written ahead of X.
  auto put = [&](Int pos, double value) {
    if (pos > 0) X[pos - 1] = value;
  };
  put(s.at.vfrac, vfrac);
  put(s.at.v.mole, vmole), put(s.at.v.temp, vtemp), put(s.vpres, vpres), put(s.at.v.enth, venth);
  put(s.at.v.mvol, vmvol), put(s.at.v.sum, vsum);
  put(s.at.l.mole, lmole), put(s.at.l.temp, ltemp), put(s.lpres, lpres), put(s.at.l.enth, lenth);
  put(s.at.l.mvol, lmvol), put(s.at.l.sum, lsum);
  for (Int i = 0; i < n; ++i) {
    const auto e = static_cast<std::size_t>(i);
    put(s.at.v.comp + i, y[e]), put(s.at.v.fugc + i, vfugc[e]);
    put(s.at.l.comp + i, xl[e]), put(s.at.l.fugc + i, lfugc[e]);
  }
  if (water) {
    put(s.at.wmole, wmole), put(s.at.wtemp, wtemp), put(s.wpres, wpres), put(s.at.wenth, wenth);
    put(s.at.wmvol, wmvol), put(s.at.wcomp, wcomp), put(s.at.wfrac, wfrac), put(s.wvp, wvp), put(s.at.mvapf, mvapf);
  }
  return err;
}

}  // namespace qrorb::rvp
