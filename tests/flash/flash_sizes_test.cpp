// Sizes, slot positions and sparsity pattern of the flash block: the counts of three components, the
// flags that leave the counts alone, counts equal to the pattern's emissions for every flag
// combination, and the two layouts.
#include <algorithm>
#include <array>
#include <set>

#include "flash/flash_fixture.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

class FlashSizes : public FlashFixture {
 protected:
  void SetUp() override {
    FlashFixture::SetUp();
    load_components(3, true);
  }
  // Entries of the 2 NC fugacity rows as the property interface counts them.
  qr_int fugacity_entries(const BlockFlags& f) {
    opt[THERMO_OPT_DIST_FIRST] = f.first;
    opt[THERMO_OPT_DIST_LAST] = f.last;
    const qr_int nc = static_cast<qr_int>(ids.size());
    qr_int n = 0;
    KAV_FUGNZ(&f.spcode, &nc, ids.data(), opt.data(), &f.phase_code, &n);
    return n;
  }
};

TEST_F(FlashSizes, CountsForThreeComponents) {
  struct Case {
    const char* what;
    BlockFlags f;
    Sizes expected;  // nonzeros without the fugacity entries
  };
  const Case cases[] = {
      {"full range, no flags", {.spcode = 3}, {23, 23, 62}},
      {"both balance rows", {.enth = 1, .prop2 = 1, .spcode = 3}, {25, 25, 82}},
      {"balance rows and free water", {.water = 1, .enth = 1, .prop2 = 1, .spcode = 3}, {34, 34, 123}},
      {"narrow range 2..2", {.spcode = 0, .first = 2, .last = 2}, {23, 23, 50}},
      {"words 1..3 as the full range", {.spcode = 0, .first = 1, .last = 3}, {23, 23, 62}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Sizes s = sizes(c.f);
    EXPECT_EQ(s.nvar, c.expected.nvar);
    EXPECT_EQ(s.neq, c.expected.neq);
    EXPECT_EQ(s.nnz, c.expected.nnz + fugacity_entries(c.f));
  }
}

TEST_F(FlashSizes, PhaseCodesWithoutABlockLeaveTheCountsAlone) {
  for (qr_int code : {1, -1, 3, -4}) {
    BlockFlags f{.phase_code = code, .water = 1, .enth = 1, .prop2 = 1};
    qr_int nc = 3, nvar = 5, neq = 6, nnz = 7;
    KAV_FLASHNMZ(&f.spcode, opt.data(), &f.phase_code, &f.water, &f.murphree, &f.fw_vle, &nc, ids.data(), &f.enth,
                 &f.prop2, &nvar, &neq, &nnz);
    EXPECT_EQ(nvar, 5);
    EXPECT_EQ(neq, 6);
    EXPECT_EQ(nnz, 7);
  }
}

// Every combination of the flags: the counted nonzeros equal the entries the pattern emits
// (molar-volume rows on exactly when the second property is), the counted equations the rows it
// takes, and every entry lies in a row and a column of the block or of its feed.
TEST_F(FlashSizes, CountsEqualThePatternForEveryFlagCombination) {
  struct RangeCase {
    std::size_t nc;
    qr_int spcode, first, last, water;
  };
  // Words outside the components too, as the residuals clip them: a last word far beyond NC, a
  // first word below 1, and first and last crossed once clipped (the whole list).
  const RangeCase ranges[] = {
      {3, 3, 0, 0, 1},  {3, 0, 1, 3, 1}, {5, 0, 2, 4, 2}, {5, 0, 1, 5, 3},
      {5, 3, 2, 4, 4},  {1, 3, 0, 0, 1}, {1, 0, 1, 1, 1}, {3, 0, 1, 100000000000, 1},
      {5, 0, -4, 3, 2}, {5, 0, 7, 9, 1}, {3, 0, 2, 0, 1},
  };
  for (const RangeCase& rc : ranges) {
    load_components(rc.nc, true);
    const qr_int nc = static_cast<qr_int>(rc.nc);
    for (int bits = 0; bits < 64; ++bits) {
      BlockFlags f{.phase_code = (bits & 1) ? -2 : 0,
                   .water = (bits & 2) ? rc.water : 0,
                   .murphree = (bits & 4) ? 1 : 0,
                   .fw_vle = (bits & 8) ? 1 : 0,
                   .enth = (bits & 16) ? 1 : 0,
                   .prop2 = (bits & 32) ? 1 : 0,
                   .spcode = rc.spcode,
                   .first = rc.first,
                   .last = rc.last};
      SCOPED_TRACE(testing::Message() << "nc " << nc << " range " << rc.first << ".." << rc.last << " spcode "
                                      << rc.spcode << " flags " << bits);
      const Sizes s = sizes(f);
      const qr_int vfrac = 20;
      const Emission e = pattern(f, vfrac);
      EXPECT_EQ(static_cast<qr_int>(e.rows.size()), s.nnz);
      EXPECT_EQ(e.last_row - e.first_row, s.neq);
      // The standard layout always holds the molar-volume slots.
      const qr_int last_col = vfrac + 4 * nc + 12 + f.murphree + (f.water > 0 ? 9 : 0);
      for (std::size_t k = 0; k < e.rows.size(); ++k) {
        const bool caller_row = (f.enth && e.rows[k] == 1) || (f.prop2 && e.rows[k] == 2);
        EXPECT_TRUE(caller_row || (e.rows[k] > e.first_row && e.rows[k] <= e.last_row)) << "entry " << k;
        EXPECT_TRUE(e.cols[k] >= 1 && e.cols[k] <= last_col) << "entry " << k;
        EXPECT_FALSE(e.cols[k] > 5 + nc && e.cols[k] < vfrac) << "entry " << k;
      }
      // Each (row, column) pair appears once.
      std::set<std::pair<qr_int, qr_int>> seen;
      for (std::size_t k = 0; k < e.rows.size(); ++k) seen.insert({e.rows[k], e.cols[k]});
      EXPECT_EQ(seen.size(), e.rows.size());
    }
  }
}

// Range words outside the components count as the residuals clip them: the counts equal those
// of the clipped words, and a last word far beyond NC walks no further than NC.
TEST_F(FlashSizes, RangeWordsCountAsTheResidualsClipThem) {
  struct Case {
    const char* what;
    qr_int first, last;    // the words
    qr_int cfirst, clast;  // as the residuals clip them
  };
  const Case cases[] = {{"last far beyond NC", 1, 100000000000, 1, 3},
                        {"first far below 1", -100000000000, 2, 1, 2},
                        {"crossed", 3, 2, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (qr_int water : {0, 1}) {
      const BlockFlags given{
          .water = water, .murphree = 1, .enth = 1, .prop2 = 1, .spcode = 0, .first = c.first, .last = c.last};
      BlockFlags clipped = given;
      clipped.first = c.cfirst;
      clipped.last = c.clast;
      const Sizes a = sizes(given), b = sizes(clipped);
      EXPECT_EQ(a.nvar, b.nvar);
      EXPECT_EQ(a.neq, b.neq);
      EXPECT_EQ(a.nnz, b.nnz);
      const Emission e = pattern(given, 20), f = pattern(clipped, 20);
      EXPECT_EQ(e.rows, f.rows);
      EXPECT_EQ(e.cols, f.cols);
    }
  }
}

TEST_F(FlashSizes, PatternCountsAndTheZeroSecondPropertyRow) {
  const BlockFlags plain{.spcode = 3};
  const qr_int fug = fugacity_entries(plain);
  // ROW_PROP2 = -1: 23 rows and 62 entries plus the fugacity entries.
  Emission e = pattern(plain, 20, -1);
  EXPECT_EQ(e.last_row - e.first_row, 23);
  EXPECT_EQ(static_cast<qr_int>(e.rows.size()), 62 + fug);
  // Both balance rows: 8 entries more and the two molar-volume rows.
  e = pattern(BlockFlags{.enth = 1, .prop2 = 1, .spcode = 3}, 20);
  EXPECT_EQ(e.last_row - e.first_row, 25);
  EXPECT_EQ(static_cast<qr_int>(e.rows.size()), 82 + fug);
  // ROW_PROP2 = 0: no balance entries but the molar-volume rows (two without free water, three with).
  e = pattern(plain, 20, 0);
  EXPECT_EQ(e.last_row - e.first_row, 25);
  EXPECT_EQ(static_cast<qr_int>(e.rows.size()), 62 + 2 * 6 + fug);
  const Emission w0 = pattern(BlockFlags{.water = 1, .spcode = 3}, 20, -1);
  const Emission w1 = pattern(BlockFlags{.water = 1, .spcode = 3}, 20, 0);
  EXPECT_EQ(w1.last_row - w0.last_row, 3);
  EXPECT_EQ(std::count(w1.rows.begin(), w1.rows.end(), 2), 0);
}

TEST_F(FlashSizes, SecondLiquidChangesOnlyTheVapourSideFugacityRows) {
  const BlockFlags vl{.water = 1, .enth = 1, .prop2 = 1, .spcode = 0, .first = 1, .last = 3};
  BlockFlags ll = vl;
  ll.phase_code = -2;
  const Emission a = pattern(vl, 20), b = pattern(ll, 20);
  ASSERT_EQ(a.last_row, b.last_row);
  // Rows outside the vapour fugacity rows carry the same entries in the same order.
  const qr_int vfug_first = a.first_row + 5 + 3 + 1 + 1 + 1;  // flow, T, P, H, V, 3 equilibrium, sum
  auto outside = [&](const Emission& e) {
    std::vector<std::pair<qr_int, qr_int>> v;
    for (std::size_t k = 0; k < e.rows.size(); ++k)
      if (e.rows[k] < vfug_first || e.rows[k] > vfug_first + 2) v.push_back({e.rows[k], e.cols[k]});
    return v;
  };
  EXPECT_EQ(outside(a), outside(b));
}

TEST_F(FlashSizes, StandardLayoutFromTheFractionPosition) {
  // Without efficiency FEFF shares the VFRAC position and the vapour block starts right after.
  const Emission plain = pattern(BlockFlags{.spcode = 3}, 20);
  EXPECT_EQ(plain.rows[0], plain.first_row + 1);
  EXPECT_EQ(plain.cols[0], 21);  // VMOLE
  EXPECT_EQ(plain.cols[1], 20);  // VFRAC
  EXPECT_EQ(plain.cols[2], 1);   // FEED_MOLE
  // With efficiency every later slot moves up by one and the distributing rows end with FEFF.
  const Emission eff = pattern(BlockFlags{.murphree = 1, .spcode = 3}, 20);
  EXPECT_EQ(eff.cols[0], 22);
  EXPECT_EQ(std::count(eff.cols.begin(), eff.cols.end(), 21), 3);
}

TEST_F(FlashSizes, SlotPositionsFromARunningPosition) {
  struct Case {
    const char* what;
    qr_int water, flash_eff, mass, vol;
    std::array<qr_int, 33> expected;  // VFRAC ... MVAPF
    qr_int pos_out;
  };
  // NC = 3 from position 10.
  const Case cases[] = {
      {"plain",
       0,
       0,
       0,
       0,
       {11, 11, 11, 11, 12, 13, 14, 15, 16, 17, 20, 21, 23, 23, 24, 25, 26,
        27, 28, 29, 32, 33, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35},
       35},
      {"efficiency code 2, water, mass and volume flows",
       2,
       2,
       1,
       1,
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 27, 28, 29, 30, 31,
        32, 33, 34, 37, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51},
       51},
      {"negative water index places the water block",
       -1,
       0,
       1,
       0,
       {11, 11, 12, 12, 13, 14, 15, 16, 17, 18, 21, 22, 25, 25, 26, 27, 28,
        29, 30, 31, 34, 35, 38, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47},
       47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<qr_int, 33> s{};
    qr_int pos = 10, nc = 3;
    KAV_FLASHIDX1(&pos, &nc, &c.water, &c.flash_eff, &c.mass, &c.vol, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6],
                  &s[7], &s[8], &s[9], &s[10], &s[11], &s[12], &s[13], &s[14], &s[15], &s[16], &s[17], &s[18], &s[19],
                  &s[20], &s[21], &s[22], &s[23], &s[24], &s[25], &s[26], &s[27], &s[28], &s[29], &s[30], &s[31],
                  &s[32]);
    EXPECT_EQ(s, c.expected);
    EXPECT_EQ(pos, c.pos_out);
  }
}

}  // namespace
}  // namespace qrorb::test
