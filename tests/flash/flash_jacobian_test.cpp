// The hand-coded Jacobian at the block level: its counts and counters, the water box, and the
// form of the rows the residuals chose. Its values against the twin and against differences are
// checked over the real property call in flash_model_test.cpp.
#include "flash/flash_call.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

class FlashJacobian : public HostFixture {
 protected:
  struct Result {
    std::vector<double> jval;
    qr_int jpos, row, ierr;
    qr_int written() const {
      qr_int n = 0;
      for (double v : jval) n += v != kSentinel ? 1 : 0;
      return n;
    }
  };
  // KAV_FLASHJAC over the values of a block call; property derivatives 0.1 throughout; the
  // enthalpy values after position 0, the second balance's after 10, the block's after 20.
  static Result jac(BlockCall& b, qr_int fug_form, double pres_factor = 1.0) {
    Result r{std::vector<double>(600, kSentinel), 20, b.row, b.ierr};
    const qr_int n = b.nc, enth_at = 0, prop2_at = 10, no_murphree = 0;
    std::vector<double> dv(static_cast<std::size_t>(n + 2), 0.1), dphi(static_cast<std::size_t>((n + 2) * n), 0.1);
    const double dw[3] = {0.1, 0.1, 0.1};
    const qr_logical wil = b.water_in_liq ? -1 : 0, look = b.lookahead ? -1 : 0;
    auto p = [&](int k) { return b.p(k); };
    KAV_FLASHJAC(&b.nc, &b.first, &b.last, &b.water, &b.row_enth, &enth_at, &b.row_prop2, &prop2_at, &r.row, &wil,
                 &look, &fug_form, r.jval.data(), nullptr, &r.jpos, p(11), p(12), p(13), p(14), p(15), p(16), p(17),
                 p(18), p(19), p(20), p(21), p(22), p(23), p(24), p(25), p(26), p(27), p(28), p(29), p(30), p(31),
                 p(32), p(33), p(34), p(35), p(36), p(37), p(38), p(39), p(40), p(41), p(42), p(43), dv.data(), p(44),
                 dv.data(), p(45), dv.data(), p(46), dv.data(), p(47), dphi.data(), p(48), dphi.data(), p(49), dw,
                 p(50), dw, p(51), dw, &no_murphree, &b.fw_vle, &pres_factor, nullptr, &b.msg_unit, &r.ierr);
    return r;
  }
};

TEST_F(FlashJacobian, CountsForFiveComponentsAndANarrowRange) {
  struct Case {
    const char* what;
    qr_int water, fug_form, row_prop2;
    qr_int block_values, enth_values, prop2_values, rows;
  };
  const Case cases[] = {
      {"one-column fugacity rows", 0, 1, 0, 90, 4, 0, 31},
      {"full fugacity rows", 0, -1, 0, 120, 4, 0, 31},
      {"free water at 3", 3, 1, 0, 90 + 12 + 23, 7, 0, 39},
      {"free water and second property", 3, 1, 5, 90 + 12 + 23 + 2 * 7 + 3, 7, 7, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockCall b(5);
    b.typical();
    b.first = 2, b.last = 4, b.water = c.water, b.row_prop2 = c.row_prop2, b.row = 7;
    const Result r = jac(b, c.fug_form);
    EXPECT_EQ(r.jpos - 20, c.block_values);
    EXPECT_EQ(r.row, 7 + c.rows - 1);
    EXPECT_EQ(r.written(), c.block_values + c.enth_values + c.prop2_values);
    for (qr_int k = 1; k <= c.enth_values; ++k) EXPECT_NE(r.jval[static_cast<std::size_t>(k - 1)], kSentinel);
    EXPECT_EQ(r.ierr, 0);
  }
}

TEST_F(FlashJacobian, WaterOutsideTheRangeWritesTheBoxAndNoValue) {
  BlockCall b(5);
  b.typical();
  b.first = 2, b.last = 4, b.water = 5, b.row = 7, b.msg_unit = 0;
  const Result r = jac(b, 1);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.jpos, 20);
  EXPECT_EQ(r.row, 7);
  EXPECT_EQ(r.written(), 0);
  EXPECT_NE(captured(kStdout).find("        Water index =   5"), std::string::npos);
  EXPECT_NE(captured(kStdout).find("        Heavyend    =   4"), std::string::npos);
}

