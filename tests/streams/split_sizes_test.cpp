// The splitter's sizes and positions: the short forms, SPLIT_IDX of two substreams, and a table of full
// forms in which the rows written, the last position used and the structural nonzeros must agree
// with the sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "streams/split_fixture.h"

namespace qrorb::test {
namespace {

class SplitSizesTest : public SplitFixture {};

TEST_F(SplitSizesTest, ShortFormsAndTheirRows) {
  struct Case {
    qr_int inlets, nout;
    bool ratio;
    qr_int nvar, neq, nnz;
  };
  for (const Case k : {Case{3, 2, true, 8, 4, 12}, Case{1, 3, false, 4, 1, 4}}) {
    SplitConfig cfg;
    cfg.flowonly = true, cfg.mix = k.inlets, cfg.nout = k.nout, cfg.ratio = k.ratio;
    SplitRun run(cfg);
    EXPECT_EQ(run.nvar, k.nvar) << k.inlets;
    EXPECT_EQ(run.neq, k.neq) << k.inlets;
    EXPECT_EQ(run.nnz, k.nnz) << k.inlets;
    std::vector<double> x(static_cast<std::size_t>(run.nvar)), f(static_cast<std::size_t>(run.neq) + 2, 99.0);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 1.0 + 0.5 * static_cast<double>(i * i);
    auto X = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
    EXPECT_EQ(run.res(x, f), 0);
    if (k.inlets == 3) {
      EXPECT_DOUBLE_EQ(f[0], X(4) - X(1) - X(2) - X(3));
      EXPECT_DOUBLE_EQ(f[1], X(5) - X(6) * X(4));
      EXPECT_DOUBLE_EQ(f[2], X(7) - X(8) * X(4));
      EXPECT_DOUBLE_EQ(f[3], 1.0 - X(6) - X(8));
      EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_IN1_MOLE], 4);
      EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_OUT_MOLE], 7);
      EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_OUT_FRAC], 8);
    } else {
      EXPECT_DOUBLE_EQ(f[0], X(1) - X(2) - X(3) - X(4));
      EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_OUT_MOLE], 4);
    }
    EXPECT_EQ(f[static_cast<std::size_t>(run.neq)], 99.0);  // nothing past the last row
  }
}

