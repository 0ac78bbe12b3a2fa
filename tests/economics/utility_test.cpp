// The utility model against hand arithmetic: sizes per mode, the rows of a rated state, signs
// of flows and scale that do not matter, the composition row's weightings and its fall-back, the
// slope of |x| at 0, a composition never read past the size routine's components, and the
// Jacobian driver's INFORMATION box with values equal to one pass.
#include <gtest/gtest.h>

#include "economics/economics_fixture.h"
#include "qrorb/economics.h"
#include "qrorb/host.hpp"
#include "qrorb/wksmgr.h"

namespace qrorb::test {
namespace {

using kit::Int;

class UtilityTest : public HostFixture {};

TEST_F(UtilityTest, SizesPerMode) {
  start_harness_host(kEconomicsComponents);  // WKS_NCOMP word 1 = 3
  struct Case {
    Int n, mode, nvar, neq, nnz;
  };
  const std::vector<Case> cases = {
      {0, 0, 5, 3, 5},     {4, 0, 17, 11, 37}, {4, 1, 24, 16, 58}, {4, 3, 24, 16, 58},
      {4, -1, 24, 16, 58}, {4, 2, 27, 17, 62}, {0, 2, 11, 5, 10},  {-2, 0, 5, 3, 5},
  };
  for (const Case& c : cases) {
    Int nvar = 0, neq = 0, nnz = 0;
    KAV_UTILITYNMZ(nullptr, &c.n, &nvar, &neq, &nnz, &c.mode);
    EXPECT_EQ((std::vector<Int>{nvar, neq, nnz}), (std::vector<Int>{c.nvar, c.neq, c.nnz})) << c.n << " " << c.mode;
  }
}

// Rows of n = 1 in mode 2 with three components: flow f, scaled y, S, a, b, c, z, T, d, e, v, V, x1..x3.
std::vector<double> rows(Int mode, Int form, const std::vector<double>& x, Int nc = 3) {
  const double a[3] = {2, 1, 4}, b[3] = {1, 2, 8}, c[3] = {10, 20, 30};
  const Int n = 1;
  std::vector<double> f(9, 99.0);
  Int err = 0;
  KAV_UTILITYRES("U", x.data(), f.data(), &nc, a, b, c, &n, &mode, &form, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr, nullptr, &err, 1);
  EXPECT_EQ(err, 0);
  return f;
}

TEST_F(UtilityTest, RowsOfARatedFlow) {
  start_harness_host(kEconomicsComponents);
  //                          f   y    S    a  b   c  z   T   d   e  v   V   x1   x2   x3
  const std::vector<double> x = {6, 2.5, 2.5, 2, 8, 3, 15, 15, 7, 3, 14, 14, 0.2, 0.3, 0.5};
  // |f| - y|a| = 6 - 5; S - y = 0; |a| c - b = -2; z - |f| c = -3; T - z = 0; v e - |f| d = 0; v - V = 0.
  const std::vector<double> f = rows(1, 1, x);
  EXPECT_EQ(std::vector<double>(f.begin(), f.begin() + 7), (std::vector<double>{1, 0, -2, -3, 0, 0, 0}));
  EXPECT_EQ(f[7], 99.0);  // mode 1 stops after its 3n + 4 rows
  // Mode 0 stops after 2n + 3.
  EXPECT_EQ(rows(0, 1, x)[5], 99.0);
  // Signs of the flow and the scale do not matter.
  std::vector<double> flipped = x;
  flipped[0] = -6, flipped[3] = -2;
  EXPECT_EQ(rows(2, 1, flipped), rows(2, 1, x));
}

TEST_F(UtilityTest, CompositionRowPerWeighting) {
  start_harness_host(kEconomicsComponents);
  std::vector<double> x = {6, 2.5, 2.5, 2, 8, 3, 15, 15, 7, 3, 14, 14, 0.2, 0.3, 0.5};
  // Weights x A: 0.4, 0.3, 2.0 (W = 2.7); average (4 + 6 + 60) / 2.7.
  const double form1 = 70.0 / 2.7, form2 = (2.0 + 6.0 + 15.0) / 1.0;
  // x A / B: 0.4, 0.15, 0.25 (W = 0.8); average (4 + 3 + 7.5) / 0.8.
  const double form3 = 14.5 / 0.8;
  struct Case {
    Int form;
    double average;
  };
  for (const Case& c : {Case{1, form1}, Case{2, form2}, Case{0, form3}, Case{3, form3}})
    EXPECT_NEAR(rows(2, c.form, x)[7], c.average - 7.0, 1e-12) << c.form;
  // No component, or weights summing to zero: -d.
  EXPECT_EQ(rows(2, 1, x, 0)[7], -7.0);
  x[12] = x[13] = x[14] = 0.0;
  EXPECT_EQ(rows(2, 1, x)[7], -7.0);
}

TEST_F(UtilityTest, CompositionNeverReadPastTheSizeRoutinesComponents) {
  start_harness_host({"BENZENE", "TOLUENE"});  // the size routine counts 2 compositions
  std::vector<double> x = {6, 2.5, 2.5, 2, 8, 3, 15, 15, 7, 3, 14, 14, 0.2, 0.3, 1e300};
  // Passed 3 components: the third (past the sizes) is not read. Weights 0.4, 0.3: (4 + 6) / 0.7.
  EXPECT_NEAR(rows(2, 1, x)[7], 10.0 / 0.7 - 7.0, 1e-12);
}

TEST_F(UtilityTest, SlopesOfMagnitudesAndTotals) {
  Configured c = configure(block_words("utility", "UTILITY", {"N=1", "MODE=1"}));
  //                          f  y  S  a  b  c  z  T  d  e  v  V
  const std::vector<double> x = {0, 1, 1, 0, 1, 2, 0, 0, 3, 1, 0, 0};
  const auto j = dense(*c.instance, x);
  EXPECT_DOUBLE_EQ(j[0][0], 1.0);    // d|f|/df at 0: +1
  EXPECT_DOUBLE_EQ(j[0][3], -1.0);   // -y d|a|/da at 0: -1
  EXPECT_DOUBLE_EQ(j[1][2], 1.0);    // S in its total row
  EXPECT_DOUBLE_EQ(j[4][7], 1.0);    // T in its total row
  EXPECT_DOUBLE_EQ(j[6][11], -1.0);  // V in its total row (sum - V)
}

TEST_F(UtilityTest, InformationBoxWhenTwoPassesRunAndTheValuesOfOnePass) {
  // n = 5, mode 2, two components: 30 variables, 20 equations; 50 directions.
  Configured c = configure(block_words("utility", "UTILITY", {"N=5", "MODE=2"}, {"BENZENE", "TOLUENE"}));
  kit::Instance& m = *c.instance;
  ASSERT_EQ(m.sizes().nvar, 30);
  ASSERT_EQ(m.sizes().neq, 20);
  const std::vector<double>& x = c.states.front().x;
  const auto j = dense(m, x);
  std::vector<std::pair<Int, Int>> entries;
  for (std::size_t r = 0; r < j.size(); ++r)
    for (std::size_t v = 0; v < j[r].size(); ++v)
      if (j[r][v] != 0.0) entries.emplace_back(static_cast<Int>(r + 1), static_cast<Int>(v + 1));
  std::vector<Int> map(30);
  for (Int v = 1; v <= 30; ++v) map[static_cast<std::size_t>(v - 1)] = v;
  const kit::Pattern p = kit::Pattern::one_each(20, 30, entries).with_directions(map, 50);
  const double a[2] = {1, 1}, b[2] = {1, 1}, cc[2] = {1, 1};
  const Int nvar = 30, neq = 20, nc = 2, n = 5, mode = 2, form = 1, unit = kMessageUnit;
  std::vector<Int> gen(64, 0);
  auto run = [&](Int lwork, Int trace, Int iter, std::vector<double>& values) {
    gen[2] = trace;
    host::set_int("ITER", iter);
    std::vector<double> f(20), work(static_cast<std::size_t>(lwork));
    values.assign(p.columns.size(), 0.0);
    Int err = 0;
    clear(kMessageUnit);
    KAV_UTILITYJAC("UTIL1", &nvar, &neq, x.data(), f.data(), &nc, a, b, cc, values.data(), p.row_starts.data(),
                   p.columns.data(), &p.ndir, p.dir_map.data(), &p.col_offset, work.data(), &lwork, nullptr, &n,
                   &mode, &form, nullptr, nullptr, nullptr, nullptr, gen.data(), nullptr, nullptr, &unit, &err, 5);
    return err;
  };
  std::vector<double> two, one;
  EXPECT_EQ(run(1300, 1, 1, two), 0);
  EXPECT_EQ(messages(),
            "\n     +------------------ INFORMATION -------------------+\n      In model \"UTIL1\".\n\n"
            "       2 calls are required to calculate analytical\n      derivatives because of limited work space.\n"
            "               Available:       1300\n                 Minimum:       1250\n"
            "                 Optimum:       2500\n\n"
            "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter\n"
            "      in KAV.INI or <Model|Plant>.PPD and run KAVBLD.\n\n"
            "     +--------------------------------------------------+\n\n");
  EXPECT_EQ(run(2500, 1, 1, one), 0);
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(two, one);
  // Any of the other three conditions missing: no box.
  for (auto [trace, iter] : {std::pair<Int, Int>{0, 1}, {1, 0}}) {
    run(1300, trace, iter, two);
    EXPECT_EQ(messages(), "");
  }
}

}  // namespace
}  // namespace qrorb::test