// Ve = 0.8 and We = 0.2 make (1 - We) - Ve exactly 0: the heavy balance takes its Le = 0 form in
// the residuals and in the Jacobian (1, 0, -1 and, with free water, 0, 0).
TEST_F(FlashJacobian, ExactlyZeroLiquidFractionSelectsTheSameFormAsTheResiduals) {
  BlockCall b(3);
  b.typical();
  b.water = 1, b.last = 2, b.row = 1, b.row_enth = 100;
  b(VFRAC) = 0.8, b(WFRAC) = 0.2, b(WKVAL_CALC) = 0.1, b(FEED_COMP, 1) = 0.05;  // cap 1
  BlockCall r = b;
  r.base();
  // Rows: 4, 2 eq, heavy eq, sum, 3 vfug, 4, balances 16, 17, heavy 18.
  EXPECT_EQ(r.res[17], b(FEED_COMP, 3) - b(LCOMP, 3));
  const Result j = jac(b, 1);
  // Values: 4 + 2 + 2 + 7 (flows, T, P, H) ... read the heavy balance's five values by position:
  // vapour rows 4 + 2 + 2 + 5 = 13, equilibrium 4 + 4 + 1 = 9, sum 4, vapour fugacity 3, liquid
  // 4 + 2 + 2 + 6 = 14, balances 6 + 6 = 12.
  const std::size_t at = 20 + 13 + 9 + 4 + 3 + 14 + 12;
  EXPECT_EQ(std::vector<double>(j.jval.begin() + at, j.jval.begin() + at + 5), (std::vector<double>{1, 0, -1, 0, 0}));
}

// The pressure factor scales the derivatives of linear pressure terms, and only those.
TEST_F(FlashJacobian, PressureFactorScalesThePressureEntries) {
  BlockCall b(2);
  b.typical();
  b.water = 1, b.row = 1;
  const Result one = jac(b, 1, 1.0), two = jac(b, 1, 2.0);
  // Block values: vapour 4 + 2 + 2 + 5, equilibrium 8, sum 4, vapour fugacity 2, then the liquid
  // flow (4), temperature (2) and pressure (2).
  const std::size_t vp = 20 + 4 + 2, lp = 20 + 13 + 8 + 4 + 2 + 4 + 2;
  EXPECT_EQ(two.jval[vp], 2.0);
  EXPECT_EQ(two.jval[vp + 1], -2.0);
  EXPECT_EQ(two.jval[lp], 2.0);
  EXPECT_EQ(two.jval[lp + 1], -2.0);
  // The last three rows (water equilibrium 4, vapour pressure 4, vapour fraction 4 values).
  const std::size_t end = static_cast<std::size_t>(one.jpos);
  const double p = b(FEED_PRES), y = b(VCOMP, 1), g = b(MVAPF) - 1.0 + b(FEED_COMP, 1);
  const std::vector<double> eq = {p, 2.0 * y, -2.0, 0.0},
                            vpres = {2.0, -(b(WKVAL_CALC) * 2.0 + p * 0.1), 0.0, -p * 0.1},
                            frac = {p - b(WVP), -2.0 * b(MVAPF), 2.0 * g, p};
  std::vector<double> want = eq;
  want.insert(want.end(), vpres.begin(), vpres.end());
  want.insert(want.end(), frac.begin(), frac.end());
  EXPECT_EQ(std::vector<double>(two.jval.begin() + static_cast<std::ptrdiff_t>(end - 12),
                                two.jval.begin() + static_cast<std::ptrdiff_t>(end)),
            want);
  // Every other value is the same with either factor.
  std::size_t changed = 0;
  for (std::size_t k = 0; k < end; ++k) changed += one.jval[k] != two.jval[k] ? 1 : 0;
  EXPECT_EQ(changed, 12u);  // two in each pressure row and in each of the last three rows
}

}  // namespace
}  // namespace qrorb::test
