// A flange instance for tests: options, property work space and the entry points called as a
// host calls them, generic states, and the Jacobian's structure probed through the twin.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "models/streams/flng_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/flange.h"
#include "qrorb/option_words.h"
#include "support/jacobian_checker.h"
#include "support/twin_jacobian.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

inline constexpr qr_int kFlangeLtres = 20;

// What a configuration changes from the plain flange of three hydrocarbons.
struct FlangeConfig {
  std::string label;
  qr_int fltype = 1;
  qr_int phase = 1;
  bool volume = false;
  bool efficiency = false;  // GEN_OPT word 6 = 1
  bool water = false;       // a fourth component, water, as the free-water phase
};

struct FlangeRun {
  FlangeConfig c;
  Options opt;
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  std::vector<qr_int> comps;
  qr_int nc = 3, nfw = 0, volunit = 0;
  qr_logical wsol = 0, extflash = -1;
  double massfac = 1e-3, volfac = 0.5;
  std::vector<double> tres1, tres2, fug1, fug2, kval, tderiv;
  qr_int nvar = 0, neq = 0, nnz = 0;
  std::string model = "FL1";

  explicit FlangeRun(const FlangeConfig& cfg) : c(cfg) {
    comps = {1, 2, 3};
    if (c.water) {
      comps.push_back(4);
      nc = 4;
      nfw = 4;
    }
    gen[GEN_OPT_FLASH_EFF] = c.efficiency ? 1 : 0;
    volunit = c.volume ? unit_number("CFM") : 0;
    // Property results in the flange's internal units.
    opt.set(THERMO_OPT_TEMP_UNIT, unit_number("F"));
    opt.set(THERMO_OPT_TEMP_UNIT + 1, unit_number("PSIA"));
    opt.set(THERMO_OPT_TEMP_UNIT + 2, unit_number("M BTU/LBMOL"));
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, nc);
    tres1.assign(kFlangeLtres, 0.0);
    tres2.assign(kFlangeLtres, 0.0);
    fug1.assign(static_cast<std::size_t>(nc), 0.0);
    fug2 = fug1;
    kval = fug1;
    tderiv.assign(64, 0.0);
    sizes();
  }

  streams::flange::Layout layout() const {
    return streams::flange::layout(c.fltype, nc, volunit > 0, c.phase, gen[GEN_OPT_FLASH_EFF], nfw);
  }
  void sizes() {
    KAV_FLNGNMZ(gen.data(), opt.data(), &c.phase, &nfw, &nc, comps.data(), &volunit, &c.fltype, &nvar, &neq, &nnz);
  }
  qr_int res(const double* x, double* f, qr_int err = 0) {
    KAV_FLNGRES(model.data(), x, f, &nc, comps.data(), opt.data(), &c.phase, &nfw, gen.data(), &volunit, &c.fltype,
                &massfac, &volfac, &wsol, &extflash, tres1.data(), tres2.data(), fug1.data(), fug2.data(),
                kval.data(), tderiv.data(), nullptr, &kMessageUnit, &err, static_cast<qr_len>(model.size()));
    return err;
  }
  qr_int res(const std::vector<double>& x, std::vector<double>& f) { return res(x.data(), f.data()); }
  qr_int twin(qr_int g_p, qr_int ld, const double* x, const double* gx, qr_int ldf, double* f, double* gf,
              qr_int err) {
    std::vector<double> g[5];
    for (int i = 0; i < 2; ++i) g[i].assign(static_cast<std::size_t>(kFlangeLtres * ld), 0.0);
    for (int i = 2; i < 5; ++i) g[i].assign(static_cast<std::size_t>(nc * ld), 0.0);
    G_KAV_FLNGRES(&g_p, model.data(), x, gx, &ld, f, gf, &ldf, &nc, comps.data(), opt.data(), &c.phase, &nfw,
                  gen.data(), &volunit, &c.fltype, &massfac, &volfac, &wsol, &extflash, tres1.data(), g[0].data(), &ld,
                  tres2.data(), g[1].data(), &ld, fug1.data(), g[2].data(), &ld, fug2.data(), g[3].data(), &ld,
                  kval.data(), g[4].data(), &ld, tderiv.data(), nullptr, &kMessageUnit, &err,
                  static_cast<qr_len>(model.size()));
    return err;
  }
  qr_int other_active() const { return 2 * kFlangeLtres + 3 * nc; }
  void jac(const double* x, double* f, double* values, const JacobianPattern& p, double* work, qr_int lwork,
           qr_int& errors) {
    KAV_FLNGJAC(model.data(), &nvar, &neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
                p.dir_map.data(), &p.col_offset, work, &lwork, &kFlangeLtres, &nc, comps.data(), opt.data(), &c.phase,
                &nfw, gen.data(), &volunit, &c.fltype, &massfac, &volfac, &wsol, &extflash, tres1.data(),
                tres2.data(), fug1.data(), fug2.data(), kval.data(), tderiv.data(), nullptr, &kMessageUnit, &errors,
                static_cast<qr_len>(model.size()));
  }

  // A generic state: values in (0.2, 0.8), the ORB temperature and pressure (F, psia) and the
  // SELVA ones (K, Pa) where a row or property call reads them, fractions that sum to one.
  std::vector<double> state(double shift, double temp_f = 150.0) {
    std::vector<double> x(static_cast<std::size_t>(nvar));
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
    const auto p = layout();
    auto set = [&](qr_int pos, double v) {
      if (pos > 0) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    const double t = temp_f + 10.0 * shift, pr = 60.0 + 5.0 * shift;
    set(p.o_temp, t);
    set(p.o_pres, pr);
    set(p.s_temp, (t + 459.67) / 1.8);
    set(p.s_pres, pr * 6894.757);
    if (p.flash) {
      set(p.v.temp, t + 1.0), set(p.l.temp, t + 2.0);
      set(p.v.pres, pr + 0.5), set(p.l.pres, pr + 0.7);
      if (p.wtemp > 0) set(p.wtemp, t + 3.0), set(p.wpres, pr + 0.9), set(p.wcomp, 1.0);
    }
    double sum = 0.0;
    for (qr_int i = 0; i < nc; ++i) sum += x[static_cast<std::size_t>(p.o_comp - 1 + i)];
    for (qr_int i = 0; i < nc; ++i) x[static_cast<std::size_t>(p.o_comp - 1 + i)] /= sum;
    return x;
  }

  // Variables with a nonzero derivative in each row, by the twin with one direction per variable.
  std::vector<std::vector<qr_int>> structure(const std::vector<double>& x) {
    std::vector<double> f;
    qr_int errors = 0;
    const auto J = twin_dense_jacobian(
        nvar, neq,
        [&](qr_int g_p, qr_int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
          return twin(g_p, ld, x.data(), gx.data(), ld, fo.data(), gf.data(), 0);
        },
        f, errors);
    EXPECT_EQ(errors, 0);
    return nonzero_columns({J});
  }
};

class FlangeFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }
};

}  // namespace qrorb::test
