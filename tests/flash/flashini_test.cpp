// The initialisation entry: slots written from the flash, free water, the option words it
// lends out, its boxes, the Newton flash in any temperature or pressure unit, and the trace.
#include <cmath>
#include <cstdint>
#include <vector>

#include "flash/flash_init_fixture.h"
#include "flash/init_common.h"
#include "qrorb/option_words.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

constexpr double kAtm = 1.01325;

std::vector<std::string> gas_and_water() {
  auto names = kGas;
  names.push_back("WATER");
  return names;
}
std::vector<double> wet_feed(double zw) {
  std::vector<double> z;
  for (double v : kGasFeed) z.push_back(v * (1.0 - zw));
  z.push_back(zw);
  return z;
}

FlashCase wet_case(double zw = 0.05) {
  FlashCase c;
  c.z = wet_feed(zw);
  c.t = 230.0;
  c.p = 30.0;
  c.water_index = 6;
  return c;
}

class FlashIni : public FlashInitFixture {};

TEST_F(FlashIni, FreeWaterSlotsAndBalances) {
  components(gas_and_water());
  for (qr_int vle : {0, 1}) {
    SCOPED_TRACE(vle);
    FlashCase c = wet_case();
    c.fw_vle = vle;
    const Block b = flashini(c);
    ASSERT_EQ(b.ierr, 0) << messages();
    ASSERT_GT(b.wfrac, 0.0);
    const double f = c.feed_mole, kw = b.kval[0];  // the pure-water K of the last property call
    // The vapour holds water at its pure-water K (corrected by its fugacity coefficient when asked).
    const double yw = vle == 1 ? kw / b.vfugc[5] : kw;
    EXPECT_NEAR(b.vcomp[5] / yw, 1.0, 1e-5);
    EXPECT_EQ(b.lcomp[5], 0.0);
    EXPECT_DOUBLE_EQ(b.wmole, f * b.wfrac);
    EXPECT_NEAR(b.vmole + b.lmole + b.wmole, f, 1e-9 * f);
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_NEAR(b.vmole * b.vcomp[i] + b.lmole * b.lcomp[i] + (i == 5 ? b.wmole : 0.0), f * c.z[i], 1e-9 * f) << i;
    EXPECT_NEAR(b.wvp, c.p * kw, 1e-12 * c.p);
    EXPECT_NEAR(b.mvapf, (1.0 - c.z[5]) / (1.0 - yw), 1e-12);
    EXPECT_EQ(b.wtemp, c.t);
    EXPECT_EQ(b.wpres, c.p);
    EXPECT_EQ(b.wcomp, 1.0);
    EXPECT_GT(b.wmvol, 0.0);
    EXPECT_LT(b.wmvol, b.lmvol);
    const double v = b.vmole / f, w = b.wfrac;
    EXPECT_NEAR(b.feed_enth, b.venth * v + b.lenth * (1 - v - w) + b.wenth * w, 1e-9 * std::abs(b.venth));
    EXPECT_NEAR(b.feed_mvol, b.vmvol * v + b.lmvol * (1 - v - w) + b.wmvol * w, 1e-9 * b.vmvol);
    EXPECT_EQ(b.vsum, 1.0);
    EXPECT_EQ(b.lsum, 1.0);
  }
}

TEST_F(FlashIni, WaterVapourPressureIsAbsoluteInAGaugeUnit) {
  components(gas_and_water());
  const Block absolute = flashini(wet_case());
  opt_.set(THERMO_OPT_PRES_UNIT, unit_number("Barg"));
  FlashCase c = wet_case();
  c.p = 30.0 - kAtm;
  const Block gauge = flashini(c);
  ASSERT_EQ(gauge.ierr, 0) << messages();
  EXPECT_NEAR(gauge.vfrac, absolute.vfrac, 1e-9);
  EXPECT_NEAR(gauge.wvp + kAtm, absolute.wvp, 1e-9);
  EXPECT_LT(gauge.wvp, 0.0);
}

