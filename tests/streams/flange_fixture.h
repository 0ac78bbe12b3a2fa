// A flange for tests: its instance configured by option words from a few switches, its fixed
// positions and generic states.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/families.h"
#include "models/streams/flng_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/flange.h"
#include "qrorb/option_words.h"
#include "support/jacobian_checker.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

// What a configuration changes from the plain flange of three hydrocarbons.
struct FlangeConfig {
  std::string label;
  qr_int fltype = 1;
  qr_int phase = 1;
  bool volume = false;      // a volume-flow unit (CFM)
  bool efficiency = false;  // GEN_OPT word 6 = 1
  bool water = false;       // a fourth component, water, as the free-water phase
};

struct FlangeRun {
  FlangeConfig c;
  std::unique_ptr<kit::Instance> m;
  qr_int nc = 3, nfw = 0, nvar = 0, neq = 0, nnz = 0;
  std::vector<qr_int> comps = {1, 2, 3};
  double massfac = 1e-3, volfac = 1.0 / 60.0;  // the instance's defaults: M lb/h, and CFM with a volume flow

  // The instance of the configuration, with further option words.
  explicit FlangeRun(const FlangeConfig& cfg, const std::vector<std::string>& more = {}) : c(cfg) {
    if (c.water) comps.push_back(4), nc = 4, nfw = 4;
    kit::Options o = kit::Options::parse({"FLTYPE=" + std::to_string(c.fltype), "PHASE=" + std::to_string(c.phase),
                                          "EFFICIENCY=" + std::string(c.efficiency ? "1" : "0"),
                                          "LIST=" + std::string(c.water ? "1,2,3,4" : "1,2,3"),
                                          "NFW=" + std::to_string(nfw)});
    if (c.volume) o.set("VOLUNIT", "CFM");
    o.merge(kit::Options::parse(more));
    if (o.has("NFW")) nfw = o.integer("NFW");
    kit::Int errors = 0;
    m = kit::make({"FLNG", "FL1", "", o}, errors);
    EXPECT_EQ(errors, 0);
    const kit::Sizes s = m->sizes();
    nvar = s.nvar, neq = s.neq, nnz = s.nnz;
  }

  std::vector<qr_int>& opt() { return *m->thermo_options(); }
  streams::flange::Layout layout() const {
    return streams::flange::layout(c.fltype, nc, c.volume, c.phase, c.efficiency ? 1 : 0, nfw);
  }
  qr_int res(const std::vector<double>& x, std::vector<double>& f) { return m->residuals(x.data(), f.data()); }
  qr_int res(const double* x, double* f) { return m->residuals(x, f); }
  // The twin from an error count.
  qr_int twin(qr_int g_p, qr_int ld, const double* x, const double* gx, qr_int ldf, double* f, double* gf,
              qr_int err) {
    return err + m->twin(g_p, x, gx, ld, f, gf, ldf);
  }
  void jac(const double* x, double* f, double* values, const JacobianPattern& p, double* work, qr_int lwork,
           qr_int& errors) {
    kit::Pattern kp;
    kp.row_starts = p.row_starts, kp.columns = p.columns, kp.col_offset = p.col_offset;
    kp.dir_map = p.dir_map, kp.ndir = p.ndir;
    errors += m->jacobian(x, f, values, kp, work, lwork);
  }
  qr_int other_active() const { return m->other_active(); }

  // A generic state: values in (0.2, 0.8), the ORB temperature and pressure (F, psia) and the
  // SELVA ones (K, Pa) where a row or property call reads them, fractions that sum to one.
  std::vector<double> state(double shift, double temp_f = 150.0) const {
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
};

// The entry points called as a host calls them, with a phase code of the host's own in place of
// the instance's (which refuses a code the flange has no rows for): the records of a flange of
// type 2 made from the run's words, with RES, its twin and JAC at that code.
struct FlangeHostCall {
  FlangeRun& run;
  qr_int phase;
  qr_int volunit = 0;
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  std::vector<double> tres1 = std::vector<double>(KAV_THERMO_RES_WORDS, 0.0), tres2 = tres1;
  std::vector<double> fug1 = std::vector<double>(8, 0.0), fug2 = fug1, kval = fug1,
                      tderiv = std::vector<double>(64, 0.0);
  qr_logical wsol = 0, extflash = -1;
  FlangeHostCall(FlangeRun& r, qr_int code) : run(r), phase(code) {
    if (run.c.volume) volunit = unit_number("CFM");
  }
  qr_int res(const std::vector<double>& x, std::vector<double>& f) {
    qr_int err = 0;
    const qr_int msg = kMessageUnit;
    KAV_FLNGRES("FL1", x.data(), f.data(), &run.nc, run.comps.data(), run.opt().data(), &phase, &run.nfw, gen.data(),
                &volunit, &run.c.fltype, &run.massfac, &run.volfac, &wsol, &extflash, tres1.data(), tres2.data(),
                fug1.data(), fug2.data(), kval.data(), tderiv.data(), nullptr, &msg, &err, 3);
    return err;
  }
  // One direction (ld 1), the residual derivatives with leading dimension ldf.
  qr_int twin(const double* x, const double* gx, double* f, double* gf, qr_int ldf) {
    const qr_int g_p = 1, ld = 1, msg = kMessageUnit;
    std::vector<double> g[5];
    for (int i = 0; i < 2; ++i) g[i].assign(KAV_THERMO_RES_WORDS, 0.0);
    for (int i = 2; i < 5; ++i) g[i].assign(8, 0.0);
    qr_int err = 0;
    G_KAV_FLNGRES(&g_p, "FL1", x, gx, &ld, f, gf, &ldf, &run.nc, run.comps.data(), run.opt().data(), &phase, &run.nfw,
                  gen.data(), &volunit, &run.c.fltype, &run.massfac, &run.volfac, &wsol, &extflash, tres1.data(),
                  g[0].data(), &ld, tres2.data(), g[1].data(), &ld, fug1.data(), g[2].data(), &ld, fug2.data(),
                  g[3].data(), &ld, kval.data(), g[4].data(), &ld, tderiv.data(), nullptr, &msg, &err, 3);
    return err;
  }
  qr_int jac(const double* x, double* f, double* values, const JacobianPattern& p, double* work, qr_int lwork) {
    qr_int err = 0;
    const qr_int msg = kMessageUnit, ltres = KAV_THERMO_RES_WORDS;
    KAV_FLNGJAC("FL1", &run.nvar, &run.neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
                p.dir_map.data(), &p.col_offset, work, &lwork, &ltres, &run.nc, run.comps.data(), run.opt().data(),
                &phase, &run.nfw, gen.data(), &volunit, &run.c.fltype, &run.massfac, &run.volfac, &wsol, &extflash,
                tres1.data(), tres2.data(), fug1.data(), fug2.data(), kval.data(), tderiv.data(), nullptr, &msg, &err,
                3);
    return err;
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
