// The derivative twin of the flash residuals at the block level: the direction guard, the
// elements it may touch, values equal to the base's, derivatives against central differences of
// KAV_FLASH, the documented derivative at each boundary, and the structural form's 1s and 2s.
#include <cmath>

#include "flash/flash_call.h"
#include "flash/flash_twins.h"
#include "support/central_difference.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

class FlashTwin : public HostFixture {};

TEST_F(FlashTwin, GuardStopsAbove100DirectionsAlsoForTheStructuralForm) {
  for (int spar : {0, 1}) {
    qrorb::host::set_int("SPAR", spar);
    clear(kStdout);
    BlockCall b(3);
    b.typical();
    b.zero_seeds(101);
    EXPECT_THROW(b.twin(101, 101), qrorb::host::RunStopped);
    EXPECT_EQ(b.rows_written(), 0);
    EXPECT_EQ(captured(kStdout), " Parameter g_p_ is greater than g_pmax_\n");
    b.zero_seeds(100);
    EXPECT_NO_THROW(b.twin(100, 100));
  }
  // The phase-fraction twins.
  double v = 0.5, w = 0.1, m = 0.6, out1 = 0, out2 = 0, d[101] = {}, o1[101] = {}, o2[101] = {};
  const qr_int gp = 101, phase = 0, water = 1, ld = 101, fw_vle = 0;
  EXPECT_THROW(G_KAV_FLASHAB(&gp, &phase, &water, &v, d, &ld, &w, d, &ld, &m, d, &ld, &out1, o1, &ld, &out2, o2, &ld),
               qrorb::host::RunStopped);
  EXPECT_THROW(G_KAV_FLASHAB1(&gp, &phase, &water, &v, d, &ld, &w, d, &ld, &m, d, &ld, &fw_vle, &v, d, &ld, &v, d,
                              &ld, &v, d, &ld, &v, d, &ld, &out1, o1, &ld, &out2, o2, &ld),
               qrorb::host::RunStopped);
  EXPECT_EQ(out1, 0.0);
}

TEST_F(FlashTwin, TouchesOnlyTheFirstDirectionsOfWrittenRows) {
  for (int spar : {0, 1}) {
    qrorb::host::set_int("SPAR", spar);
    BlockCall base(3), t(3);
    base.typical(), t.typical();
    base.water = t.water = 2;
    base.base();
    // g_p = 0: values only.
    t.zero_seeds(1);
    t.twin(0, 2);
    EXPECT_EQ(t.res, base.res);
    for (double v : t.g_res) ASSERT_EQ(v, kSentinel);
    // g_p = 2 with leading dimension 5: elements 1 and 2 of each written column.
    t.zero_seeds(2);
    t.row = 3;
    t.twin(2, 5);
    for (qr_int r = 1; r <= 200; ++r) {
      const bool written = t.res[static_cast<std::size_t>(r - 1)] != kSentinel;
      for (qr_int d = 1; d <= 5; ++d) EXPECT_EQ(t.deriv(r, d) != kSentinel, written && d <= 2) << r << " " << d;
    }
  }
}

