// The component mapper's sizes and positions: three components onto three counted by hand, reorder
// mode, heat streams, the knot block, a substream after an empty one, a lump with a split inlet,
// and a table of configurations whose placed instance ends where the sizes say.
#include <gtest/gtest.h>

#include <functional>

#include "components/cmap_tables.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class CmapSizesTest : public HostFixture {};

// Each outlet component fed by the inlet component at its own position.
CmapTables identity(std::int64_t n) {
  CmapTables t(n, n);
  t.by_outlet(1, std::vector<std::vector<std::int64_t>>(static_cast<std::size_t>(n), {0}));
  return t;
}

TEST_F(CmapSizesTest, ThreeOntoThreeSizesAndPositions) {
  CmapTables t = identity(3);
  const auto z = t.sizes();
  // 8 inlet + mass + MW + 3 masses; 9 outlet + 5 singles + MW + 3 masses.
  EXPECT_EQ(z.nvar, 31);
  // Inlet rows 6, energy 1, outlet substream 9, mapping 5.
  EXPECT_EQ(z.neq, 21);
  // Inlet 19, energy 3, outlet substream 34 (unflashed), mapping 3 + 4 + 6.
  EXPECT_EQ(z.nnz, 69);

  for (int w = 83; w <= 85; ++w) CMAP_IDX[w - 1] = -7;
  EXPECT_EQ(t.place(0), 31);
  EXPECT_EQ(t.word(20), 1);
  for (int w = 1; w <= 6; ++w) EXPECT_EQ(t.word(w), w + 1);
  for (int w = 7; w <= 12; ++w) EXPECT_EQ(t.word(w), t.word(w - 6));
  EXPECT_EQ(t.word(72), 10);
  EXPECT_EQ(t.word(24), 10);
  EXPECT_EQ(t.word(19), 11);
  EXPECT_EQ(t.word(21), 12);
  for (int w : {23, 26, 73}) EXPECT_EQ(t.word(w), 15) << "word " << w;
  EXPECT_EQ(t.word(27), 16);
  EXPECT_EQ(t.word(28), 17);
  EXPECT_EQ(t.word(74), 17);
  for (int w = 30; w <= 36; ++w) EXPECT_EQ(t.word(w), w - 12);
  for (int w = 37; w <= 43; ++w) EXPECT_EQ(t.word(w), t.word(w - 7));
  EXPECT_EQ(t.word(25), 27);
  EXPECT_EQ(t.word(29), 28);
  EXPECT_EQ(t.word(51), 29);
  for (int w = 53; w <= 71; ++w) EXPECT_EQ(t.word(w), 1) << "word " << w;
  for (int w = 75; w <= 82; ++w) EXPECT_EQ(t.word(w), 1) << "word " << w;
  for (int w = 83; w <= 85; ++w) EXPECT_EQ(t.word(w), -7) << "word " << w;

  t.place_substream(1);
  for (int w = 13; w <= 18; ++w) EXPECT_EQ(t.word(w), t.word(w - 6));
  EXPECT_EQ(t.word(22), t.word(21));
  for (int w = 44; w <= 50; ++w) EXPECT_EQ(t.word(w), t.word(w - 14));
  EXPECT_EQ(t.word(52), t.word(51));
}

TEST_F(CmapSizesTest, ReorderModeCountsOnlyTheTwoStreams) {
  CmapTables t = identity(4);
  t.opt[0] = 1;
  t.opt[1] = 4;  // option words are ignored when reordering
  const auto z = t.sizes();
  EXPECT_EQ(z.nvar, 19);
  EXPECT_EQ(z.neq, 10);
  EXPECT_EQ(z.nnz, 24);
  EXPECT_EQ(t.place(5), 5 + 19);
  for (int w = 1; w <= 6; ++w) EXPECT_EQ(t.word(w), 5 + w);
  EXPECT_EQ(t.word(7), t.word(1));
  for (int w = 30; w <= 36; ++w) EXPECT_EQ(t.word(w), 5 + 4 + w - 24);
  EXPECT_EQ(t.word(37), t.word(30));
}

