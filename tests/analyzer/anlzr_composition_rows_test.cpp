// The analyzer's composition, sum and ratio rows. Each case sets the variables at the answer
// worked out by hand (shares of the chosen basis, the stream total, flows) and expects every row
// to vanish; the rows are then run with one value off to show they notice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "analyzer/benzene_toluene_fixture.h"
#include "framework/twin.h"
#include "models/analyzer/anlzr_composition_rows.h"
#include "qrorb/components.h"
#include "support/central_difference.h"
#include "support/twin_checks.h"

namespace qrorb::test {
namespace {

using anlzr::CompositionCall;

class AnalyzerComposition : public BenzeneTolueneFixture {
 protected:
  void SetUp() override {
    BenzeneTolueneFixture::SetUp();
    // Standard liquid molar volumes as the library's mixture routine sees each component alone.
    for (int i = 0; i < 2; ++i) {
      const qr_int n = 1;
      const double one = 1.0;
      cmw[i] = kBenzeneTolueneMw[i], csg[i] = kBenzeneTolueneSg[i];
      KAV_STDMVOL(&n, &ids[static_cast<std::size_t>(i)], &one, &clmv[static_cast<std::size_t>(i)]);
    }
  }

  // Places the variables for the case (substream 1 current) and sizes X to them.
  void place(qr_int cunit) {
    d.cunit = cunit;
    x.assign(static_cast<std::size_t>(d.walk()), 0.0);
    qr_int one = 1;
    KAV_ANLZRIDX1(&one, d.gopt.data(), &d.cunit, &d.nss, &d.ssclass, d.nc.data());
  }
  double& at(int word, int offset = 0) { return x[static_cast<std::size_t>(idx(word + 1) + offset - 1)]; }

  CompositionCall call() {
    CompositionCall c;
    c.model = "AN1";
    c.nss = d.nss;
    c.nc = d.nc.data();
    c.ids = d.ids.data();
    c.ncmax = d.ncmax;
    c.cmw = cmw.data();
    c.csg = csg.data();
    c.clmv = clmv.data();
    c.gopt = d.gopt.data();
    c.cunit = d.cunit;
    c.fcflow = 1.0;
    c.nsum = d.nsum;
    c.sumnc = d.sumnc.data();
    c.sumpos = sumpos.data();
    c.nratio = d.nratio;
    c.ratnc = d.ratnc.data();
    c.ratnum = ratnum.data();
    c.ratpos = d.ratpos.data();
    c.lunmsg = kMessageUnit;
    c.ierr = &ierr;
    return c;
  }

  // The rows at X; ok is what the body returned.
  std::vector<double> rows(bool* ok = nullptr) {
    std::vector<double> f(40, -99.0);
    qr_int row = 0;
    io::Plain io{x.data(), f.data()};
    io::Rows<io::Plain> out{io, row};
    const bool done = anlzr::composition_rows(io, out, call());
    if (ok != nullptr) *ok = done;
    f.resize(static_cast<std::size_t>(row));
    return f;
  }