// States on each side of the branches, away from their boundaries: the twin's values are the
// base's bit for bit and its derivatives those of central differences of KAV_FLASH.
TEST_F(FlashTwin, MatchesDifferencesOfTheBaseInEveryBranch) {
  struct Case {
    const char* what;
    qr_int water, first, last, prop2, murphree, fw_vle;
    bool wil, look;
    double vfrac, wfrac, wkval = 0.25;
  };
  const Case cases[] = {
      {"two phases", 0, 1, 3, 1, 0, 0, true, false, 0.4, 0.0},
      {"vapour absent, light component", 0, 2, 3, 0, 0, 0, true, false, -0.2, 0.0},
      {"liquid absent, heavy component", 0, 1, 2, 1, 0, 0, true, false, 1.3, 0.0},
      {"Murphree form", 0, 1, 3, 0, 1, 0, true, false, 0.4, 0.0},
      {"free water present", 2, 1, 3, 1, 0, 0, true, false, 0.4, 0.05},
      {"free water absent", 2, 1, 3, 1, 0, 0, true, false, 0.4, -0.1},
      {"free water, no dissolved water, corrected equilibrium", 2, 1, 3, 1, 0, 1, false, false, 0.4, 0.05},
      {"free water, liquid absent under MVAPF", 2, 1, 3, 0, 0, 0, true, false, 0.95, 0.05, 0.1},
      {"look-ahead, two phases", 0, 1, 3, 1, 1, 0, true, true, 0.4, 0.0},
      {"look-ahead with free water", 2, 1, 3, 1, 0, 1, true, true, 0.4, 0.05},
      {"look-ahead with free water, no dissolved water", 2, 1, 3, 1, 0, 0, false, true, 0.3, -0.1},
      {"look-ahead, narrow range", 2, 2, 3, 1, 0, 0, true, true, 0.6, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockCall b(4);
    b.typical();
    b.water = c.water, b.first = c.first, b.last = c.last, b.row_prop2 = c.prop2 ? 2 : 0;
    b.murphree = c.murphree, b.fw_vle = c.fw_vle, b.water_in_liq = c.wil, b.lookahead = c.look;
    b(VFRAC) = c.vfrac, b(WFRAC) = c.wfrac, b(WKVAL_CALC) = c.wkval;
    BlockCall ref = b;
    ref.base();
    const qr_int n = b.unit_seeds();
    b.twin(n, n);
    ASSERT_EQ(b.res, ref.res);
    for (int k = 11; k <= 54; ++k) {
      if (k > 51 && k != FEFF) continue;
      for (qr_int j = 1; j <= static_cast<qr_int>(b.vec(k).size()); ++j) {
        const double x0 = b(k, j);
        const std::vector<double> fds = directional_differences(
            [&](double t) {
              BlockCall moved = ref;
              moved(k, j) = x0 + t;
              moved.row = 3;
              moved.base();
              return moved.res;
            },
            difference_step(x0, 1e-6));
        for (qr_int r = 1; r <= ref.row; ++r) {
          if (ref.res[static_cast<std::size_t>(r - 1)] == kSentinel) continue;
          const double fd = fds[static_cast<std::size_t>(r - 1)];
          const double ad = b.deriv(r, b.dir(k, j));
          ASSERT_NEAR(ad, fd, 1e-6 * std::max(1.0, std::fabs(fd)))
              << "row " << r << " argument " << k << "(" << j << ")";
        }
      }
    }
  }
}

// At the boundary of a test the derivative is that of the branch taken.
TEST_F(FlashTwin, BoundaryDerivativesFollowTheBranchTaken) {
  // Case B, no free water, VFRAC exactly 0: Ve is VFRAC with its derivative; the vapour sum gets
  // no VFRAC term; the light balance (Ve exactly 0) reads z + y.
  {
    BlockCall b(3);
    b.typical();
    b.first = 2, b.row = 1, b.row_enth = 100;
    b(VFRAC) = 0.0;
    const qr_int n = b.unit_seeds();
    b.twin(n, n);
    EXPECT_EQ(b.deriv(1, b.dir(VFRAC)), -b(FEED_MOLE));
    EXPECT_EQ(b.deriv(8, b.dir(VFRAC)), 0.0);      // vapour sum (rows: 4, light eq, 2 dist eq, sum)
    EXPECT_EQ(b.deriv(16, b.dir(VCOMP, 1)), 1.0);  // light balance: z(1) + y(1)
    EXPECT_EQ(b.deriv(16, b.dir(VFRAC)), 0.0);
  }
  // VFRAC exactly 1: the liquid is not absent, Ve = VFRAC, Le = 0 gives z - x for a heavy row and
  // the liquid sum gets no term.
  {
    BlockCall b(3);
    b.typical();
    b.last = 2, b.row = 1, b.row_enth = 100;
    b(VFRAC) = 1.0;
    const qr_int n = b.unit_seeds();
    b.twin(n, n);
    EXPECT_EQ(b.deriv(1, b.dir(VFRAC)), -b(FEED_MOLE));
    // Rows: 4, 2 dist eq, heavy eq, sum, 3 vfug, 4, 2 dist bal (16, 17), heavy bal 18, lsum 19.
    EXPECT_EQ(b.deriv(18, b.dir(LCOMP, 3)), -1.0);
    EXPECT_EQ(b.deriv(18, b.dir(VFRAC)), 0.0);
    EXPECT_EQ(b.deriv(19, b.dir(VFRAC)), 0.0);
  }
  // Free water, WFRAC exactly 0. Case B: We = WFRAC with its derivative, and the water
  // equilibrium row takes its second form (derivative -WVP by WFRAC). Case A: We = 0 when the
  // final estimate is 0 or below, WFRAC when it is above.
  struct Case {
    const char* what;
    bool look;
    double z_w;
    double dwe;  // derivative of We by WFRAC
  };
  const Case cases[] = {{"case B", false, 0.3, 1.0},
                        {"case A, estimate above 0", true, 0.3, 1.0},
                        {"case A, estimate 0 or below", true, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockCall b(3);
    b.typical();
    b.water = 2, b.row = 1, b.row_enth = 100;
    b(WFRAC) = 0.0;
    b(FEED_COMP, 2) = c.z_w;
    b.lookahead = c.look;
    const qr_int n = b.unit_seeds();
    b.twin(n, n);
    // Rows: 4, 3 eq, sum, 3 vfug, 4, balances 16 to 18 (water at 17), ..., water flow 24, water
    // equilibrium 29.
    EXPECT_EQ(b.deriv(17, b.dir(WFRAC)), c.dwe * (b(LCOMP, 2) - 1.0));
    EXPECT_EQ(b.deriv(24, b.dir(WFRAC)), -c.dwe * b(FEED_MOLE));
    if (!c.look) {
      EXPECT_EQ(b.deriv(29, b.dir(WFRAC)), -b(WVP));  // second form
    }
  }
}

TEST_F(FlashTwin, StructuralFormWithUnitSeedsGivesOnesAndTwos) {
  qrorb::host::set_int("SPAR", 1);
  BlockCall b(3);
  b.fill(0.5);
  b.row = 1, b.row_enth = 100;
  const qr_int n = b.unit_seeds();
  b.twin(n, n);
  // Liquid sum (row 19): VFRAC 2, LSUM and each LCOMP 1.
  EXPECT_EQ(b.deriv(19, b.dir(VFRAC)), 2.0);
  EXPECT_EQ(b.deriv(19, b.dir(LSUM)), 1.0);
  for (qr_int i = 1; i <= 3; ++i) EXPECT_EQ(b.deriv(19, b.dir(LCOMP, i)), 1.0);
  // Balances (rows 16 to 18): VFRAC 2, z, y and x 1; every other entry 0 or 1.
  for (qr_int i = 1; i <= 3; ++i) {
    const qr_int row = 15 + i;
    EXPECT_EQ(b.deriv(row, b.dir(VFRAC)), 2.0);
    for (int k : {FEED_COMP, VCOMP, LCOMP}) EXPECT_EQ(b.deriv(row, b.dir(k, i)), 1.0);
  }
  for (qr_int row = 1; row <= b.row; ++row)
    for (qr_int d = 1; d <= n; ++d) {
      const double v = b.deriv(row, d);
      ASSERT_TRUE(v == 0.0 || v == 1.0 || v == 2.0) << row << " " << d;
    }
  // With free water and WKVAL_CALC = 0, the vapour-pressure row has 0 by FEED_PRES, 1 by WVP and
  // FEED_PRES's value by WKVAL_CALC; the vapour-fraction row 2 by FEED_PRES.
  BlockCall w(3);
  w.fill(0.5);
  w.water = 1, w.row = 1, w.row_enth = 100;
  w(WKVAL_CALC) = 0.0;
  w(FEED_PRES) = 7.0;
  const qr_int m = w.unit_seeds();
  w.twin(m, m);
  EXPECT_EQ(w.row, 31);
  EXPECT_EQ(w.deriv(30, w.dir(FEED_PRES)), 0.0);
  EXPECT_EQ(w.deriv(30, w.dir(WVP)), 1.0);
  EXPECT_EQ(w.deriv(30, w.dir(WKVAL_CALC)), 7.0);
  EXPECT_EQ(w.deriv(31, w.dir(FEED_PRES)), 2.0);
}

}  // namespace
}  // namespace qrorb::test