TEST_F(CmapSizesTest, HeatStreamsOnEitherSide) {
  struct Case {
    const char* name;
    std::int64_t g10, g11, extra_vars;
    std::function<void()> check;
  };
  const auto w = &CmapTables::word;
  const Case cases[] = {
      {"two inlet duties", 2, 0, 2,
       [&] {
         EXPECT_EQ(w(24), w(72) + 2);
         EXPECT_EQ(w(73), w(26));
         EXPECT_EQ(w(74), w(28));
       }},
      {"one outlet duty", 0, 1, 1,
       [&] {
         EXPECT_EQ(w(72), w(24));
         EXPECT_EQ(w(74), w(28) + 1);
       }},
      {"both sides: the extra variable after the apparent heat", 1, 1, 3,
       [&] {
         EXPECT_EQ(w(73), w(26) + 1);
         EXPECT_EQ(w(27), w(73) + 1);
         EXPECT_EQ(w(74), w(28) + 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CmapTables t = identity(3);
    t.gen_opt[GEN_OPT_INLET_HEAT] = c.g10;
    t.gen_opt[GEN_OPT_OUTLET_HEAT] = c.g11;
    const auto z = t.sizes();
    EXPECT_EQ(z.nvar, 31 + c.extra_vars);
    EXPECT_EQ(t.place(0), z.nvar);
    c.check();
  }
}

TEST_F(CmapSizesTest, KnotBlockReplacesTheSplitFractions) {
  CmapTables t = identity(5);
  const auto plain = t.sizes();
  t.nknot = 3;
  const auto knots = t.sizes();
  EXPECT_EQ(knots.nvar - plain.nvar, 2 * 3 + 2 * 5 + 1);
  EXPECT_EQ(knots.neq - plain.neq, 5 + 1);
  EXPECT_EQ(knots.nnz - plain.nnz, 6 * 5 + 2 * 3 * 5 + 2);
  EXPECT_EQ(t.place(0), knots.nvar);
  EXPECT_EQ(t.word(23), 1);
  const std::int64_t p = t.word(78) - 1;  // the block follows the inlet component masses
  EXPECT_EQ(p, t.word(21) + 5 - 1);
  EXPECT_EQ(t.word(79), p + 4);
  EXPECT_EQ(t.word(80), p + 7);
  EXPECT_EQ(t.word(81), p + 12);
  EXPECT_EQ(t.word(82), p + 17);
  EXPECT_EQ(t.word(26), p + 18);
  for (int w = 75; w <= 77; ++w) EXPECT_EQ(t.word(w), 1);
}

TEST_F(CmapSizesTest, SecondSubstreamAfterAnEmptyFirst) {
  CmapTables t(0, 0);
  t.nss = 2;
  t.nin = {0, 2, 0};
  t.nout = {0, 3, 0};
  t.place(0);
  t.place_substream(2);
  for (int w = 13; w <= 18; ++w) EXPECT_EQ(t.word(w), t.word(w - 12));
  for (int w = 44; w <= 50; ++w) EXPECT_EQ(t.word(w), t.word(w - 14));

  CmapTables u(2, 3);
  u.nss = 2;
  u.nin = {2, 4, 0};
  u.nout = {3, 1, 0};
  u.place(0);
  u.place_substream(2);
  for (int w = 13; w <= 18; ++w) EXPECT_EQ(u.word(w), u.word(w - 12) + 2 + 5);
  EXPECT_EQ(u.word(22), u.word(21) + 2);
  for (int w = 44; w <= 50; ++w) EXPECT_EQ(u.word(w), u.word(w - 14) + 3 + 6);
  EXPECT_EQ(u.word(52), u.word(51) + 3);
}

// A, B into X (a lump), C split over Y and Z, D into Z; relative weight fractions over the 5 slots.
CmapTables lump() {
  CmapTables t(4, 3);
  t.by_outlet(1, {{0, 0}, {1}, {2, 0}});
  t.opt[10] = 2;
  t.opt[11] = 1;
  t.opt[1] = 5;
  return t;
}

TEST_F(CmapSizesTest, LumpAndSplitCountedByHand) {
  CmapTables t = lump();
  const auto z = t.sizes();
  EXPECT_EQ(z.nvar, 15 + 20 + 5);
  EXPECT_EQ(z.neq, 8 + 1 + 9 + 5 + 5);
  // Inlet 25, energy 3, outlet 34, mapping 3 + 4 + (3 + 3 + 4), weight fractions 6 + 1 + 7.
  EXPECT_EQ(z.nnz, 25 + 3 + 34 + 17 + 14);
  EXPECT_EQ(t.place(0), z.nvar);
  EXPECT_EQ(t.word(23), t.word(21) + 4);
  EXPECT_EQ(t.word(26), t.word(23) + 2);
  EXPECT_EQ(t.word(53), t.word(51) + 3);
}

// Every option block, case block and stream variant places exactly the variables it counts.
TEST_F(CmapSizesTest, PlacedInstanceEndsWhereTheSizesSay) {
  struct Case {
    const char* name;
    std::function<void(CmapTables&)> set;
  };
  const Case cases[] = {
      {"relative mole fractions", [](CmapTables& t) { t.opt[2] = 1; }},
      {"relative volume fractions", [](CmapTables& t) { t.opt[3] = 1; }},
      {"MW, SG, VABP, MABP with differences",
       [](CmapTables& t) { t.opt[4] = t.opt[5] = t.opt[7] = t.opt[8] = t.opt[9] = 1; }},
      {"atoms with differences",
       [](CmapTables& t) {
         t.atoms_of(1, "**");
         t.atoms_of(2, "** *");
         t.atoms_of(3, "*");
         t.atoms_of(0, "** *");
         t.opt[6] = 6;
         t.opt[9] = 1;
       }},
      {"distribution", [](CmapTables& t) { t.ndist = 2, t.dist[0] = 1, t.dist[1] = 2, t.dist[2] = 7; }},
      {"knots", [](CmapTables& t) { t.nknot = 4; }},
      {"distribution and knots: only the distribution", [](CmapTables& t) { t.ndist = 3, t.nknot = 4; }},
      {"second inlet and outlet sets",
       [](CmapTables& t) { t.gen_opt[GEN_OPT_MIX_PHASE] = 0, t.gen_opt[GEN_OPT_MIX_CHEM] = 1, t.chem = 1; }},
      {"flashed outlet", [](CmapTables& t) { t.phase = 0; }},
      {"flashed outlet with free water", [](CmapTables& t) { t.phase = 0, t.nfw = 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CmapTables t = lump();
    c.set(t);
    const auto z = t.sizes();
    EXPECT_GT(z.nvar, 40);
    for (int w = 83; w <= 85; ++w) CMAP_IDX[w - 1] = -7;
    EXPECT_EQ(t.place(0), z.nvar);
    // The flash block's own positions are kept only for a flashed outlet.
    const bool flashed = KAV_ISFLASH(&t.phase, &t.nfw, &t.chem) != 0;
    for (int w = 83; w <= 85; ++w) EXPECT_EQ(t.word(w) != -7, flashed) << "word " << w;
  }
}

TEST_F(CmapSizesTest, DistributionNonzerosByCode) {
  CmapTables t = lump();
  const auto plain = t.sizes();
  t.ndist = 2;
  t.dist[0] = 1, t.dist[1] = 2, t.dist[2] = 7;  // one each of code 1, code 2 and another
  const auto d = t.sizes();
  // The block replaces the two split fractions, their one sum and its two nonzeros.
  EXPECT_EQ(d.nvar - plain.nvar, 2 + 3 - 2);
  EXPECT_EQ(d.neq - plain.neq, 3 - 1);
  EXPECT_EQ(d.nnz - plain.nnz, 6 + 1 + 3 - 1 - 2);
  t.place(0);
  EXPECT_EQ(t.word(23), 1);
  EXPECT_EQ(t.word(76), t.word(75) + 1);
  EXPECT_EQ(t.word(77), t.word(75) + 4);
}

}  // namespace
}  // namespace qrorb::test
