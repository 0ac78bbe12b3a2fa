// The flange's sizes and residual rows: the size table of every type, conversions against SI
// factors with the offsets of both model types, a flashed instance at the state of the
// initialisation flash, and the boxes. (Rows written, structural nonzeros against NNZ and the
// twin's values are the instance harness's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "qrorb/components.h"
#include "qrorb/flash.h"
#include "qrorb/flash_init.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "streams/flange_fixture.h"
#include "streams/reader_boxes.h"

namespace qrorb::test {
namespace {

// SI factors: one internal unit in SI units.
constexpr double kFlangeRowsKmolsPerLbmolh = 0.45359237 / 3600.0;    // lbmol/h -> kmol/s
constexpr double kJkmolPerMBtuLbmol = 1055.05585262e3 / 0.45359237;  // M Btu/lbmol -> J/kmol
constexpr double kFlangeRowsPaPerPsia = 6894.757293168;              // psia -> Pa
constexpr double kM3kmolPerFt3Lbmol = 0.028316846592 / 0.45359237;   // ft3/lbmol -> m3/kmol
double kelvin(double f) { return (f + 459.67) / 1.8; }
// The registry's factors agree with these to a few parts in a million: conversion rows of values
// near 100 vanish to 1e-3 (a wrong offset sign leaves 10, a wrong factor far more).
constexpr double kConversionTol = 1e-3;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class FlangeRows : public FlangeFixture {};

TEST_F(FlangeRows, SizesFollowTheTableOfEachType) {
  struct Case {
    qr_int fltype, phase;
    bool volume;
    qr_int nvar, neq, nnz;  // n = 3
  };
  const Case cases[] = {
      {1, 1, false, 17, 7, 19}, {1, 1, true, 17, 7, 19},   {-1, 1, false, 18, 8, 18}, {-1, 0, true, 18, 8, 18},
      {2, 1, false, 17, 9, 34}, {2, -1, true, 18, 10, 37}, {-2, 1, false, 19, 9, 23}, {-2, 0, true, 20, 10, 26},
  };
  for (const Case& k : cases) {
    FlangeRun run({"", k.fltype, k.phase, k.volume});
    EXPECT_EQ(run.nvar, k.nvar) << k.fltype << " " << k.phase << " " << k.volume;
    EXPECT_EQ(run.neq, k.neq) << k.fltype << " " << k.phase << " " << k.volume;
    EXPECT_EQ(run.nnz, k.nnz) << k.fltype << " " << k.phase << " " << k.volume;
  }
  // Phase code 3 has no rows of type 2: the size routine counts the single-phase table, and an
  // instance from option words refuses the code by name.
  {
    FlangeRun run({"", 2, 1, false});
    const qr_int phase = 3, nfw = 0, nc = 3, volunit = 0, fltype = 2;
    qr_int nvar = -1, neq = -1, nnz = -1;
    KAV_FLNGNMZ(std::vector<qr_int>(64, 0).data(), run.opt().data(), &phase, &nfw, &nc, run.comps.data(), &volunit,
                &fltype, &nvar, &neq, &nnz);
    EXPECT_EQ(std::vector<qr_int>({nvar, neq, nnz}), std::vector<qr_int>({17, 9, 34}));
    kit::Int errors = 0;
    EXPECT_THROW(kit::make({"FLNG", "FL1", "", kit::Options::parse({"FLTYPE=2", "PHASE=3"})}, errors),
                 kit::OptionError);
  }
  // A type other than 1, -1, 2, -2 has no layout: the size routine gives nothing, and an instance
  // from option words refuses it by name.
  for (const qr_int fltype : {0, 3}) {
    FlangeRun run({"", 1, 1, false});
    const std::vector<qr_int> gen(64, 0);
    const qr_int phase = 1, nfw = 0, nc = 3, volunit = 0;
    qr_int nvar = -1, neq = -1, nnz = -1;
    KAV_FLNGNMZ(gen.data(), run.opt().data(), &phase, &nfw, &nc, run.comps.data(), &volunit, &fltype, &nvar, &neq,
                &nnz);
    EXPECT_EQ(nvar, 0) << fltype;
    EXPECT_EQ(neq, 0) << fltype;
    EXPECT_EQ(nnz, 0) << fltype;
    kit::Int errors = 0;
    EXPECT_THROW(kit::make({"FLNG", "FL1", "", kit::Options::parse({"FLTYPE=" + std::to_string(fltype)})}, errors),
                 kit::OptionError)
        << fltype;
  }
}

TEST_F(FlangeRows, FlashedTypeTwoAddsTheFlashBlocksCounts) {
  for (const FlangeConfig& cfg :
       {FlangeConfig{"", 2, 0, false, false, false}, FlangeConfig{"", 2, -2, true, true, false},
        FlangeConfig{"", 2, 0, true, true, true}}) {
    FlangeRun run(cfg);
    const qr_int v = cfg.volume ? 1 : 0, n = run.nc;
    qr_int nvar = 2 * n + 11 + v, neq = n + 6 + v, nnz = 4 * n + 10 + 3 * v;
    const qr_int one = 1, eff = cfg.efficiency ? 1 : 0, zero = 0;
    KAV_FLASHNMZ(&zero, run.opt().data(), &cfg.phase, &run.nfw, &eff, &zero, &n, run.comps.data(), &one, &one, &nvar,
                 &neq, &nnz);
    EXPECT_EQ(run.nvar, nvar) << cfg.phase;
    EXPECT_EQ(run.neq, neq) << cfg.phase;
    EXPECT_EQ(run.nnz, nnz) << cfg.phase;
    // The layout's last position is the variable count.
    EXPECT_EQ(run.layout().last, run.nvar);
  }
}

// The ORB side of a state: flow, temperature, pressure, enthalpy, molar volume, fractions.
struct OrbSide {
  double mole = 120.0, temp = 150.0, pres = 60.0, enth = -4.5, mvol = 95.0;
  std::vector<double> comp = {0.5, 0.3, 0.2};
};

// A state at which the conversion rows vanish: the SELVA side the ORB side less the offsets
// (model type ORB) or the ORB side the SELVA side less them (model type SELVA), every value
// converted with the factors above. Property rows of type 2 take the ORB enthalpy and volume
// from the caller.
std::vector<double> consistent(FlangeRun& run, const OrbSide& o, double dp, double dh) {
  const auto p = run.layout();
  std::vector<double> x(static_cast<std::size_t>(run.nvar), 0.0);
  auto set = [&](qr_int pos, double v) { x[static_cast<std::size_t>(pos - 1)] = v; };
  const bool orb = run.c.fltype == 1 || run.c.fltype == -1;
  // The SELVA side's pressure and enthalpy before conversion, in internal units.
  const double sp = orb ? o.pres - dp : o.pres + dp, sh = orb ? o.enth - dh : o.enth + dh;
  set(p.o_mole, o.mole), set(p.o_temp, o.temp), set(p.o_pres, o.pres), set(p.o_enth, o.enth), set(p.o_mvol, o.mvol);
  for (qr_int i = 0; i < run.nc; ++i) set(p.o_comp + i, o.comp[static_cast<std::size_t>(i)]);
  set(p.dpres, dp), set(p.denth, dh);
  set(p.s_flow, o.mole * kFlangeRowsKmolsPerLbmolh);
  if (p.s_temp > 0) set(p.s_temp, kelvin(o.temp));
  set(p.s_pres, sp * kFlangeRowsPaPerPsia);
  set(p.s_enth, sh * kJkmolPerMBtuLbmol);
  if (p.s_mvol > 0) set(p.s_mvol, o.mvol * kM3kmolPerFt3Lbmol);
  const bool flows = run.c.fltype == 1 || run.c.fltype == 2;
  for (qr_int i = 0; i < run.nc; ++i) {
    const double z = o.comp[static_cast<std::size_t>(i)];
    set(p.s_comp + i, flows ? o.mole * z * kFlangeRowsKmolsPerLbmolh : z);
  }
  if (p.o_mass > 0) {
    std::vector<double> mw(static_cast<std::size_t>(run.nc));
    qr_int err = 0;
    KAV_COMPMW(&run.nc, run.comps.data(), mw.data(), &err);
    double m = 0.0;
    for (std::size_t i = 0; i < mw.size(); ++i) m += mw[i] * o.comp[i];
    set(p.o_mass, m * run.massfac * o.mole);
  }
  if (p.o_volu > 0) set(p.o_volu, run.volfac * o.mole * o.mvol);
  return x;
}

TEST_F(FlangeRows, ConversionRowsVanishWithTheOffsetsOfEachModelType) {
  // An offset of 5 on pressure and enthalpy: ORB models see the SELVA side 5 below, SELVA models
  // the ORB side 5 below; the opposite sign leaves 10 on the offset rows.
  const FlangeConfig configs[] = {{"", 1, 1}, {"", -1, 1}, {"", -2, 1, true}, {"", 2, 1, true}, {"", 2, -1}};
  for (const FlangeConfig& cfg : configs) {
    FlangeRun run(cfg);
    OrbSide o;
    if (cfg.fltype == 2) {
      // Type 2 takes the ORB enthalpy and volume from its own phase's property record.
      Options opt;
      std::copy_n(run.opt().begin(), opt.w.size(), opt.w.begin());
      const auto r = thermo(opt, cfg.phase, run.comps, o.comp, o.comp, o.temp, o.pres);
      const auto& rec = cfg.phase == 1 ? r.res2 : r.res1;
      o.enth = rec[2], o.mvol = rec[1];
    }
    const auto x = consistent(run, o, 5.0, 5.0);
    std::vector<double> f(static_cast<std::size_t>(run.neq), kNaN);
    ASSERT_EQ(run.res(x, f), 0);
    for (qr_int r = 1; r <= run.neq; ++r)
      EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, kConversionTol) << "type " << cfg.fltype << " row " << r;
    const auto y = consistent(run, o, -5.0, -5.0);
    auto p = run.layout();
    std::vector<double> g(f.size(), kNaN);
    std::vector<double> z = y;
    z[static_cast<std::size_t>(p.dpres - 1)] = 5.0;
    z[static_cast<std::size_t>(p.denth - 1)] = 5.0;
    ASSERT_EQ(run.res(z, g), 0);
    int tens = 0;
    for (double v : g) tens += std::fabs(std::fabs(v) - 10.0) < kConversionTol ? 1 : 0;
    EXPECT_EQ(tens, 2) << "type " << cfg.fltype;
  }
}

TEST_F(FlangeRows, FlashedTypeTwoVanishesAtTheInitialisationFlash) {
  for (const FlangeConfig& cfg :
       {FlangeConfig{"", 2, 0, false, false, false}, FlangeConfig{"", 2, 0, true, true, false}}) {
    FlangeRun run(cfg);
    const auto p = run.layout();
    OrbSide o;
    o.temp = 120.0, o.pres = 40.0;
    o.comp = cfg.water ? std::vector<double>{0.25, 0.2, 0.35, 0.2} : std::vector<double>{0.3, 0.2, 0.5};
    std::vector<double> x = consistent(run, o, 0.0, 0.0);
    auto at = [&](qr_int pos) { return &x[static_cast<std::size_t>(pos - 1)]; };
    // Cells for the slots the layout lacks.
    double spare[16] = {};
    auto opt_at = [&](qr_int pos, int k) { return pos > 0 ? at(pos) : &spare[k]; };
    std::vector<double> lres(20), vres(20), lphi(static_cast<std::size_t>(run.nc)), vphi(lphi), k(lphi), deriv(64);
    const qr_int spec = -1, spec_free = 1, trace = 0, eff = cfg.efficiency ? 1 : 0, fw_vle = 0;
    const double spec_value = 0.0;
    qr_int err = 0;
    KAV_FLASHINI(run.opt().data(), &cfg.phase, &run.nc, run.comps.data(), &run.nfw, &eff, &fw_vle, &spec, &spec_free,
                 &spec_value, at(p.o_mole), at(p.o_temp), at(p.o_pres), at(p.o_enth), at(p.o_mvol), at(p.o_comp),
                 at(p.vfrac), at(p.feff), at(p.v.mole), at(p.v.temp), at(p.v.pres), at(p.v.enth), at(p.v.mvol),
                 at(p.v.comp), at(p.v.sum), at(p.v.fugc), at(p.l.mole), at(p.l.temp), at(p.l.pres), at(p.l.enth),
                 at(p.l.mvol), at(p.l.comp), at(p.l.sum), at(p.l.fugc), opt_at(p.wmole, 0), opt_at(p.wtemp, 1),
                 opt_at(p.wpres, 2), opt_at(p.wenth, 3), opt_at(p.wmvol, 4), opt_at(p.wcomp, 5), opt_at(p.wfrac, 6),
                 opt_at(p.wvp, 7), opt_at(p.mvapf, 8), lres.data(), vres.data(), lphi.data(), vphi.data(), k.data(),
                 deriv.data(), &trace, nullptr, &kMessageUnit, &err);
    ASSERT_EQ(err, 0) << messages();
    const double vf = x[static_cast<std::size_t>(p.vfrac - 1)];
    EXPECT_GT(vf, 0.0);
    EXPECT_LT(vf, 1.0);
    // The SELVA enthalpy and the volume flow follow the flash's feed enthalpy and volume.
    x[static_cast<std::size_t>(p.s_enth - 1)] = x[static_cast<std::size_t>(p.o_enth - 1)] * kJkmolPerMBtuLbmol;
    if (p.o_volu > 0) *at(p.o_volu) = run.volfac * *at(p.o_mole) * *at(p.o_mvol);
    std::vector<double> f(static_cast<std::size_t>(run.neq), kNaN);
    ASSERT_EQ(run.res(x, f), 0) << messages();
    // The flange's conversion rows to the factors' agreement; the property rows the flash block
    // fills and its own rows to the initialisation flash's tolerance.
    const qr_int v = cfg.volume ? 1 : 0, h_row = 5 + v;
    for (qr_int r = 1; r <= run.neq; ++r) {
      const bool conversion = r < h_row || (r > h_row + 1 && r <= run.nc + 6 + v);
      EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, conversion ? kConversionTol : 1e-5) << " row " << r;
    }
  }
}