TEST_F(FlashIni, SlotsTheCallerDoesNotAskForStayUntouched) {
  components(kBenzeneToluene);
  FlashCase c;
  c.z = {0.5, 0.5};
  c.t = 368.0;
  c.p = kAtm;
  for (qr_int murphree : {0, 1}) {
    c.murphree = murphree;
    const Block b = flashini(c);
    EXPECT_EQ(b.feff, murphree == 1 ? 1.0 : -7.0);
    for (double s : {b.wmole, b.wtemp, b.wpres, b.wenth, b.wmvol, b.wcomp, b.wfrac, b.wvp, b.mvapf})
      EXPECT_EQ(s, -7.0);
  }
}

TEST_F(FlashIni, DewPointAfterAFreeWaterFlashIsAllVapour) {
  components(gas_and_water());
  const Block wet = flashini(wet_case());
  ASSERT_LT(wet.mvapf, 1.0);
  FlashCase c = wet_case(1e-4);
  c.spec_type = -3;
  c.t = 300.0;
  const Block dew = flashini(c);
  ASSERT_EQ(dew.ierr, 0) << messages();
  EXPECT_EQ(dew.vfrac, 1.0);
  EXPECT_EQ(dew.vmole, c.feed_mole);
  EXPECT_EQ(dew.lmole, 0.0);
  EXPECT_EQ(dew.wmole, 0.0);
  EXPECT_EQ(dew.vcomp, c.z);
}

TEST_F(FlashIni, LentOptionWordsComeBackOnEveryPath) {
  components(kBenzeneToluene);
  for (qr_int spec : {-1, -2, 0, 1}) {
    SCOPED_TRACE(spec);
    for (int w : {31, 56, 57, 58}) opt_.set(w, 1);
    const Options before = opt_;
    FlashCase c;
    c.z = {0.5, 0.5};
    c.t = 368.0;
    c.p = kAtm;
    c.spec_type = spec;
    c.spec_value = 0.5;
    flashini(c);
    EXPECT_EQ(opt_.w, before.w);
  }
}

TEST_F(FlashIni, UnknownSpecificationBoxes) {
  components(kBenzeneToluene);
  FlashCase c;
  c.z = {0.5, 0.5};
  c.t = 368.0;
  c.p = kAtm;
  c.spec_type = 4;
  const Block b = flashini(c);
  EXPECT_EQ(b.ierr, 1);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       In XFLSTEP - unknown specification type.", "",
                     "     +--------------------------------------------------+", "",
                     "     +------------------- WARNING ----------------------+", "",
                     "       The initialization of the vapor and liquid phases", "       failed to converge. ", "",
                     "       Check that the initial values are reasonable.", "",
                     "     +--------------------------------------------------+"}),
              messages());
  // The slots are written all the same.
  EXPECT_EQ(b.vtemp, 368.0);
  EXPECT_NE(b.venth, -7.0);
}

TEST_F(FlashIni, PropertyFailureBoxes) {
  components(gas_and_water());
  opt_.set(THERMO_OPT_TEMP_UNIT, unit_number("psia"));  // a temperature unit that is not one
  const Block b = flashini(wet_case());
  const std::string m = messages();
  const auto at = [&](const char* s) { return m.find(s); };
  ASSERT_NE(at("Calculating thermodynamic properties."), std::string::npos) << m;
  ASSERT_NE(at("failed to converge."), std::string::npos);
  ASSERT_NE(at("vapor and liquid phase calculations."), std::string::npos);
  ASSERT_NE(at("water phase calculations."), std::string::npos);
  EXPECT_LT(at("Calculating thermodynamic properties."), at("failed to converge."));
  EXPECT_LT(at("failed to converge."), at("vapor and liquid phase calculations."));
  EXPECT_LT(at("vapor and liquid phase calculations."), at("water phase calculations."));
  EXPECT_EQ(b.ierr, 3);
}

