// The phase state of the flash block as its rows show it: absent vapour, absent liquid, the cap
// of free water, the look-ahead step, and the steps that cannot be formed.
#include <cmath>

#include "flash/flash_call.h"

namespace qrorb::test {
namespace {

class FlashState : public HostFixture {
 protected:
  // Four components, light 1, distributing 2..3, heavy 4, rows from 1, no second property.
  static BlockCall narrow() {
    BlockCall b(4);
    b.typical();
    b.first = 2, b.last = 3, b.row = 1, b.row_enth = 100;
    return b;
  }
  static double r(const BlockCall& b, qr_int row) { return b.res[static_cast<std::size_t>(row - 1)]; }
};

TEST_F(FlashState, VapourAbsentWithoutLookAhead) {
  BlockCall b = narrow();
  b(VFRAC) = -0.2;
  b.base();
  // Row 9: the vapour sum gains VFRAC; row 18: the light balance reads z + y; row 1: no vapour.
  EXPECT_EQ(r(b, 9), b(VSUM) - (b(VCOMP, 1) + b(VCOMP, 2) + b(VCOMP, 3)) + b(VFRAC));
  EXPECT_EQ(r(b, 18), b(FEED_COMP, 1) + b(VCOMP, 1));
  EXPECT_EQ(r(b, 1), b(VMOLE));
}

TEST_F(FlashState, LiquidAbsentWithoutFreeWaterTakesOne) {
  BlockCall b = narrow();
  b(VFRAC) = 1.3;
  b.base();
  EXPECT_EQ(r(b, 1), b(VMOLE) - b(FEED_MOLE));
  // Le is exactly 0: the heavy balance reads z - x; the liquid sum gains 1 - 1.3.
  EXPECT_EQ(r(b, 21), b(FEED_COMP, 4) - b(LCOMP, 4));
  EXPECT_EQ(r(b, 22), b(LSUM) - (b(LCOMP, 2) + b(LCOMP, 3) + b(LCOMP, 4)) + (1.0 - 1.3));
}

TEST_F(FlashState, FreeWaterCapsTheVapourFraction) {
  struct Case {
    const char* what;
    double z_w, wkval, vfrac;
    int ve_from;  // 0 VFRAC, 1 MVAPF, 2 exactly 1
  };
  const Case cases[] = {
      {"ratio below the water fraction: cap (1 - z)/(1 - r)", 0.4, 0.25, 0.9, 1},
      {"below the cap", 0.4, 0.25, 0.7, 0},
      {"ratio above the water fraction: cap 1", 0.2, 0.25, 1.2, 2},
      {"ratio above the water fraction, below 1", 0.2, 0.25, 0.95, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockCall b(3);
    b.typical();
    b.water = 2, b.row = 1, b.row_enth = 100;
    b(FEED_COMP, 2) = c.z_w;
    b(WKVAL_CALC) = c.wkval;
    b(VFRAC) = c.vfrac;
    b.base();
    const double ve = c.ve_from == 0 ? c.vfrac : (c.ve_from == 1 ? b(MVAPF) : 1.0);
    EXPECT_EQ(r(b, 1), b(VMOLE) - ve * b(FEED_MOLE));
  }
}

TEST_F(FlashState, WaterEquilibriumWithoutDissolvedWaterIsTheLiquidFraction) {
  BlockCall b(3);
  b.typical();
  b.water = 2, b.row = 1, b.row_enth = 100, b.water_in_liq = false;
  b.base();
  EXPECT_EQ(r(b, 6), b(LCOMP, 2));  // equilibrium rows 5..7
  b.water_in_liq = true, b.row = 1;
  b.base();
  EXPECT_EQ(r(b, 6), b(VCOMP, 2) * b(VFUGC, 2) - b(LCOMP, 2) * b(LFUGC, 2));
}

// Case A, VFRAC = 2 without free water: the trial point is 1.05; the liquid is declared absent
// only when the step also lands above 1 and no heavy component carries feed.
TEST_F(FlashState, LookAheadDeclaresTheLiquidAbsentOnlyWhenTheStepAgrees) {
  struct Case {
    const char* what;
    double k_ratio;  // LPHI / VPHI of every component
    qr_int last;     // distributing range 1..last
    double ve;
  };
  const Case cases[] = {
      {"volatile feed, full range", 10.0, 3, 1.0},
      {"heavy feed: the step lands below 1", 0.1, 3, 2.0},
      {"volatile feed with a heavy component", 10.0, 2, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockCall b(3);
    b.typical();
    b.lookahead = true, b.row = 1, b.row_enth = 100, b.last = c.last;
    for (qr_int i = 1; i <= 3; ++i) b(VPHI_CALC, i) = 1.0, b(LPHI_CALC, i) = c.k_ratio;
    b(VFRAC) = 2.0;
    b.base();
    EXPECT_EQ(r(b, 1), b(VMOLE) - c.ve * b(FEED_MOLE));
  }
}

TEST_F(FlashState, LookAheadWithOneComponentIsCaseB) {
  for (double vfrac : {-0.2, 0.5, 1.4}) {
    BlockCall a(1), b(1);
    a.typical(), b.typical();
    a(VFRAC) = b(VFRAC) = vfrac;
    a.lookahead = true;
    a.base(), b.base();
    EXPECT_EQ(a.res, b.res) << vfrac;
  }
}

// A look-ahead step that cannot be formed decides nothing: the rows are those of case B, finite,
// and so are the twin's derivatives.
TEST_F(FlashState, AStepThatCannotBeFormedLeavesCaseB) {
  struct Case {
    const char* what;
    void (*set)(BlockCall&);
  };
  const Case cases[] = {
      {"vapour fugacity coefficient 0",
       [](BlockCall& b) {
         b(VPHI_CALC, 2) = 0.0;
         b(VFRAC) = -0.2;
       }},
      {"zero divisor 1 - Wx - Vc k",
       [](BlockCall& b) {
         b(VFRAC) = -0.3;                                // Vc = -0.05
         b(VPHI_CALC, 2) = 1.0, b(LPHI_CALC, 2) = 21.0;  // k = -20
       }},
      {"all-water feed at its vapour pressure",
       [](BlockCall& b) {
         b.water = 1;
         b(FEED_COMP, 1) = 1.0, b(FEED_COMP, 2) = 0.0, b(FEED_COMP, 3) = 0.0;
         b(WKVAL_CALC) = 1.0;
         b(VFRAC) = 1.5;
       }},
      {"trial fraction 0 without dissolved water",
       [](BlockCall& b) {
         b.water = 1, b.water_in_liq = false;
         b(VFRAC) = -1e-15;
       }},
      {"solubility ratio 0/0: water ratio and liquid coefficient of water both 0",
       [](BlockCall& b) {
         b.water = 1;
         b(LPHI_CALC, 1) = 0.0;
         b(WKVAL_CALC) = 0.0;
         b(VFRAC) = -0.2;
         b(WFRAC) = -0.1;
       }},
  };
  // The second case must really hit a zero divisor.
  EXPECT_EQ(1.0 - 0.0 - (-0.05) * (1.0 - 21.0 / 1.0), 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockCall look(3);
    look.typical();
    look.row = 1, look.row_enth = 60, look.row_prop2 = 61;
    c.set(look);
    look.lookahead = true;
    BlockCall plain = look;
    plain.lookahead = false;
    look.base(), plain.base();
    EXPECT_EQ(look.res, plain.res);
    for (qr_int row = 1; row <= look.row; ++row) EXPECT_TRUE(std::isfinite(r(look, row))) << "row " << row;
    const qr_int n = look.unit_seeds();
    plain.unit_seeds();
    look.row = plain.row = 1;
    look.twin(n, n), plain.twin(n, n);
    EXPECT_EQ(look.g_res, plain.g_res);
    for (qr_int row = 1; row <= look.row; ++row)
      for (qr_int d = 1; d <= n; ++d) ASSERT_TRUE(std::isfinite(look.deriv(row, d))) << row << " " << d;
  }
}

// The look-ahead's free-water estimate decides the form of the water pressure row (row 32): the
// first form while the estimate is above 0, the second otherwise. A liquid fugacity coefficient
// of water of 0 makes the solubility ratio unbounded, so the estimate is -1; only 0/0 forms no
// ratio and leaves case B, whose estimate is WFRAC.
TEST_F(FlashState, FreeWaterEstimateOfTheLookAhead) {
  struct Case {
    const char* what;
    double lphi_w, wkval;
    bool second_form;
  };
  const Case cases[] = {
      {"ordinary coefficients: estimate above 0", 2.275, 0.25, false},
      {"liquid coefficient of water 0: estimate -1", 0.0, 0.25, true},
      {"water ratio and liquid coefficient 0 (0/0): case B", 0.0, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockCall b(3);
    b.typical();
    b.water = 1, b.lookahead = true, b.row = 1, b.row_enth = 60, b.row_prop2 = 61;
    b(LPHI_CALC, 1) = c.lphi_w;
    b(WKVAL_CALC) = c.wkval;
    ASSERT_GT(b(WFRAC), 0.0);
    b.base();
    ASSERT_EQ(b.row, 34);
    const double wvp = (c.second_form ? 1.0 + b(WFRAC) : 1.0) * b(WVP);
    EXPECT_EQ(r(b, 32), b(VCOMP, 1) * b(FEED_PRES) - wvp);
    for (qr_int row = 1; row <= b.row; ++row) EXPECT_TRUE(std::isfinite(r(b, row))) << "row " << row;
  }
}

}  // namespace
}  // namespace qrorb::test