// Two substreams (three and two components), volume flows, two outlets, outlet 1 with code 9.
TEST_F(SplitSizesTest, PositionsOfTwoSubstreamsAndTwoOutlets) {
  SplitConfig cfg;
  cfg.two_substreams = true, cfg.volume = true, cfg.codes = {9, 1};
  SplitRun run(cfg);
  EXPECT_EQ(run.nvar, 63);
  EXPECT_EQ(run.place(), 16);
  const qr_int* w = SPLIT_IDX;
  EXPECT_EQ(std::vector<qr_int>(w, w + 14), (std::vector<qr_int>{0, 0, 0, -1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(w[SPLIT_IDX_SOL_FRAC], 0);
  EXPECT_EQ(w[SPLIT_IDX_SOL_SUM], 0);
  EXPECT_EQ(w[SPLIT_IDX_SOL_MOLE], 2);
  EXPECT_EQ(w[SPLIT_IDX_FEED_COMP], 7);
  EXPECT_EQ(w[SPLIT_IDX_OUTBLK1], 17);
  run.place1(1, 2);
  EXPECT_EQ(w[SPLIT_IDX_IN_MOLE], 10);
  EXPECT_EQ(w[SPLIT_IDX_IN_COMP], 15);
  EXPECT_EQ(std::vector<qr_int>(w + 35, w + 50),
            (std::vector<qr_int>{17, 18, 18, 19, 30, 31, 31, 32, 33, 34, 35, 36, 37, 40, 39}));
  run.place1(2, 1);
  EXPECT_EQ(w[SPLIT_IDX_OUT_TOTMASS], 41);
  EXPECT_EQ(w[SPLIT_IDX_OUT_MASS], 44);
  EXPECT_EQ(w[SPLIT_IDX_OUT_MOLE], 46);
  EXPECT_EQ(w[SPLIT_IDX_OUT_FRAC], 63);
  EXPECT_EQ(w[SPLIT_IDX_OUT_SPEC], 39);  // outlet 2 has none: the word keeps outlet 1's
}

// The flags follow the codes of every outlet, and none is set per substream.
TEST_F(SplitSizesTest, TotalsFlags) {
  struct Case {
    std::vector<qr_int> codes;
    bool two, perss;
    std::vector<qr_int> flags;
  };
  const std::vector<Case> cases = {
      {{1, 6}, false, false, {-1, 0, 0, 0}},   {{17, 13}, false, false, {0, -1, -1, 0}},
      {{1, 1}, true, false, {0, 0, 0, -1}},    {{6, 6, 6, 6}, true, true, {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SplitConfig cfg;
    cfg.codes = k.codes, cfg.two_substreams = k.two, cfg.perss = k.perss, cfg.volume = cfg.stdvol = true;
    SplitRun run(cfg);
    EXPECT_EQ(std::vector<qr_int>(SPLIT_IDX, SPLIT_IDX + 4), k.flags) << k.codes[1];
  }
}

struct FullCase {
  std::string label;
  SplitConfig cfg;
  qr_int nvar = -1, neq = -1, nnz = -1;  // hand-counted, where given
};

SplitConfig with(SplitConfig c, const std::vector<qr_int>& codes) {
  c.codes = codes;
  return c;
}

std::vector<FullCase> full_cases() {
  std::vector<FullCase> v;
  SplitConfig plain;
  v.push_back({"plain", plain, 28, 19, 46});
  v.push_back({"two code 9", with(plain, {9, 9}), 30, 21, 53});
  SplitConfig one = plain;
  one.nout = 1;
  v.push_back({"one outlet", one, 18, 9, 22});
  SplitConfig noratio = plain;
  noratio.ratio = false;
  v.push_back({"ratio 0", noratio, 26, 17, 41});
  SplitConfig vol = plain;
  vol.volume = true;
  v.push_back({"volume", vol});
  SplitConfig stdv = vol;
  stdv.stdvol = true;
  v.push_back({"standard volume", stdv});
  SplitConfig two = plain;
  two.two_substreams = true;
  v.push_back({"two substreams", two});
  SplitConfig two_vol = two;
  two_vol.volume = two_vol.stdvol = true;
  two_vol.ratio = false;
  v.push_back({"two substreams, volumes, ratio 0", with(two_vol, {5, 14})});
  // Every code with a row, each on both outlets; volume totals on for the volume codes.
  SplitConfig grp = stdv;
  grp.groups = {1, 1};
  grp.grpn = {2};
  grp.grpfirst = {1};
  grp.grpcomp = {1, 2};
  grp.grppos = {1, 3};
  for (qr_int c : {2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18})
    v.push_back({"code " + std::to_string(c), with(grp, {c, c})});
  v.push_back({"codes 2 and 9 in positive order", [&] {
                 SplitConfig c = with(plain, {2, 9});
                 c.order = {1, 2};
                 return c;
               }()});
  SplitConfig perss = two;
  perss.perss = true;
  perss.codes = {8, 4, 12, 8};
  perss.groups = {1, 2, 3, 2};
  perss.grpn = {2, 1, 1};
  perss.grpfirst = {1, 3, 4};
  perss.grpcomp = {1, 2, 4, 3};
  perss.grppos = {1, 2, 1, 3};
  v.push_back({"per-substream groups", perss});
  SplitConfig perss0 = perss;
  perss0.ratio = false;
  v.push_back({"per-substream groups, ratio 0", perss0});
  for (qr_int n : {2, 3}) {
    SplitConfig mix = with(plain, {9, 1});
    mix.mix = n;
    v.push_back({"inlet mixing of " + std::to_string(n), mix});
  }
  SplitConfig feed = plain;
  feed.flash_feed = true;
  v.push_back({"flash-feed copy", feed});
  // The inlet's solid block: written by the splitter, or with inlet mixing by the mixing block
  // as its mixed stream's, and counted once either way.
  SplitConfig solid = plain;
  solid.solid = 2;
  v.push_back({"solid", solid, 28 + 9, 19 + 9, 46 + 3 * 2 + 18 + 4 * 2 + 1});
  SplitConfig solid_two = with(two_vol, {5, 14});
  solid_two.solid = 1;
  v.push_back({"solid, two substreams, volumes", solid_two});
  SplitConfig solid_feed = feed;
  solid_feed.solid = 2;
  v.push_back({"solid and flash-feed copy", solid_feed});
  for (qr_int n : {1, 2}) {
    SplitConfig mix = with(solid, {9, 1});
    mix.mix = n;
    v.push_back({"solid, inlet mixing of " + std::to_string(n), mix});
  }
  return v;
}

TEST_F(SplitSizesTest, FullFormsAgreeWithTheirRows) {
  for (const FullCase& k : full_cases()) {
    SCOPED_TRACE(k.label);
    SplitRun run(k.cfg);
    if (k.nvar >= 0) {
      EXPECT_EQ(run.nvar, k.nvar);
      EXPECT_EQ(run.neq, k.neq);
      EXPECT_EQ(run.nnz, k.nnz);
    }
    const std::vector<double> x = run.state(0.0);
    std::vector<double> f(static_cast<std::size_t>(run.total_rows()) + 3, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(run.res(x.data(), f.data()), 0);
    for (qr_int r = 1; r <= run.total_rows(); ++r)
      EXPECT_FALSE(std::isnan(f[static_cast<std::size_t>(r - 1)])) << "row " << r << " not written";
    EXPECT_TRUE(std::isnan(f[static_cast<std::size_t>(run.total_rows())])) << "a row past NEQ written";
    // The piecewise rows depend on their specification on one branch only: with inlet totals of
    // 100 and specifications of 50 every one of them is on it.
    std::vector<double> xs = x;
    run.place();
    for (int k = 0; k < 4; ++k)
      if (SPLIT_IDX[SPLIT_IDX_TOTMASS_ON + k] != 0) xs[static_cast<std::size_t>(SPLIT_IDX[SPLIT_IDX_IN_TOTMASS + k] - 1)] = 100.0;
    for (qr_int o = 1; o <= run.c.nout; ++o)
      for (qr_int j = 1; j <= (k.cfg.perss ? run.nss : 1); ++j) {
        run.place1(o, j);
        if (qrorb::streams::split::has_variable(run.code[static_cast<std::size_t>((o - 1) * (k.cfg.perss ? run.nss : 1) + j - 1)]))
          xs[static_cast<std::size_t>(SPLIT_IDX[SPLIT_IDX_OUT_SPEC] - 1)] = 50.0;
      }
    qr_int last = 0;
    std::vector<bool> used(static_cast<std::size_t>(run.total_vars()), false);
    for (const auto& at : {x, xs}) {
      std::vector<double> fv;
      const auto J = run.dense(at, fv);
      qr_int nonzeros = 0;
      for (const auto& row : J)
        for (std::size_t j = 0; j < row.size(); ++j)
          if (row[j] != 0.0) ++nonzeros, used[j] = true, last = std::max<qr_int>(last, static_cast<qr_int>(j) + 1);
      EXPECT_LE(nonzeros, run.nnz + run.mnz);
    }
    EXPECT_EQ(last, run.total_vars()) << "the last variable is not the instance's last position";
    // The solid block lies where the mixing block writes it, with no unused position in front of
    // the inlet: the mixing block's last variable and every variable of the block enter rows.
    if (k.cfg.solid > 0) {
      run.place();
      const qr_int front = SPLIT_IDX[SPLIT_IDX_IN_TOTMASS] - 1;
      if (front > 0) {
        EXPECT_TRUE(used[static_cast<std::size_t>(front - 1)]) << "front ends unused at " << front;
      }
      for (qr_int j = SPLIT_IDX[SPLIT_IDX_SOL_FRAC]; j <= SPLIT_IDX[SPLIT_IDX_SOL_SUM]; ++j)
        EXPECT_TRUE(used[static_cast<std::size_t>(j - 1)]) << "solid variable " << j << " in no row";
      if (k.cfg.mix > 0) {
        for (int w = 0; w < 8; ++w) EXPECT_EQ(SPLIT_IDX[SPLIT_IDX_SOL_FRAC + w], IMIX1_IDX[14 + w]) << w;
      }
    }
  }
}

// A code outside 1 to 19 has neither a variable nor a row: the instance is that of code 1.
TEST_F(SplitSizesTest, UnknownCodeIsCode1) {
  SplitRun plain(SplitConfig{});
  SplitRun odd(with(SplitConfig{}, {25, 1}));
  EXPECT_EQ(odd.nvar, plain.nvar);
  EXPECT_EQ(odd.neq, plain.neq);
  EXPECT_EQ(odd.nnz, plain.nnz);
  odd.place();
  odd.place1(2, 1);
  const qr_int at = SPLIT_IDX[SPLIT_IDX_OUT_TOTMASS];
  plain.place();
  plain.place1(2, 1);
  EXPECT_EQ(at, SPLIT_IDX[SPLIT_IDX_OUT_TOTMASS]);
}

}  // namespace
}  // namespace qrorb::test