TEST_F(FlashIni, NewtonFlashInAnyUnit) {
  components(kBenzeneToluene);
  struct Case {
    int group;  // cases of one group meet the same state from the same start
    const char* t_unit;
    const char* p_unit;
    double t, p;  // start, K and bar
    qr_int free;  // 1 adjusts T, else P
  };
  // Start values below zero (C, F, a vacuum in a gauge unit) are limited like positive ones.
  const Case cases[] = {
      {0, "K", "Bar", 368.0, kAtm, 1},  {0, "C", "Bar", 368.0, kAtm, 1},  {0, "F", "psia", 368.0, kAtm, 1},
      {0, "R", "Barg", 368.0, kAtm, 1}, {1, "K", "Bar", 258.0, 0.005, 1}, {1, "C", "Bar", 258.0, 0.005, 1},
      {1, "F", "Bar", 250.0, 0.005, 1}, {2, "K", "Bar", 360.0, 0.8, 2},   {2, "K", "Barg", 360.0, 0.8, 2},
      {2, "K", "psia", 360.0, 0.8, 2},
  };
  const qr_int kelvin = unit_number("K"), bar = unit_number("Bar");
  auto to = [](qr_int from, qr_int unit, double v) {
    double out = 0.0;
    qr_int e = 0;
    KAV_EUCX(&from, &unit, &v, &out, &e);
    return out;
  };
  double reference[3][2] = {};
  for (const Case& c : cases) {
    const qr_int tu = unit_number(c.t_unit), pu = unit_number(c.p_unit);
    opt_.set(THERMO_OPT_TEMP_UNIT, tu);
    opt_.set(THERMO_OPT_PRES_UNIT, pu);
    FlashCase fc;
    fc.z = {0.5, 0.5};
    fc.t = to(kelvin, tu, c.t);
    fc.p = to(bar, pu, c.p);
    SCOPED_TRACE(std::to_string(c.group) + " " + c.t_unit + " " + c.p_unit + " from " + std::to_string(fc.t) + ", " +
                 std::to_string(fc.p));
    fc.spec_type = 0;
    fc.spec_free = c.free;
    fc.spec_value = 0.5;
    const Block b = flashini(fc);
    ASSERT_EQ(b.ierr, 0) << messages();
    EXPECT_NEAR(b.vfrac, 0.5, 2e-3);
    const double t = to(tu, kelvin, b.feed_temp), p = to(pu, bar, b.feed_pres);
    double* ref = reference[c.group];
    if (ref[0] == 0.0) {
      ref[0] = t;
      ref[1] = p;
    }
    EXPECT_NEAR(t, ref[0], 0.02);
    EXPECT_NEAR(p, ref[1], 1e-3 * ref[1]);
    EXPECT_NEAR(c.free == 1 ? p : t, c.free == 1 ? c.p : c.t, 1e-9);
  }
}

TEST_F(FlashIni, VolumeAndEnthalpySpecificationsFindTheState) {
  components(kBenzeneToluene);
  FlashCase c;
  c.z = {0.5, 0.5};
  c.t = 368.0;
  c.p = 1.01325;
  c.spec_type = 0;
  c.spec_value = 0.5;
  const Block half = flashini(c);
  ASSERT_EQ(half.ierr, 0);
  struct Case {
    qr_int code, free;
  };
  for (const Case& k : {Case{2, 1}, Case{3, 1}, Case{2, 2}, Case{3, 2}}) {
    SCOPED_TRACE(std::to_string(k.code) + " " + std::to_string(k.free));
    c.spec_type = k.code;
    c.spec_free = k.free;
    c.spec_value = k.code == 2 ? half.feed_mvol : half.feed_enth;
    c.t = k.free == 1 ? 366.0 : half.feed_temp;
    c.p = k.free == 1 ? 1.01325 : 0.95;
    const Block b = flashini(c);
    ASSERT_EQ(b.ierr, 0) << messages();
    EXPECT_NEAR(b.feed_temp, half.feed_temp, 0.02);
    EXPECT_NEAR(b.feed_pres, 1.01325, 1e-3);
    EXPECT_NEAR(b.vfrac, 0.5, 5e-3);
  }
}

TEST_F(FlashIni, NewtonTraceAboveLevelFive) {
  components(kBenzeneToluene);
  FlashCase c;
  c.z = {0.5, 0.5};
  c.t = 368.0;
  c.p = kAtm;
  // The enthalpy of the half-vapour state, then the temperature that meets it.
  c.spec_type = 0;
  c.spec_value = 0.5;
  const Block half = flashini(c);
  c.spec_type = 3;
  c.spec_value = half.feed_enth;
  for (qr_int level : {5, 6}) {
    clear(kMessageUnit);
    c.trace = level;
    const Block b = flashini(c);
    EXPECT_EQ(b.ierr, 0);
    EXPECT_NEAR(b.feed_temp, half.feed_temp, 0.02);
    const std::string m = messages();
    if (level == 5) {
      EXPECT_EQ(m, "");
      continue;
    }
    std::size_t pos = 0;
    for (const char* s :
         {" Iteration, Val = ", " Perturbation # ",
          " Pert T,P = ", " XVF, XWF, Vapf, Beta = ", " Pertval = ", " Base Point # ", " Baseval = ", " Funcval = ",
          " Fprime = ", " Function Val = ", " Calculated Step Size = ", " Step Size = ", " VAL_N,TEMP = ", " DONE"}) {
      const auto at = m.find(std::string("\n") + s, pos);
      ASSERT_NE(at, std::string::npos) << s << "\n" << m;
      pos = at;
    }
  }
}

