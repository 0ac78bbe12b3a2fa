// Residual rows of the flash block: range clamp and water box, rows written against the counted
// equations, the phase states of three-component blocks, the structural form, and the look-ahead step
// that cannot be formed.
#include <cmath>

#include "flash/flash_call.h"
#include "flash/flash_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

class FlashResiduals : public HostFixture {};

TEST_F(FlashResiduals, DistributingRangeIsClampedAndWrittenBack) {
  struct Case {
    qr_int first, last, want_first, want_last;
  };
  for (const Case& c : {Case{0, 6, 1, 3}, Case{4, 2, 1, 3}, Case{2, 3, 2, 3}, Case{3, 1, 1, 3}}) {
    BlockCall b(3);
    b.typical();
    b.first = c.first, b.last = c.last;
    b.base();
    EXPECT_EQ(b.first, c.want_first);
    EXPECT_EQ(b.last, c.want_last);
  }
}

std::string water_box(int w, int first, int last) {
  auto three = [](int v) {
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), ' ') + s;
  };
  return lines({"", "     +---------------------- ERROR ---------------------+", "",
                "       A separate water phase has been specified but     ",
                "       water is a non-distributing component ", "", "             Water index = " + three(w),
                "             Lightend    = " + three(first), "             Heavyend    = " + three(last), "",
                "       Action : Make water a distributing component. ", "",
                "     +--------------------------------------------------+"});
}

TEST_F(FlashResiduals, WaterOutsideTheRangeWritesTheBoxAndNothingElse) {
  for (bool structural : {false, true}) {
    for (bool twin : {false, true}) {
      SCOPED_TRACE(testing::Message() << "structural " << structural << " twin " << twin);
      qrorb::host::set_int("SPAR", structural ? 1 : 0);
      clear(kMessageUnit);
      BlockCall b(5);
      b.typical();
      b.water = 2, b.first = 3, b.last = 5, b.ierr = 4;
      if (twin) {
        b.unit_seeds();
        b.twin(3, 3);
      } else {
        b.base();
      }
      EXPECT_EQ(b.ierr, 5);
      EXPECT_EQ(b.row, 3);
      EXPECT_EQ(b.rows_written(), 0);
      if (twin) {
        for (double v : b.g_res) ASSERT_EQ(v, kSentinel);
      }
      EXPECT_TEXT(water_box(2, 3, 5), messages());
    }
  }
  // Message unit 0 is standard output.
  qrorb::host::set_int("SPAR", 0);
  BlockCall b(5);
  b.water = 2, b.first = 3, b.last = 5, b.msg_unit = 0;
  b.base();
  EXPECT_TEXT(water_box(2, 3, 5), captured(kStdout));
}

// The rows written equal the equations KAV_FLASHNMZ counts, for the real rows and the structural
// form, over the flags that shape the block.
class FlashRowCounts : public FlashFixture {};

TEST_F(FlashRowCounts, RowsWrittenEqualCountedEquations) {
  struct Case {
    qr_int nc, first, last, water, prop2;
  };
  const Case cases[] = {{3, 1, 3, 0, 0}, {3, 1, 3, 1, 1}, {3, 1, 3, 2, 0}, {5, 2, 4, 3, 1},
                        {5, 2, 4, 0, 1}, {1, 1, 1, 0, 0}, {1, 1, 1, 1, 1}, {4, 1, 1, 1, 0}};
  for (const Case& c : cases) {
    load_components(static_cast<std::size_t>(c.nc), c.water > 0);
    for (int spar : {0, 1}) {
      for (bool look : {false, true}) {
        SCOPED_TRACE(testing::Message() << "nc " << c.nc << " water " << c.water << " prop2 " << c.prop2 << " spar "
                                        << spar << " lookahead " << look);
        qrorb::host::set_int("SPAR", spar);
        BlockCall b(c.nc);
        b.typical();
        b.first = c.first, b.last = c.last, b.water = c.water, b.lookahead = look;
        b.row_enth = 1, b.row_prop2 = c.prop2 ? 2 : 0, b.row = 10;
        b.base();
        const Sizes s = sizes(
            BlockFlags{.water = c.water, .enth = 1, .prop2 = c.prop2, .spcode = 0, .first = c.first, .last = c.last});
        EXPECT_EQ(b.row - 10 + 1, s.neq);
        EXPECT_EQ(b.rows_written(), s.neq + 1 + c.prop2);
        for (qr_int r = 10; r <= b.row; ++r) EXPECT_TRUE(std::isfinite(b.res[static_cast<std::size_t>(r - 1)]));
      }
    }
  }
  // 23 rows for three components without free water or a second property,
  // 34 with both.
  BlockCall plain(3);
  plain.typical();
  plain.row = 1, plain.row_enth = 100;
  plain.base();
  EXPECT_EQ(plain.row, 23);
  BlockCall full(3);
  full.typical();
  full.water = 1, full.row = 1, full.row_enth = 100, full.row_prop2 = 101;
  full.base();
  EXPECT_EQ(full.row, 34);
}

TEST_F(FlashResiduals, StructuralFormWithEveryInputOne) {
  qrorb::host::set_int("SPAR", 1);
  BlockCall b(3);
  b.fill(1.0);
  b.row_enth = 30, b.row = 1;
  b.base();
  ASSERT_EQ(b.row, 23);
  const std::vector<double> want = {3, 2, 2, 2, 4, 4, 4, 5, 2, 2, 2, 3, 2, 2, 2, 6, 6, 6, 6, 2, 2, 2, 2};
  EXPECT_EQ(std::vector<double>(b.res.begin(), b.res.begin() + 23), want);
  EXPECT_EQ(b.res[29], 4.0);
  // With look-ahead and free water the phase term holds MVAPF as well; without free water not.
  BlockCall w(3);
  w.fill(1.0);
  w.water = 1, w.row_enth = 40, w.row = 1, w.lookahead = true;
  w.base();
  BlockCall w0 = w;
  w0.lookahead = false, w0.row = 1;
  w0.res.assign(200, kSentinel);
  w0.base();
  // Row 1 (vapour flow), 16 to 18 (balances: the phase term twice), 19 (liquid sum) and the
  // enthalpy row at 40.
  const std::vector<std::pair<qr_int, double>> grows = {{1, 1.0},  {16, 2.0}, {17, 2.0},
                                                        {18, 2.0}, {19, 1.0}, {40, 1.0}};
  for (const auto& [r, diff] : grows)
    EXPECT_EQ(w.res[static_cast<std::size_t>(r - 1)] - w0.res[static_cast<std::size_t>(r - 1)], diff) << "row " << r;
  for (qr_int r = 2; r <= 15; ++r)
    EXPECT_EQ(w.res[static_cast<std::size_t>(r - 1)], w0.res[static_cast<std::size_t>(r - 1)]) << "row " << r;
  BlockCall n(3);
  n.fill(1.0);
  n.row_enth = 30, n.row = 1, n.lookahead = true;
  n.base();
  EXPECT_EQ(std::vector<double>(n.res.begin(), n.res.begin() + 23), want);
}

}  // namespace
}  // namespace qrorb::test
