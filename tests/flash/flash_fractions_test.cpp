// Clipped phase fractions and their two twins: values for every phase code and cap, and the
// documented derivatives at the clipping bounds (strict tests against the half-and-half rule).
#include "flash/flash_twins.h"
#include "qrorb/flash.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class FlashFractions : public HostFixture {};

struct Fractions {
  double vapour, water;
};

Fractions ab(qr_int phase, qr_int w, double v, double wf, double m) {
  Fractions f{};
  KAV_FLASHAB(&phase, &w, &v, &wf, &m, &f.vapour, &f.water);
  return f;
}
Fractions ab1(qr_int phase, qr_int w, double v, double wf, double m, double wvp, double p, double comp_w) {
  Fractions f{};
  const qr_int fw_vle = 0;
  const double fug[2] = {1.0, 1.0}, comp[2] = {0.5, comp_w};
  KAV_FLASHAB1(&phase, &w, &v, &wf, &m, &fw_vle, &wvp, &p, fug, comp, &f.vapour, &f.water);
  return f;
}

TEST_F(FlashFractions, ValuesForPhaseCodesAndCaps) {
  struct Case {
    const char* what;
    qr_int phase, water;
    double vfrac, wfrac, mvapf;
    Fractions want;
  };
  const Case cases[] = {
      {"vapour", 1, 0, 0.3, 0.2, 0.5, {1, 0}},
      {"liquid", -1, 2, 0.3, 0.2, 0.5, {0, 0}},
      {"no flash", 3, 0, 0.3, 0.2, 0.5, {-999, -999}},
      {"no flash, -4", -4, 2, 0.3, 0.2, 0.5, {-999, -999}},
      {"no free water, above 1", 0, 0, 1.2, 0.2, 0.5, {1, 0}},
      {"no free water, below 0", -2, 0, -0.1, 0.2, 0.5, {0, 0}},
      {"free water: capped by MVAPF", 0, 2, 0.7, 0.2, 0.5, {0.5, 0.2}},
      {"free water: MVAPF above 1, WFRAC above 1", 0, 2, 0.7, 1.4, 1.5, {0.7, 1}},
      {"free water: MVAPF below 0, WFRAC below 0", 0, 2, 0.7, -0.4, -0.5, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Fractions f = ab(c.phase, c.water, c.vfrac, c.wfrac, c.mvapf);
    EXPECT_EQ(f.vapour, c.want.vapour);
    EXPECT_EQ(f.water, c.want.water);
    // With the free-water test passing (ratio 0.1 at most the water fraction 0.3) the same values.
    const Fractions g = ab1(c.phase, c.water, c.vfrac, c.wfrac, c.mvapf, 1.0, 10.0, 0.3);
    EXPECT_EQ(g.vapour, c.want.vapour);
    EXPECT_EQ(g.water, c.want.water);
  }
  // The test failing (ratio 0.5 above the water fraction) ignores MVAPF: the cap is 1.
  EXPECT_EQ(ab1(0, 2, 0.7, 0.2, 0.5, 5.0, 10.0, 0.3).vapour, 0.7);
  // A zero pressure gives the ratio 0.
  EXPECT_EQ(ab1(0, 2, 0.7, 0.2, 0.5, 5.0, 0.0, 0.3).vapour, 0.5);
}

// Derivatives along three directions: VFRAC' = (1, 0, 0), MVAPF' = (0, 1, 0), WFRAC' = (0, 0, 1).
struct Derivs {
  double by_vfrac, by_mvapf;
};

Derivs twin_ab(bool half, qr_int water, double v, double m, bool test_passes) {
  const qr_int g = 3, ld = 3, phase = 0, fw_vle = 0;
  const double dv[3] = {1, 0, 0}, dm[3] = {0, 1, 0}, dw[3] = {0, 0, 1}, none[3] = {};
  double wf = 0.5, vapour = 0, water_out = 0, gv[3] = {}, gw[3] = {};
  const double wvp = test_passes ? 1.0 : 9.0, p = 10.0, fug[2] = {1, 1}, comp[2] = {0.5, 0.5};
  if (half)
    G_KAV_FLASHAB1(&g, &phase, &water, &v, dv, &ld, &wf, dw, &ld, &m, dm, &ld, &fw_vle, &wvp, none, &ld, &p, none,
                   &ld, fug, none, &ld, comp, none, &ld, &vapour, gv, &ld, &water_out, gw, &ld);
  else
    G_KAV_FLASHAB(&g, &phase, &water, &v, dv, &ld, &wf, dw, &ld, &m, dm, &ld, &vapour, gv, &ld, &water_out, gw, &ld);
  return {gv[0], gv[1]};
}

TEST_F(FlashFractions, DerivativesAtTheClippingBounds) {
  struct Case {
    const char* what;
    qr_int water;
    double vfrac, mvapf;
    bool test_passes;
    Derivs strict, half;
  };
  const Case cases[] = {
      {"strictly inside", 2, 0.3, 0.6, true, {1, 0}, {1, 0}},
      {"on the cap MVAPF inside (0, 1)", 2, 0.4, 0.4, true, {1, 0}, {0.5, 0.5}},
      {"on the cap MVAPF = 1", 2, 1.0, 1.0, true, {1, 0}, {0.5, 0.25}},
      {"on the constant cap 1, no free water", 0, 1.0, 0.4, true, {1, 0}, {0.5, 0}},
      {"on the constant cap 1, test fails (the strict twin has no test)", 2, 1.0, 0.4, false, {0, 1}, {0.5, 0}},
      {"on the constant cap 1, MVAPF above 1", 2, 1.0, 1.3, true, {1, 0}, {0.5, 0}},
      {"at 0 under a positive cap", 2, 0.0, 0.5, true, {1, 0}, {0.5, 0}},
      {"at 0 with MVAPF = 0", 2, 0.0, 0.0, true, {1, 0}, {0.25, 0.125}},
      {"at 0 with the cap 0 from MVAPF below 0", 2, 0.0, -0.2, true, {1, 0}, {0.25, 0}},
      {"above the cap MVAPF inside (0, 1)", 2, 0.8, 0.5, true, {0, 1}, {0, 1}},
      {"above the cap MVAPF = 1", 2, 1.2, 1.0, true, {0, 1}, {0, 0.5}},
      {"above the cap MVAPF = 0", 2, 0.2, 0.0, true, {0, 1}, {0, 0.25}},
      {"above a constant cap", 0, 1.2, 0.5, true, {0, 0}, {0, 0}},
      {"above the cap 0 from MVAPF below 0", 2, 0.2, -0.3, true, {0, 0}, {0, 0}},
      {"below 0", 2, -0.2, 0.5, true, {0, 0}, {0, 0}},
      {"test fails: MVAPF never reaches the fraction", 2, 0.8, 0.5, false, {0, 1}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Derivs s = twin_ab(false, c.water, c.vfrac, c.mvapf, c.test_passes);
    const Derivs h = twin_ab(true, c.water, c.vfrac, c.mvapf, c.test_passes);
    EXPECT_EQ(s.by_vfrac, c.strict.by_vfrac);
    EXPECT_EQ(s.by_mvapf, c.strict.by_mvapf);
    EXPECT_EQ(h.by_vfrac, c.half.by_vfrac);
    EXPECT_EQ(h.by_mvapf, c.half.by_mvapf);
  }
}

TEST_F(FlashFractions, WaterFractionDerivativesAndConstantCodes) {
  struct Case {
    double wfrac, strict, half;
  };
  for (const Case& c : {Case{0.5, 1, 1}, Case{0.0, 1, 0.5}, Case{1.0, 1, 0.5}, Case{-0.1, 0, 0}, Case{1.1, 0, 0}}) {
    const qr_int g = 1, ld = 1, phase = 0, water = 1, fw_vle = 0;
    double v = 0.3, m = 0.5, wf = c.wfrac, out_v = 0, out_w = 0, gv = 0, gw = 0;
    const double one = 1, zero = 0, wvp = 0, p = 1, comp = 0.5;
    G_KAV_FLASHAB(&g, &phase, &water, &v, &zero, &ld, &wf, &one, &ld, &m, &zero, &ld, &out_v, &gv, &ld, &out_w, &gw,
                  &ld);
    EXPECT_EQ(gw, c.strict) << c.wfrac;
    G_KAV_FLASHAB1(&g, &phase, &water, &v, &zero, &ld, &wf, &one, &ld, &m, &zero, &ld, &fw_vle, &wvp, &zero, &ld, &p,
                   &zero, &ld, &one, &zero, &ld, &comp, &zero, &ld, &out_v, &gv, &ld, &out_w, &gw, &ld);
    EXPECT_EQ(gw, c.half) << c.wfrac;
  }
  // A phase code without a flash: -999 twice with zero derivatives, both outputs written.
  const qr_int g = 1, ld = 1, phase = 3, water = 1;
  double v = 0.3, wf = 0.2, m = 0.5, out_v = 0, out_w = 0, gv = 7, gw = 7;
  const double one = 1;
  G_KAV_FLASHAB(&g, &phase, &water, &v, &one, &ld, &wf, &one, &ld, &m, &one, &ld, &out_v, &gv, &ld, &out_w, &gw, &ld);
  EXPECT_EQ(out_v, -999.0);
  EXPECT_EQ(out_w, -999.0);
  EXPECT_EQ(gv, 0.0);
  EXPECT_EQ(gw, 0.0);
}

}  // namespace
}  // namespace qrorb::test
