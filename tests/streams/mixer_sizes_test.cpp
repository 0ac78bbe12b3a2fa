// The mixer's sizes, positions and rows agree for a table of configurations: RES writes exactly
// NEQ rows, IDX ends at NVAR, and the Jacobian's structural nonzeros (probed through the twin at
// two states) stay within NNZ, equal to it where no flash block is embedded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qrorb/wksmgr.h"
#include "streams/mixer_fixture.h"

namespace qrorb::test {
namespace {

MixerConfig cfg(std::string label) {
  MixerConfig c;
  c.label = std::move(label);
  return c;
}

std::vector<MixerConfig> table() {
  std::vector<MixerConfig> t;
  for (qr_int n : {1, 2, 5}) {
    MixerConfig c = cfg("plain, " + std::to_string(n) + " inlets");
    c.nin = n;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("extended with heat streams");
    c.nin = 3, c.extended = true, c.heat_in = 2, c.heat_out = 1;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("extended, inlet heat only, GAIN");
    c.nin = 2, c.extended = true, c.heat_in = 1, c.hbal = 1;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("equal pressures without the extended path");
    c.nin = 3, c.equal_pressure = true;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("equal pressures on the extended path");
    c.nin = 3, c.equal_pressure = true, c.extended = true;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("equal pressures, extended, no inlet");
    c.nin = 0, c.equal_pressure = true, c.extended = true;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("volume flows");
    c.volume = true;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("standard volume");
    c.stdvol = true;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("two substreams with volume and standard volume");
    c.two_substreams = true, c.volume = true, c.stdvol = true;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("liquid outlet with a solid");
    c.phase = -1, c.solid = 2;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("flashed outlet");
    c.phase = 0;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("flashed outlet with a solid, extended");
    c.phase = 0, c.solid = 2, c.extended = true, c.nin = 3;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("compact");
    c.compact = true, c.nin = 4;
    t.push_back(c);
  }
  return t;
}

TEST_F(MixerFixture, SizesPositionsRowsAndNonzerosAgree) {
  for (const MixerConfig& c : table()) {
    SCOPED_TRACE(c.label);
    MixerRun run(c);
    if (!c.compact) {
      EXPECT_EQ(run.place(), run.nvar);
    }
    const auto x0 = run.state(0.0), x1 = run.state(0.37);
    // Every row written once, nothing past the last.
    std::vector<double> f(static_cast<std::size_t>(run.neq) + 5, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(run.res(x0, f), 0);
    for (qr_int r = 1; r <= run.neq + 5; ++r) {
      const bool written = !std::isnan(f[static_cast<std::size_t>(r - 1)]);
      EXPECT_EQ(written, r <= run.neq) << "row " << r;
    }
    qr_int structural = 0;
    for (const auto& row : run.structure({x0, x1})) structural += static_cast<qr_int>(row.size());
    if (c.phase == 0 || c.nin == 0)
      EXPECT_LE(structural, run.nnz);  // counted entries that vanish (flash block; rows without inlets)
    else
      EXPECT_EQ(structural, run.nnz);
  }
}

// Two inlets of three components into a vapour outlet: 28 variables, 10 equations, 51
// nonzeros, inlets at 1-9 and 10-18, the duty at 19 and the outlet block from 20.
TEST_F(MixerFixture, SizesAndPositionsOfTwoInletsIntoAVapour) {
  MixerConfig c = cfg("two inlets into a vapour");
  c.same_lists = true;
  MixerRun run(c);
  EXPECT_EQ(run.nvar, 28);
  EXPECT_EQ(run.neq, 10);
  EXPECT_EQ(run.nnz, 51);
  MIXER_IDX[MIXER_IDX_PMIN] = -5;
  MIXER_IDX[MIXER_IDX_DP_OUT] = -6;
  EXPECT_EQ(run.place(), 28);
  const qr_int want[MIXER_IDX_WORDS] = {-5, -6, 19, 19, 19, 19, 20, 20, 21, 22, 23, 24, 25, 26, 20, 20, 0, 21, 22,
                                        23, 24, 25, 26, 0,  21, 22, 23, 24, 25, 26, 0,  0,  0,  0,  0,  0, 0,  20};
  for (int w = 0; w < MIXER_IDX_WORDS; ++w) {
    if (w >= MIXER_IDX_VFRACX && w <= MIXER_IDX_ENT_V_IN_L) continue;  // the flash block's words: not written
    EXPECT_EQ(MIXER_IDX[w], want[w]) << "word " << w;
  }
}

// The equal-pressure rows: without the extended path, NIN - 1 rows tie inlets 2.. to inlet 1;
// with it and no inlet, neither DP_OUT nor a pressure row.
TEST_F(MixerFixture, EqualPressureRowsAreCounted) {
  struct Case {
    qr_int nin;
    bool extended;
    qr_int pressure_rows;
  };
  for (const Case& k : {Case{1, false, 0}, Case{3, false, 2}, Case{3, true, 3}, Case{0, true, 0}}) {
    SCOPED_TRACE(testing::Message() << k.nin << " inlets, extended " << k.extended);
    MixerConfig a = cfg("equal"), b = cfg("free");
    a.nin = b.nin = k.nin;
    a.equal_pressure = true;
    a.extended = k.extended;
    MixerRun eq(a), plain(b);
    // The plain path writes one pressure row per inlet; the difference is what word 51 adds.
    EXPECT_EQ(eq.neq - (plain.neq - k.nin), k.pressure_rows);
    MIXER_IDX[MIXER_IDX_DP_OUT] = -1;
    eq.place();
    if (k.extended && k.nin == 0) {
      EXPECT_EQ(MIXER_IDX[MIXER_IDX_DP_OUT], -1);
    }
  }
}

TEST_F(MixerFixture, CompactFormIsOneFlowBalance) {
  MixerConfig c = cfg("compact");
  c.compact = true;
  for (qr_int n : {0, 1, 3}) {
    c.nin = n;
    MixerRun run(c);
    EXPECT_EQ(run.nvar, n + 1);
    EXPECT_EQ(run.neq, 1);
    EXPECT_EQ(run.nnz, n + 1);
    std::vector<double> x = {2.0, 3.0, 5.0, 11.0}, f(2, 0.0);
    x.resize(static_cast<std::size_t>(n + 1));
    run.res(x, f);
    double in = 0.0;
    for (qr_int j = 0; j < n; ++j) in += x[static_cast<std::size_t>(j)];
    EXPECT_EQ(f[0], x[static_cast<std::size_t>(n)] - in);
  }
}

// A debug switch of the host asks for a dense count in both forms.
TEST_F(MixerFixture, DenseOverride) {
  WKS_DBGOUT[54] = 1;
  MixerConfig c = cfg("dense");
  MixerRun full(c);
  EXPECT_EQ(full.nnz, full.nvar * full.neq);
  c.compact = true;
  MixerRun compact(c);
  EXPECT_EQ(compact.nnz, c.nin + 1);
  WKS_DBGOUT[54] = 0;
}

}  // namespace
}  // namespace qrorb::test
