// A host with components loaded and an option record in kelvin and bar, and the initialisation
// flash called through its entry point with every slot of one flash block.
#pragma once

#include <string>
#include <vector>

#include "qrorb/flash_init.h"
#include "qrorb/option_words.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

// The slots of one flash block as KAV_FLASHINI leaves them.
struct Block {
  explicit Block(std::size_t n)
      : vcomp(n, -7.0), vfugc(n, -7.0), lcomp(n, -7.0), lfugc(n, -7.0), lphi(n), vphi(n), kval(n) {}
  double feed_temp = 0, feed_pres = 0, feed_enth = -7, feed_mvol = -7, vfrac = -7, feff = -7;
  double vmole = -7, vtemp = -7, vpres = -7, venth = -7, vmvol = -7, vsum = -7;
  double lmole = -7, ltemp = -7, lpres = -7, lenth = -7, lmvol = -7, lsum = -7;
  double wmole = -7, wtemp = -7, wpres = -7, wenth = -7, wmvol = -7, wcomp = -7, wfrac = -7, wvp = -7, mvapf = -7;
  std::vector<double> vcomp, vfugc, lcomp, lfugc, lphi, vphi, kval;
  std::array<double, 20> lres{}, vres{};
  double deriv = 0;
  qr_int ierr = 0;
};

struct FlashCase {
  qr_int spec_type = -1, spec_free = 1, water_index = 0, murphree = 0, fw_vle = 0, trace = 0;
  double spec_value = 0.0, feed_mole = 100.0, t = 0.0, p = 0.0;
  std::vector<double> z;
};

class FlashInitFixture : public ThermoFixture {
 protected:
  // Loads the components and prepares the record: K, Bar, level 4, every component distributing.
  void components(const std::vector<std::string>& names) {
    ids_ = load(names);
    opt_ = Options();
    const qr_int n = static_cast<qr_int>(names.size());
    opt_.set(THERMO_OPT_LEVEL, 4);
    opt_.set(THERMO_OPT_TEMP_UNIT, unit_number("K"));
    opt_.set(THERMO_OPT_PRES_UNIT, unit_number("Bar"));
    opt_.set(THERMO_OPT_COMP_FIRST, 1);
    opt_.set(THERMO_OPT_COMP_LAST, n);
    opt_.set(THERMO_OPT_DIST_FIRST, 1);
    opt_.set(THERMO_OPT_DIST_LAST, n);
    opt_.set(THERMO_OPT_FUGACITY, 1);
  }
  qr_int nc() const { return static_cast<qr_int>(ids_.size()); }

  Block flashini(const FlashCase& c) {
    Block b(ids_.size());
    b.feed_temp = c.t;
    b.feed_pres = c.p;
    const qr_int phase = 0, unit = kMessageUnit, n = nc();
    KAV_FLASHINI(opt_.data(), &phase, &n, ids_.data(), &c.water_index, &c.murphree, &c.fw_vle, &c.spec_type,
                 &c.spec_free, &c.spec_value, &c.feed_mole, &b.feed_temp, &b.feed_pres, &b.feed_enth, &b.feed_mvol,
                 c.z.data(), &b.vfrac, &b.feff, &b.vmole, &b.vtemp, &b.vpres, &b.venth, &b.vmvol, b.vcomp.data(),
                 &b.vsum, b.vfugc.data(), &b.lmole, &b.ltemp, &b.lpres, &b.lenth, &b.lmvol, b.lcomp.data(), &b.lsum,
                 b.lfugc.data(), &b.wmole, &b.wtemp, &b.wpres, &b.wenth, &b.wmvol, &b.wcomp, &b.wfrac, &b.wvp,
                 &b.mvapf, b.lres.data(), b.vres.data(), b.lphi.data(), b.vphi.data(), b.kval.data(), &b.deriv,
                 &c.trace, nullptr, &unit, &b.ierr);
    return b;
  }

  // The isothermal flash alone.
  struct Iso {
    std::vector<double> x, y, k, lphi, vphi;
    std::array<double, 20> lres{}, vres{};
    double vfrac = 0, wfrac = -7, mvapf = -7;
    qr_int ierr = 0;
  };
  Iso iflash(const std::vector<double>& z, double t, double p, double eff = 1.0, qr_int water = 0,
             qr_int fw_vle = 0, qr_int phase = 0) {
    const std::size_t n = ids_.size();
    Iso r{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n), std::vector<double>(n),
          std::vector<double>(n)};
    const qr_int unit = kMessageUnit, count = nc();
    const qr_logical guess = 0;
    KAV_IFLASH(opt_.data(), &phase, &water, &fw_vle, &count, ids_.data(), z.data(), r.x.data(), r.y.data(), &t, &p,
               &eff, &r.vfrac, &r.wfrac, &r.mvapf, r.k.data(), r.lphi.data(), r.vphi.data(), r.lres.data(),
               r.vres.data(), &guess, nullptr, &unit, &r.ierr);
    return r;
  }

  std::vector<qr_int> ids_;
  Options opt_;
};

inline const std::vector<std::string> kBenzeneToluene = {"BENZENE", "TOLUENE"};
inline const std::vector<std::string> kGas = {"N2", "METHANE", "ETHANE", "PROPANE", "NBUTANE"};
inline const std::vector<double> kGasFeed = {0.02, 0.70, 0.10, 0.10, 0.08};

}  // namespace qrorb::test