// A host that hands RES a phase code of no rows (the instance refuses one from its words).
TEST_F(FlangeRows, InvalidPhaseStopsAfterThePressureRowInBaseAndTwin) {
  FlangeRun run({"", 2, 1, true});
  FlangeHostCall host(run, 3);
  const auto x = run.state(0.1);
  std::vector<double> f(static_cast<std::size_t>(run.neq), kNaN);
  EXPECT_EQ(host.res(x, f), 1);
  // Mass, volume, flow, enthalpy and pressure rows, then nothing.
  for (std::size_t r = 0; r < f.size(); ++r) EXPECT_EQ(std::isnan(f[r]), r >= 5) << r;
  const std::string box = error_box({"  Invalid phase detected in model FL1. ",
                                     "  The most likely cause is corrupted data caused", "  by a custom model.",
                                     "  Check that your models are configured properly."});
  EXPECT_EQ(messages(), box);
  clear(kMessageUnit);
  std::vector<double> gx(static_cast<std::size_t>(run.nvar), 1.0), g(f.size(), kNaN), gf(f.size(), 0.0);
  EXPECT_EQ(host.twin(x.data(), gx.data(), g.data(), gf.data(), 1), 1);
  EXPECT_EQ(messages(), box);
}

TEST_F(FlangeRows, PropertyFailureIsBoxedAndCountedInBaseAndTwin) {
  FlangeRun run({"", 2, 1});
  // An enthalpy result unit of the temperature class: the property call cannot convert it.
  run.opt()[THERMO_OPT_TEMP_UNIT + 2 - 1] = unit_number("F");
  const auto x = run.state(0.1);
  std::vector<double> f(static_cast<std::size_t>(run.neq), kNaN);
  EXPECT_EQ(run.res(x, f), 1);
  for (double v : f) EXPECT_TRUE(std::isnan(v));
  const std::string box = error_box(
      {" In model \"FL1\" thermodynamic property calculations", "", " Model calculations cannot continue."});
  auto ends_with_box = [&](const std::string& text) {
    return text.size() >= box.size() && text.compare(text.size() - box.size(), box.size(), box) == 0;
  };
  EXPECT_TRUE(ends_with_box(messages())) << messages();
  clear(kMessageUnit);
  std::vector<double> gx(static_cast<std::size_t>(run.nvar), 1.0), gf(f.size(), 0.0);
  EXPECT_EQ(run.twin(1, 1, x.data(), gx.data(), 1, f.data(), gf.data(), 0), 1);
  EXPECT_TRUE(ends_with_box(messages())) << messages();
}