// A vapour-fraction target for a feed of one heavy component: its extended vapour fraction is -1
// at every temperature, so the slope is 0, the solve restarts with truncation and ends at the
// second zero slope. At trace level 6 the whole trace, the restart lines with their empty record
// included, and the WARNING box of the failed initialisation read as the golden text.
TEST_F(FlashIni, NewtonRestartTraceAtLevelSix) {
  components(kBenzeneToluene);
  opt_.set(THERMO_OPT_DIST_LAST, 1);  // toluene heavy: no vapour at any temperature
  FlashCase c;
  c.z = {0.0, 1.0};
  c.t = 368.0;
  c.p = kAtm;
  c.spec_type = 0;
  c.spec_value = 0.5;
  c.trace = 6;
  clear(kMessageUnit);
  const Block b = flashini(c);
  EXPECT_EQ(b.ierr, 1);
  expect_golden_file("flash/golden/newton_restart_trace.txt", messages());
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

TEST(FreeWaterFractions, BelowSaturationAndSaturatedByWaterAlone) {
  // Short of saturation: a negative fraction, -1 where the saturated content is 0.
  EXPECT_DOUBLE_EQ(flashinit::below_saturation(0.001, 0.004), -0.75);
  EXPECT_EQ(flashinit::below_saturation(0.0, 0.0), -1.0);
  EXPECT_EQ(flashinit::below_saturation(0.001, 0.0), -1.0);

  struct Case {
    double zw, yw, flash, want;
  };
  const Case cases[] = {{0.05, 0.01, 0.3, 0.95 / 0.99},
                        {0.0, 0.5, 0.3, 2.0},
                        {0.05, 1.0, 0.3, 0.3},
                        {1.0, 1.0, 0.7, 0.7}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(flashinit::hydrocarbon_vapour_fraction(c.zw, c.yw, c.flash), c.want) << c.zw << " " << c.yw;
}

// The vapour fractions a distributing range lets a feed reach: its light components at least
// (the vapour alone holds them), those and the distributing ones at most; a start aims at half the
// feed where that lies between them, else midway.
TEST(DistributingRangeShare, LightAtLeastLightAndDistributingAtMost) {
  struct Case {
    std::int64_t first, last;
    double least, most, aim;
  };
  const std::vector<double> z = {0.1, 0.2, 0.3, 0.4};
  const Case cases[] = {{0, 0, 0.0, 1.0, 0.5},  // no range: every component distributes
                        {1, 4, 0.0, 1.0, 0.5},
                        {2, 3, 0.1, 0.6, 0.5},
                        {1, 2, 0.0, 0.3, 0.15},
                        {1, 1, 0.0, 0.1, 0.05},
                        {4, 9, 0.6, 1.0, 0.8},  // the last cut to the list
                        {3, 2, 0.0, 1.0, 0.5}};  // crossed: the whole list
  for (const Case& c : cases) {
    flashinit::Options opt{};
    flashinit::word(opt, THERMO_OPT_DIST_FIRST) = c.first;
    flashinit::word(opt, THERMO_OPT_DIST_LAST) = c.last;
    const flashinit::VapourShare s = flashinit::vapour_share(opt.data(), 4, z.data());
    EXPECT_NEAR(s.least, c.least, 1e-15) << c.first << "," << c.last;
    EXPECT_NEAR(s.most, c.most, 1e-15) << c.first << "," << c.last;
    EXPECT_NEAR(s.aim(), c.aim, 1e-15) << c.first << "," << c.last;
  }
}

}  // namespace
}  // namespace qrorb::test