  std::vector<double> x, cmw = std::vector<double>(10, 0.0), csg = std::vector<double>(10, 0.0),
                         clmv = std::vector<double>(10, 0.0);
  std::vector<qr_int> sumpos = std::vector<qr_int>(16, 0), ratnum = std::vector<qr_int>(4, 0);
  qr_int ierr = 0;
};

TEST_F(AnalyzerComposition, RowsVanishAtTheSharesOfEachBasis) {
  const std::vector<double> comp = {1.0, 3.0};  // unnormalised: XSUM is 4
  const double mw = (kBenzeneTolueneMw[0] + 3 * kBenzeneTolueneMw[1]) / 4;
  const double mass[2] = {kBenzeneTolueneMw[0] / (4 * mw), 3 * kBenzeneTolueneMw[1] / (4 * mw)};
  const double vol_total = kBenzeneTolueneMw[0] / kBenzeneTolueneSg[0] +
                           3 * kBenzeneTolueneMw[1] / kBenzeneTolueneSg[1];
  const double liq[2] = {kBenzeneTolueneMw[0] / kBenzeneTolueneSg[0] / vol_total,
                         3 * kBenzeneTolueneMw[1] / kBenzeneTolueneSg[1] / vol_total};
  const double vol_std = clmv[0] + 3 * clmv[1];
  const double stdv[2] = {clmv[0] / vol_std, 3 * clmv[1] / vol_std};
  struct Block {
    int word;
    double total;
    std::vector<double> c;
  };
  struct Case {
    qr_int cunit;
    std::vector<Block> blocks;
    std::size_t nrows;
  };
  const Case cases[] = {
      {1, {{ANLZR_IDX_SS_COMP1, 1.0, {0.25, 0.75}}}, 3},
      {2, {{ANLZR_IDX_SS_COMP1, 100.0, {25.0, 75.0}}}, 3},
      {4, {{ANLZR_IDX_SS_COMP1, 100.0, {100 * mass[0], 100 * mass[1]}}}, 3},
      {5, {{ANLZR_IDX_SS_COMP1, 1.0, {liq[0], liq[1]}}}, 3},
      {10, {{ANLZR_IDX_SS_COMP1, 1.0, {stdv[0], stdv[1]}}}, 3},
      {11, {{ANLZR_IDX_SS_COMP1, 1.0, {0.25, 0.75}}, {ANLZR_IDX_SS_COMP2, 1.0, {mass[0], mass[1]}}}, 5},
      {14,
       {{ANLZR_IDX_SS_COMP1, 1.0, {0.25, 0.75}},
        {ANLZR_IDX_SS_COMP2, 100.0, {100 * mass[0], 100 * mass[1]}},
        {ANLZR_IDX_SS_COMP3, 1.0, {stdv[0], stdv[1]}}},
       7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cunit);
    place(k.cunit);
    at(ANLZR_IDX_SS_COMP, 0) = comp[0];
    at(ANLZR_IDX_SS_COMP, 1) = comp[1];
    at(ANLZR_IDX_XSUM) = 4.0;
    at(ANLZR_IDX_MW) = mw;
    for (const Block& b : k.blocks) {
      at(b.word + 1) = b.total;
      for (int i = 0; i < 2; ++i) at(b.word, i) = b.c[static_cast<std::size_t>(i)];
    }
    std::vector<double> f = rows();
    ASSERT_EQ(f.size(), k.nrows);
    for (std::size_t r = 0; r < f.size(); ++r) EXPECT_NEAR(f[r], 0.0, 1e-9) << "row " << r + 1;
    at(k.blocks[0].word, 1) *= 1.01;  // one share off
    f = rows();
    EXPECT_GT(std::abs(f[1]), 1e-4);
    EXPECT_GT(std::abs(f[2]), 1e-4);  // the total row
  }
}

// A molar flow unit: the block is the substream's component flows, tied to its flow.
TEST_F(AnalyzerComposition, FlowUnitGivesComponentFlows) {
  place(7);
  at(ANLZR_IDX_SS_COMP, 0) = 0.25;
  at(ANLZR_IDX_SS_COMP, 1) = 0.75;
  at(ANLZR_IDX_XSUM) = 1.0;
  at(ANLZR_IDX_SS_F) = 10.0;
  at(ANLZR_IDX_SS_COMP1) = 2.5;
  at(ANLZR_IDX_SS_COMP1, 1) = 7.5;
  at(ANLZR_IDX_SS_COMP1_TOT) = 10.0;
  const auto f = rows();
  ASSERT_EQ(f.size(), 4u);
  for (double r : f) EXPECT_NEAR(r, 0.0, 1e-12);
  at(ANLZR_IDX_SS_F) = 11.0;
  EXPECT_NEAR(rows()[3], -1.0, 1e-12);
}

TEST_F(AnalyzerComposition, ZeroGravityIsRefusedBeforeAnyRowOfTheSubstream) {
  csg[1] = 0.0;
  place(5);
  bool ok = true;
  EXPECT_TRUE(rows(&ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(messages(),
            "\n     +---------------------- ERROR ---------------------+\n\n"
            "       Zero specific gravity provided in model AN1. \n"
            "       for component number   2.\n"
            "       Check that the specific gravity is provided in the \n"
            "       ORB initialization file.\n\n"
            "     +--------------------------------------------------+\n");
  place(1);  // a mole basis does not divide by the gravities
  EXPECT_EQ(rows(&ok).size(), 3u);
  EXPECT_TRUE(ok);
}

// Sums and ratios over block 1: a sum of both, an empty sum; a ratio of the first to the second,
// a ratio without numerator (1 / (c1 + c2)), and a ratio whose second name is not in the stream
// (stored as 0), which counts nothing for it.
TEST_F(AnalyzerComposition, SumsAndRatiosOverTheFirstBlock) {
  d.nsum = 2;
  d.sumnc = {2, 0, 0, 0};
  sumpos = {1, 2, 0, 0};
  d.nratio = 3;
  d.ratnc = {2, 2, 2, 0};
  ratnum = {1, 0, 1, 0};
  d.ratpos = {1, 2, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  place(1);
  at(ANLZR_IDX_SS_COMP1) = 0.25;
  at(ANLZR_IDX_SS_COMP1, 1) = 0.75;
  at(ANLZR_IDX_SUMS) = 0.5;
  at(ANLZR_IDX_SUMS, 1) = 0.5;
  for (int j = 0; j < 3; ++j) at(ANLZR_IDX_RATIOS, j) = 2.0;
  const auto f = rows();
  ASSERT_EQ(f.size(), 3u + 2u + 3u);
  const double want[5] = {0.5 - 1.0, 0.5, 2.0 * 0.75 - 0.25, 2.0 * 1.0 - 1.0, 2.0 * 0.0 - 0.75};
  for (int j = 0; j < 5; ++j) EXPECT_NEAR(f[3 + static_cast<std::size_t>(j)], want[j], 1e-15) << j;
}

// The rows on the forward-mode type: the same values, and derivatives that agree with central
// differences, for the bases that read the molecular weight, the gravities and the standard
// volumes, with sums and ratios.
TEST_F(AnalyzerComposition, TwinMatchesDifferences) {
  d.nsum = 1;
  d.sumnc = {2, 0, 0, 0};
  sumpos = {2, 1, 0, 0};
  d.nratio = 1;
  d.ratnc = {2, 0, 0, 0};
  ratnum = {1, 0, 0, 0};
  d.ratpos = std::vector<qr_int>(16, 0);
  d.ratpos[0] = 1, d.ratpos[1] = 2;
  for (qr_int cunit : {5, 9, 12, 14}) {
    SCOPED_TRACE(cunit);
    place(cunit);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.3 + 0.17 * static_cast<double>(i % 7);
    const std::vector<double> f0 = rows();
    const ResidualFn res = [&](const std::vector<double>& at, std::vector<double>& f, std::int64_t&) {
      const std::vector<double> keep = x;
      x = at;
      f = rows();
      x = keep;
    };
    const TwinAt twin = [&](std::int64_t g_p, const double* g_x, std::int64_t ld, double* f, double* g_f) {
      qr_int row = 0;
      twin::run(g_p, [&] {
        io::Twin io{{x.data(), g_x, ld}, {f, g_f, ld}};
        io::Rows<io::Twin> out{io, row};
        anlzr::composition_rows(io, out, call());
      });
      return std::int64_t{ierr};
    };
    expect_twin_matches_differences(twin, x.size(), f0, 0, central_differences(res, x, f0.size()), 1e-7, 1e-6);
  }
}

}  // namespace
}  // namespace qrorb::test
