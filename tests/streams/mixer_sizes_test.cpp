// The mixer's sizes, positions and rows agree for a table of configurations: RES writes exactly
// NEQ rows, IDX ends at NVAR, and the Jacobian's structural nonzeros (probed through the twin at
// two states) stay within NNZ, equal to it where no flash block is embedded and no solid leaves
// the outlet's property rows a fluid some fractions do not move.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "qrorb/mixer.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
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
    MixerConfig c = cfg("volume flows");
    c.volume = true;
    t.push_back(c);
  }
  {
    MixerConfig c = cfg("volume and standard volume");
    c.volume = true, c.stdvol = true;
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
    if (c.phase == 0)
      EXPECT_LE(structural, run.nnz);  // counted entries that vanish (the flash block)
    else if (c.solid > 0)
      // The outlet's enthalpy and volume rows call the fluid the solid leaves: of the outlet's
      // three components the third alone, whose properties no fraction moves, so the counted
      // entries of the three fractions in those two rows vanish.
      EXPECT_EQ(structural + 6, run.nnz);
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

// The equal-pressure rows: without the extended path, NIN - 1 rows tie inlets 2.. to inlet 1; on
// it one more row sets the outlet's pressure.
TEST_F(MixerFixture, EqualPressureRowsAreCounted) {
  struct Case {
    qr_int nin;
    bool extended;
    qr_int pressure_rows;
  };
  for (const Case& k : {Case{1, false, 0}, Case{3, false, 2}, Case{3, true, 3}, Case{1, true, 1}}) {
    SCOPED_TRACE(testing::Message() << k.nin << " inlets, extended " << k.extended);
    MixerConfig a = cfg("equal"), b = cfg("free");
    a.nin = b.nin = k.nin;
    a.equal_pressure = true;
    a.extended = k.extended;
    MixerRun eq(a), plain(b);
    // The plain path writes one pressure row per inlet; the difference is what word 51 adds.
    EXPECT_EQ(eq.neq - (plain.neq - k.nin), k.pressure_rows);
  }
}

// A mixer without inlets, which a host may lay out although neither door takes it (the reader
// boxes an inlet count below 1, the option words refuse it): the compact form's one row is the
// outlet's flow, and on the extended path with equal pressures neither DP_OUT nor a pressure row
// is laid out.
TEST_F(MixerFixture, HostLaidMixerWithoutInlets) {
  const qr_int nss = 1, ssrec = 0, nin = 0, maxin = 2, ldc = 4, zero = 0, volunit = 0, outopt = 0;
  kit::StreamTables t(1, ldc, maxin + 1);
  t.set(1, maxin + 1, {1, 2, 3});
  std::vector<qr_int> gen(64, 0), topt = kit::default_thermo_options(1, 3);
  const qr_int phase = 1, nfw = 0;
  const qr_int compact = 1;
  qr_int nvar = 0, neq = 0, nnz = 0;
  KAV_MIXERNMZ(gen.data(), topt.data(), &phase, &nfw, &zero, &zero, &nss, &ssrec, &nin, &maxin, t.ncomp.data(),
               t.ids.data(), &ldc, &volunit, &compact, &outopt, &nvar, &neq, &nnz);
  EXPECT_EQ(nvar, 1);
  EXPECT_EQ(neq, 1);
  EXPECT_EQ(nnz, 1);
  {
    std::vector<double> x = {7.0}, f = {0.0, -3.0}, rec(KAV_THERMO_RES_WORDS * 3, 0.0), work(256, 0.0);
    const qr_int hbal = -1, msg = kMessageUnit;
    const qr_logical no = 0;
    const double fac = 1.0;
    qr_int err = 0;
    const std::string model = "M1";
    KAV_MIXERRES(model.data(), x.data(), f.data(), &nss, &ssrec, &nin, &maxin, t.ncomp.data(), t.ids.data(), &ldc,
                 topt.data(), &phase, &nfw, &zero, &zero, &outopt, &no, &no, &hbal, &volunit, &fac, &fac, &fac,
                 gen.data(), &compact, rec.data(), rec.data() + KAV_THERMO_RES_WORDS,
                 rec.data() + 2 * KAV_THERMO_RES_WORDS, work.data(), work.data() + 32, work.data() + 64,
                 work.data() + 96, work.data() + 128, work.data() + 160, nullptr, &msg, &err,
                 static_cast<qr_len>(model.size()));
    EXPECT_EQ(err, 0);
    EXPECT_EQ(f[0], 7.0);   // the outlet's flow, less no inlet's
    EXPECT_EQ(f[1], -3.0);  // one row
  }
  gen[GEN_OPT_CLIPPED] = gen[GEN_OPT_EQUAL_PRESSURE] = 1;
  qr_int full_vars = 0, full_rows = 0, full_nnz = 0, plain_vars = 0, plain_rows = 0, plain_nnz = 0;
  KAV_MIXERNMZ(gen.data(), topt.data(), &phase, &nfw, &zero, &zero, &nss, &ssrec, &nin, &maxin, t.ncomp.data(),
               t.ids.data(), &ldc, &volunit, &zero, &outopt, &full_vars, &full_rows, &full_nnz);
  gen[GEN_OPT_CLIPPED] = gen[GEN_OPT_EQUAL_PRESSURE] = 0;
  KAV_MIXERNMZ(gen.data(), topt.data(), &phase, &nfw, &zero, &zero, &nss, &ssrec, &nin, &maxin, t.ncomp.data(),
               t.ids.data(), &ldc, &volunit, &zero, &outopt, &plain_vars, &plain_rows, &plain_nnz);
  EXPECT_EQ(full_vars, plain_vars);
  EXPECT_EQ(full_rows, plain_rows);
  gen[GEN_OPT_CLIPPED] = gen[GEN_OPT_EQUAL_PRESSURE] = 1;
  MIXER_IDX[MIXER_IDX_DP_OUT] = -1;
  qr_int next = 0;
  KAV_MIXERIDX(&next, &nss, &ssrec, &nin, &maxin, t.ncomp.data(), &phase, &nfw, &zero, &zero, &volunit, gen.data());
  EXPECT_EQ(MIXER_IDX[MIXER_IDX_DP_OUT], -1);
  EXPECT_EQ(next, full_vars);
}

TEST_F(MixerFixture, CompactFormIsOneFlowBalance) {
  MixerConfig c = cfg("compact");
  c.compact = true;
  for (qr_int n : {1, 3}) {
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