// A unit the registry no longer finds (its key damaged by the host): one box, one error, no row,
// in base and twin alike; every call looks the units up again, so the repaired registry serves.
TEST_F(FlangeRows, UnitLookUpFailureIsBoxedAndCountedInBaseAndTwin) {
  FlangeRun run({"", 1, 1});
  const auto x = run.state(0.1);
  const qr_int u = unit_number("M3/KMOL");
  ASSERT_GT(u, 0);
  char* key = KAV_EUCDATA.key[u - 1];
  const std::string saved(key, KAV_EUC_NAME_LEN);
  std::memcpy(key, "ZZ", 2);
  std::vector<double> f(static_cast<std::size_t>(run.neq), kNaN), gf(f.size(), 0.0);
  std::vector<double> gx(static_cast<std::size_t>(run.nvar), 1.0);
  const qr_int base = run.res(x.data(), f.data()),
               twin = run.twin(1, 1, x.data(), gx.data(), 1, f.data(), gf.data(), 0);
  const std::string text = messages();
  std::memcpy(key, saved.data(), saved.size());
  EXPECT_EQ(base, 1);
  EXPECT_EQ(twin, 1);
  for (double v : f) EXPECT_TRUE(std::isnan(v));
  const std::string box = error_box(
      {"  In Stream model FL1.", "  Getting default engineering units for initialization "});
  EXPECT_EQ(text, box + box);
  EXPECT_EQ(run.res(x.data(), f.data()), 0);
}

