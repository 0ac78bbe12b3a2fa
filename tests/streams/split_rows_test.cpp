// The splitter's rows against values written out here: a consistent split, the order of code-2 outlets,
// the group rows with databank weights, the piecewise rows on both sides of each switching point
// with the derivative the twin takes there, and the faults the rows must not have.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qrorb/components.h"
#include "streams/split_fixture.h"

namespace qrorb::test {
namespace {

// One substream of benzene, toluene and propane; databank molecular weights.
constexpr double kMw[3] = {78.114, 92.141, 44.097};
constexpr double kZ[3] = {0.5, 0.3, 0.2};

class SplitRowsTest : public SplitFixture {
 protected:
  // Writes an inlet of flow n at a fixed state and outlets carrying it with the flows given; the
  // specification variables and fractions as given (fractions default to flow / n).
  static std::vector<double> split_state(SplitRun& run, double n, const std::vector<double>& flows,
                                         const std::vector<double>& specs) {
    std::vector<double> x(static_cast<std::size_t>(run.total_vars()), 0.0);
    auto set = [&](qr_int pos, double v) { x[static_cast<std::size_t>(pos - 1)] = v; };
    const qr_int* w = SPLIT_IDX;
    run.place();
    const double state[4] = {150.0, 60.0, 1.5, 300.0};
    set(w[SPLIT_IDX_IN1_MOLE], n);
    for (int k = 0; k < 4; ++k) set(w[SPLIT_IDX_IN1_TEMP + k], state[k]);
    for (int k = 0; k < 3; ++k) set(w[SPLIT_IDX_IN1_COMP] + k, kZ[k]);
    const double mw = kZ[0] * kMw[0] + kZ[1] * kMw[1] + kZ[2] * kMw[2];
    for (qr_int o = 1; o <= run.c.nout; ++o) {
      run.place1(o, 1);
      const double q = flows[static_cast<std::size_t>(o - 1)];
      set(w[SPLIT_IDX_OUT_MOLE], q);
      set(w[SPLIT_IDX_OUT_MASS], mw * run.massfac * q);
      for (int k = 0; k < 4; ++k) set(w[SPLIT_IDX_OUT_TEMP + k], state[k]);
      for (int k = 0; k < 3; ++k) set(w[SPLIT_IDX_OUT_COMP] + k, kZ[k]);
      if (run.c.ratio) set(w[SPLIT_IDX_OUT_FRAC], q / n);
      if (qrorb::streams::split::has_variable(run.code[static_cast<std::size_t>(o - 1)]))
        set(w[SPLIT_IDX_OUT_SPEC], specs[static_cast<std::size_t>(o - 1)]);
    }
    return x;
  }
  static SplitConfig codes(std::vector<qr_int> c, bool ratio = true) {
    SplitConfig cfg;
    cfg.codes = std::move(c);
    cfg.ratio = ratio;
    cfg.nout = static_cast<qr_int>(cfg.codes.size());
    return cfg;
  }
};

// Two code-9 outlets in the default order: the first takes its specification, the second what
// is left, which is smaller than its own; the closure ties the sum to the inlet. Every row of
// the consistent split vanishes, and moving the second outlet's flow off the remainder does not.
TEST_F(SplitRowsTest, ConsistentSplitOfTwoMolarSpecifications) {
  SplitRun run(codes({9, 9}));
  const double mass = run.massfac * 10.0 * (kZ[0] * kMw[0] + kZ[1] * kMw[1] + kZ[2] * kMw[2]);
  std::vector<double> x = split_state(run, 10.0, {4.0, 6.0}, {4.0, 8.0});
  std::vector<double> f(static_cast<std::size_t>(run.total_rows()));
  EXPECT_EQ(run.res(x, f), 0);
  for (std::size_t r = 0; r < f.size(); ++r) EXPECT_NEAR(f[r], 0.0, 1e-10) << "row " << r + 1;
  double masses = 0.0;
  for (qr_int o = 1; o <= 2; ++o) {
    run.place1(o, 1);
    masses += x[static_cast<std::size_t>(SPLIT_IDX[SPLIT_IDX_OUT_MASS] - 1)];
  }
  EXPECT_NEAR(masses, mass, 1e-9 * mass);
  x = split_state(run, 10.0, {4.0, 8.0}, {4.0, 8.0});
  run.res(x, f);
  EXPECT_NEAR(f[19], 2.0, 1e-12);  // second outlet's specification row: S + O - I = 4 + 8 - 10
}

// A solid block of benzene and toluene in the inlet: its rows follow the closure and vanish when
// the block holds the inlet's solid part (fraction 0.8 of the flow, solid-basis fractions 0.625
// and 0.375, the solid's own properties at the inlet's temperature and pressure).
TEST_F(SplitRowsTest, SolidBlockOfTheInlet) {
  SplitConfig cfg = codes({9, 9});
  cfg.solid = 2;
  SplitRun run(cfg);
  std::vector<double> x = split_state(run, 10.0, {4.0, 6.0}, {4.0, 8.0});
  const qr_int* w = SPLIT_IDX;
  const std::vector<double> z = {0.625, 0.375};
  const Results props = thermo(run.opt, -4, {1, 2}, z, z, 150.0, 60.0);
  ASSERT_EQ(props.ierr, 0);
  const double block[7] = {0.8, 8.0, 150.0, 60.0, props.res1[2], props.res1[1], 0.625};
  for (int k = 0; k < 7; ++k) x[static_cast<std::size_t>(w[SPLIT_IDX_SOL_FRAC] - 1 + k)] = block[k];
  x[static_cast<std::size_t>(w[SPLIT_IDX_SOL_COMP])] = 0.375;
  x[static_cast<std::size_t>(w[SPLIT_IDX_SOL_SUM] - 1)] = 1.0;
  std::vector<double> f(static_cast<std::size_t>(run.total_rows()));
  EXPECT_EQ(run.res(x, f), 0);
  ASSERT_EQ(f.size(), 21u + 9u);
  for (std::size_t r = 0; r < f.size(); ++r) EXPECT_NEAR(f[r], 0.0, 1e-10) << "row " << r + 1;
  x[static_cast<std::size_t>(w[SPLIT_IDX_SOL_FRAC] - 1)] = 0.7;  // the fraction off the inlet's
  run.res(x, f);
  EXPECT_NEAR(f[21], -0.1, 1e-12);
  EXPECT_NEAR(f[22], 1.0, 1e-12);  // solid flow 8 against 10 x 0.7
}

// Code 2 takes its fraction of what the outlets handled before it left; a negative order entry
// keeps it out of the running sums. Rows 9 and 18 are the two specification rows (no fractions).
TEST_F(SplitRowsTest, Code2FollowsTheOrderSigns) {
  struct Case {
    std::vector<qr_int> order;
    double second;  // the second outlet's flow at which its row vanishes
  };
  for (const Case& k : {Case{{-1, -2}, 5.0}, Case{{1, 2}, 3.5}}) {
    SplitConfig cfg = codes({2, 2}, false);
    cfg.order = k.order;
    SplitRun run(cfg);
    const std::vector<double> x = split_state(run, 10.0, {3.0, k.second}, {0.3, 0.5});
    std::vector<double> f(static_cast<std::size_t>(run.total_rows()));
    run.res(x, f);
    EXPECT_NEAR(f[8], 0.0, 1e-12) << k.order[0];
    EXPECT_NEAR(f[17], 0.0, 1e-12) << k.order[0];
  }
}

// Group rows: SPEC = factor x outlet flow x (x1 w1 + x3 w3) over a group of benzene and propane.
TEST_F(SplitRowsTest, GroupRowsWithDatabankWeights) {
  double lmv[3] = {};
  const qr_int three = 3, all[3] = {1, 2, 3};
  qr_int err = 0;
  KAV_COMPLMV(&three, all, lmv, &err);
  ASSERT_EQ(err, 0);
  struct Case {
    qr_int code;
    double w1, w3;
  };
  SplitRun probe(codes({1, 1}));
  const double mf = probe.massfac, vf = probe.volfac;
  for (const Case& k : {Case{4, kMw[0] * mf, kMw[2] * mf}, Case{8, 1.0, 1.0}, Case{12, lmv[0] * vf, lmv[2] * vf}}) {
    SplitConfig cfg = codes({k.code, 1}, false);
    cfg.groups = {1, 0};
    cfg.grpn = {2};
    cfg.grpfirst = {1};
    cfg.grpcomp = {1, 3};
    cfg.grppos = {1, 3};
    SplitRun run(cfg);
    const double q = 4.0, spec = q * (kZ[0] * k.w1 + kZ[2] * k.w3);
    const std::vector<double> x = split_state(run, 10.0, {q, 6.0}, {spec, 0.0});
    std::vector<double> f(static_cast<std::size_t>(run.total_rows()));
    EXPECT_EQ(run.res(x, f), 0) << k.code;
    EXPECT_NEAR(f[8], 0.0, 1e-10 * std::max(1.0, spec)) << k.code;
  }
}

// A group entry naming a component the list lacks, or a position outside its substream, is
// counted as an error instead of being dropped or read past the substream.
TEST_F(SplitRowsTest, BadGroupEntriesAreCounted) {
  struct Case {
    qr_int comp, pos;
  };
  for (const Case& k : {Case{99, 1}, Case{1, 4}, Case{1, 0}}) {
    SplitConfig cfg = codes({4, 1}, false);
    cfg.groups = {1, 0};
    cfg.grpn = {1};
    cfg.grpfirst = {1};
    cfg.grpcomp = {k.comp};
    cfg.grppos = {k.pos};
    SplitRun run(cfg);
    const std::vector<double> x = split_state(run, 10.0, {4.0, 6.0}, {1.0, 0.0});
    std::vector<double> f(static_cast<std::size_t>(run.total_rows()));
    EXPECT_EQ(run.res(x, f), 1) << k.comp << " " << k.pos;
  }
}

// Code 16 has a variable and a counted row; the row fixes the variable at zero.
TEST_F(SplitRowsTest, Code16RowIsItsVariable) {
  SplitConfig cfg = codes({16, 1}, false);
  cfg.groups = {1, 0};
  cfg.grpn = {0};
  SplitRun run(cfg);
  const std::vector<double> x = split_state(run, 10.0, {4.0, 6.0}, {2.75, 0.0});
  std::vector<double> f(static_cast<std::size_t>(run.total_rows()), -1.0);
  run.res(x, f);
  EXPECT_EQ(f[8], 2.75);
}

// The piecewise rows of the second outlet (row 18) on both sides of each switching point, and at
// the point the one-sided derivative: columns of the inlet total, outlet 1's and outlet 2's
// totals and outlet 2's specification. Inlet 10, outlet 1 carries 3, outlet 2 carries 6.
TEST_F(SplitRowsTest, PiecewiseRowsAndTheirSwitchingPoints) {
  struct Case {
    qr_int code;
    double spec, row;
    std::vector<double> deriv;  // d/dI, d/dO1, d/dO2, d/dSPEC
  };
  const std::vector<Case> cases = {
      {9, 6.5, 6.0 - 6.5, {0, 0, 1, -1}},     // below the remainder: SPEC itself
      {9, 7.0, 3.0 + 6.0 - 10.0, {-1, 1, 1, 0}},  // at it: the remainder
      {9, 7.5, 3.0 + 6.0 - 10.0, {-1, 1, 1, 0}},
      {10, 2.5, 6.0, {0, 0, 1, 0}},            // below the running sum: nothing
      {10, 3.0, 6.0, {0, 0, 1, 0}},            // at it: still nothing
      {10, 8.0, 3.0 + 6.0 - 8.0, {0, 1, 1, -1}},  // the cumulative flow reaches SPEC
      {10, 10.0, 3.0 + 6.0 - 10.0, {-1, 1, 1, 0}},  // at the inlet total: the remainder
      {10, 11.0, 3.0 + 6.0 - 10.0, {-1, 1, 1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.code) + " at " + std::to_string(k.spec));
    SplitRun run(codes({k.code, k.code}, false));
    const std::vector<double> x = split_state(run, 10.0, {3.0, 6.0}, {3.0, k.spec});
    std::vector<double> f;
    const auto J = run.dense(x, f);
    EXPECT_DOUBLE_EQ(f[17], k.row);
    run.place();
    const qr_int in = SPLIT_IDX[SPLIT_IDX_IN_TOTMOLE];
    run.place1(1, 1);
    const qr_int o1 = SPLIT_IDX[SPLIT_IDX_OUT_TOTMOLE];
    run.place1(2, 1);
    const qr_int o2 = SPLIT_IDX[SPLIT_IDX_OUT_TOTMOLE], sp = SPLIT_IDX[SPLIT_IDX_OUT_SPEC];
    const std::vector<double>& row = J[17];
    EXPECT_EQ((std::vector<double>{row[static_cast<std::size_t>(in - 1)], row[static_cast<std::size_t>(o1 - 1)],
                                   row[static_cast<std::size_t>(o2 - 1)], row[static_cast<std::size_t>(sp - 1)]}),
              k.deriv);
    double others = 0.0;
    for (std::size_t j = 0; j < row.size(); ++j)
      if (j + 1 != static_cast<std::size_t>(in) && j + 1 != static_cast<std::size_t>(o1) &&
          j + 1 != static_cast<std::size_t>(o2) && j + 1 != static_cast<std::size_t>(sp))
        others += std::fabs(row[j]);
    EXPECT_EQ(others, 0.0);
  }
}

// A code-2 outlet with a negative order entry adds nothing to the running sums: the later
// outlet's remainder row does not depend on its total; with a positive entry it does.
TEST_F(SplitRowsTest, NegativeCode2OutletStaysOutOfTheSums) {
  for (qr_int sign : {-1, 1}) {
    SplitConfig cfg = codes({2, 9}, false);
    cfg.order = {sign, 2 * sign};
    SplitRun run(cfg);
    const std::vector<double> x = split_state(run, 10.0, {3.0, 6.0}, {0.3, 100.0});
    std::vector<double> f;
    const auto J = run.dense(x, f);
    run.place1(1, 1);
    EXPECT_EQ(J[17][static_cast<std::size_t>(SPLIT_IDX[SPLIT_IDX_OUT_TOTMOLE] - 1)], sign < 0 ? 0.0 : 1.0);
  }
}

// One outlet: no closure row in the values nor in the derivatives.
TEST_F(SplitRowsTest, OneOutletHasNoClosure) {
  SplitConfig cfg;
  cfg.nout = 1;
  SplitRun run(cfg);
  const std::vector<double> x = split_state(run, 10.0, {10.0}, {});
  std::vector<double> f(static_cast<std::size_t>(run.total_rows()) + 1, 42.0);
  run.res(x, f);
  EXPECT_EQ(f[static_cast<std::size_t>(run.total_rows())], 42.0);
  for (qr_int r = 0; r < run.total_rows(); ++r) EXPECT_NEAR(f[static_cast<std::size_t>(r)], 0.0, 1e-10);
}

}  // namespace
}  // namespace qrorb::test
