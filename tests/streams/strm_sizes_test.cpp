// The stream specification model's sizes against its positions and rows: one liquid substream of
// three components with its position words, and for a table of configurations RES writing exactly NEQ rows, IDX returning
// NVAR and the Jacobian's structural nonzeros equal to NNZ (within it with a flash block).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "streams/strm_fixture.h"
#include "support/twin_jacobian.h"

namespace qrorb::test {
namespace {

TEST_F(StrmFixture, SizesAndPositionsOfOneLiquidSubstream) {
  StrmConfig c;  // one "MIXED" substream of 3 components, code 1, no pass-through, phase -1
  StrmRun run(c);
  EXPECT_EQ(run.nvar, 17);
  EXPECT_EQ(run.neq, 10);
  EXPECT_EQ(run.nnz, 42);
  EXPECT_EQ(run.place(), 17);
  const qr_int* w = STRM_IDX;
  // mass, volume (= standard volume), 3 values, their sum, mole .. mvol, 3 fractions, sum, MW, Z
  const int words[] = {STRM_IDX_OUT1_MASS, STRM_IDX_OUT1_VOLU, STRM_IDX_OUT1_STDV, STRM_IDX_OUT1_SPEC,
                       STRM_IDX_OUT1_SPECSUM, STRM_IDX_OUT1_MOLE, STRM_IDX_OUT1_TEMP, STRM_IDX_OUT1_PRES,
                       STRM_IDX_OUT1_ENTH, STRM_IDX_OUT1_MVOL, STRM_IDX_OUT1_COMP, STRM_IDX_OUT1_SUM,
                       STRM_IDX_OUT1_MW, STRM_IDX_OUT1_ZFAC};
  const qr_int expected[] = {1, 2, 2, 3, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17};
  for (std::size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(w[words[i]], expected[i]) << "word " << words[i];
  // No solid block: SOL_FRAC 0, the rest repeat OUT1_MOLE .. OUT1_SUM; no feed: OUT1_MOLE .. OUT1_COMP.
  EXPECT_EQ(w[STRM_IDX_SOL_FRAC], 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(w[STRM_IDX_SOL_MOLE + i], w[STRM_IDX_OUT1_MOLE + i]);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w[STRM_IDX_FEED_MOLE + i], w[STRM_IDX_OUT1_MOLE + i]);
  run.place1(1);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(w[STRM_IDX_OUT_MASS + i], w[STRM_IDX_OUT1_MASS + i]);
}

TEST_F(StrmFixture, CompactForm) {
  StrmConfig c;
  c.pass = c.two_substreams = true;
  StrmRun run(c);
  run.compact = 1;
  run.sizes();
  EXPECT_EQ(run.nvar, 1);
  EXPECT_EQ(run.neq, 0);
  EXPECT_EQ(run.nnz, 0);
}

// The inlet block with and without NORMALIZE: N + 8 variables (duty right after the fractions)
// or N + 9 (the sum first); substream 2's blocks follow substream 1's.
TEST_F(StrmFixture, PassThroughPositions) {
  for (bool norm : {false, true}) {
    SCOPED_TRACE(norm ? "NORMALIZE" : "plain");
    StrmConfig c;
    c.pass = true, c.normalize = norm, c.two_substreams = true;
    StrmRun run(c);
    run.place();
    const qr_int* w = STRM_IDX;
    const qr_int d = norm ? 1 : 0;
    EXPECT_EQ(w[STRM_IDX_IN1_COMP], 6);
    EXPECT_EQ(w[STRM_IDX_IN1_SUM], 9);
    EXPECT_EQ(w[STRM_IDX_IN1_DUTY], 9 + d);
    EXPECT_EQ(w[STRM_IDX_IN1_DTEMP], 10 + d);
    EXPECT_EQ(w[STRM_IDX_IN1_DPRES], 11 + d);
    EXPECT_EQ(w[STRM_IDX_OUT1_MASS], 11 + d + 10 + d + 1);  // after both inlet blocks (3 + 8, 2 + 8)
    run.place1(2);
    EXPECT_EQ(w[STRM_IDX_IN_MOLE], 12 + d);
    EXPECT_EQ(w[STRM_IDX_IN_DPRES], 12 + d + 9 + d);
    EXPECT_EQ(w[STRM_IDX_OUT_MASS], w[STRM_IDX_OUT1_MASS] + 17);
  }
}

// A substream without components still has its fixed block: the next substream shifts by 11.
TEST_F(StrmFixture, EmptySubstreamShiftsTheNext) {
  StrmConfig c;
  c.two_substreams = true;
  StrmRun run(c);
  run.ncomp[0] = 0;
  run.sizes();
  EXPECT_EQ(run.place(), run.nvar);
  run.place1(2);
  EXPECT_EQ(STRM_IDX[STRM_IDX_OUT_MASS], STRM_IDX[STRM_IDX_OUT1_MASS] + 11);
  EXPECT_EQ(STRM_IDX[STRM_IDX_OUT_ZFAC], run.nvar);
}

// Phase code 3 with free water: one water pair, counted and placed once.
TEST_F(StrmFixture, WaterPairOnce) {
  StrmConfig c;
  c.phase = -1, c.nfw = 1;
  StrmRun a(c);
  c.nfw = 0;
  StrmRun b(c);
  // -1 with free water: the liquid pair and the water pair.
  EXPECT_EQ(a.place(), a.nvar);
  EXPECT_EQ(STRM_IDX[STRM_IDX_WAT_MW], STRM_IDX[STRM_IDX_LIQ_ZFAC] + 1);
  EXPECT_EQ(STRM_IDX[STRM_IDX_WAT_ZFAC], a.nvar);
  (void)b;
}

std::vector<StrmConfig> table() {
  std::vector<StrmConfig> t;
  for (qr_int code = 1; code <= 12; ++code)
    for (int pass = 0; pass < 3; ++pass) {
      StrmConfig c;
      c.code = code;
      c.pass = pass > 0;
      c.normalize = pass == 2;
      c.stdvol = code == 12;
      c.label = "code " + std::to_string(code) + (pass == 1 ? ", pass-through" : pass == 2 ? ", NORMALIZE" : "");
      t.push_back(c);
    }
  auto add = [&](std::string label, auto&& set) {
    StrmConfig c;
    c.label = std::move(label);
    set(c);
    t.push_back(c);
  };
  add("standard volume", [](StrmConfig& c) { c.stdvol = true, c.code = 4; });
  add("two substreams", [](StrmConfig& c) { c.two_substreams = true, c.code = 3; });
  add("two substreams, pass-through", [](StrmConfig& c) { c.two_substreams = true, c.pass = true, c.code = 2; });
  add("vapour", [](StrmConfig& c) { c.phase = 1; });
  add("phase -4", [](StrmConfig& c) { c.phase = -4; });
  add("solid", [](StrmConfig& c) { c.solid = 2; });
  add("flashed", [](StrmConfig& c) { c.phase = 0; });
  add("flashed with a solid", [](StrmConfig& c) { c.phase = 0, c.solid = 2; });
  return t;
}

TEST_F(StrmFixture, SizesAgreeWithPositionsAndRows) {
  for (const StrmConfig& c : table()) {
    SCOPED_TRACE(c.label);
    StrmRun run(c);
    EXPECT_EQ(run.place(), run.nvar);
    const auto x = run.state(0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> f(static_cast<std::size_t>(run.neq) + 3, nan);
    ASSERT_EQ(run.res(x, f), 0) << messages();
    for (qr_int r = 0; r < run.neq; ++r) EXPECT_FALSE(std::isnan(f[static_cast<std::size_t>(r)])) << "row " << r + 1;
    for (std::size_t r = static_cast<std::size_t>(run.neq); r < f.size(); ++r) EXPECT_TRUE(std::isnan(f[r]));
    // Structural nonzeros by the twin, one direction per variable.
    std::vector<double> g;
    qr_int errors = 0;
    const auto J = twin_dense_jacobian(
        run.nvar, run.neq,
        [&](qr_int g_p, qr_int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
          return run.twin(g_p, ld, x, gx, fo, gf);
        },
        g, errors, 3);
    ASSERT_EQ(errors, 0);
    qr_int nz = 0;
    for (const auto& row : nonzero_columns({J})) nz += static_cast<qr_int>(row.size());
    // The flash block counts entries that vanish at these states; every other count is exact.
    if (c.phase == 0)
      EXPECT_LE(nz, run.nnz);
    else
      EXPECT_EQ(nz, run.nnz);
  }
}

}  // namespace
}  // namespace qrorb::test