// A free-water position beyond the component list is refused by the instance. A host that hands
// one to the residuals reads no component past the list: the flash block refuses it with its own
// box and one error.
TEST_F(FlangeRows, WaterPositionBeyondTheListIsRefusedByTheFlashBlock) {
  kit::Int errors = 0;
  EXPECT_THROW(kit::make({"FLNG", "FL1", "", kit::Options::parse({"FLTYPE=2", "PHASE=0", "NFW=7"})}, errors),
               kit::OptionError);
  FlangeRun run({"", 2, 0});
  run.nfw = 7;
  const qr_int phase = 0, fltype = 2, volunit = 0, msg = kit::message_unit();
  std::vector<qr_int> gen(64, 0);
  KAV_FLNGNMZ(gen.data(), run.opt().data(), &phase, &run.nfw, &run.nc, run.comps.data(), &volunit, &fltype, &run.nvar,
              &run.neq, &run.nnz);
  const auto x = run.state(0.1);
  std::vector<double> f(static_cast<std::size_t>(run.neq), kNaN), tres1(KAV_THERMO_RES_WORDS), tres2(tres1.size());
  std::vector<double> fug1(static_cast<std::size_t>(run.nc)), fug2(fug1.size()), kval(fug1.size()), tderiv(64);
  const double massfac = run.massfac, volfac = run.volfac;
  const qr_logical wsol = 0, extflash = -1;
  qr_int err = 0;
  KAV_FLNGRES("FL1", x.data(), f.data(), &run.nc, run.comps.data(), run.opt().data(), &phase, &run.nfw, gen.data(),
              &volunit, &fltype, &massfac, &volfac, &wsol, &extflash, tres1.data(), tres2.data(), fug1.data(),
              fug2.data(), kval.data(), tderiv.data(), nullptr, &msg, &err, 3);
  EXPECT_EQ(err, 1);
  EXPECT_NE(messages().find("water is a non-distributing component"), std::string::npos) << messages();
}

}  // namespace
}  // namespace qrorb::test
