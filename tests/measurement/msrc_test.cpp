// The multiple-source selector against hand arithmetic: the Lagrange weights at nodes and between
// them, a polynomial of degree n - 1 reproduced exactly, both layouts, unknown codes, the
// structural form fetched once, and the report's source.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "economics/economics_fixture.h"
#include "qrorb/host.hpp"
#include "qrorb/measurement.h"
#include "support/golden.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class SelectorTest : public HostFixture {};

// One outlet (m = 1), layout 1: s, val(1, 1..n), out. The residual is out - sum L_q val_q, so with
// out = 0 and val = e_q it is -L_q.
std::vector<double> weights(qr_int n, double s) {
  std::vector<double> w;
  const qr_int m = 1, layout = 1;
  for (qr_int q = 1; q <= n; ++q) {
    std::vector<double> x(static_cast<std::size_t>(n + 2), 0.0);
    x[0] = s;
    x[static_cast<std::size_t>(q)] = 1.0;
    double f = 0;
    KAV_MSRCRES("S", x.data(), &f, &n, &m, &layout, 1);
    w.push_back(-f);
  }
  return w;
}

TEST_F(SelectorTest, LagrangeWeights) {
  struct Case {
    qr_int n;
    double s;
    std::vector<double> w;
  };
  const std::vector<Case> cases = {
      {3, 1.5, {0.375, 0.75, -0.125}},
      {2, 0.0, {2, -1}},
      {3, 2.0, {0, 1, 0}},
      {1, 7.3, {1}},
  };
  for (const Case& c : cases) {
    const auto w = weights(c.n, c.s);
    for (std::size_t q = 0; q < w.size(); ++q) EXPECT_NEAR(w[q], c.w[q], 1e-15) << c.n << " " << c.s;
  }
}

TEST_F(SelectorTest, TwinIsExactWithThirtySourcesAndTheSelectorOutsideTheNodes) {
  // At s = 0.5 the weights of thirty nodes reach 1.6e7: central differences lose about 1e-3 to
  // rounding there, so the twin is held to the exact slopes (rational arithmetic), the values
  // val_q = 1/q. d/d val_q = -L_q(0.5); d/d out = 1; d/ds sums terms near 4e7 down to 2.49.
  Configured conf = configure(block_words("selector", "MSRC", {"N=30", "M=1", "LAYOUT=1"}));
  std::vector<double> x(32, 0.0);
  x[0] = 0.5;
  for (std::size_t q = 1; q <= 30; ++q) x[q] = 1.0 / static_cast<double>(q);
  x[31] = 0.25;
  kit::Int errors = 0;
  const auto j = twin_jacobian(*conf.instance, x, errors);
  EXPECT_EQ(errors, 0);
  ASSERT_EQ(j.size(), 1u);
  const std::pair<std::size_t, double> slopes[] = {
      {1, -6.1546903805141708}, {2, 59.495340344970316}, {15, -16460350.141262319},
      {29, -3.131333702366859}, {30, 0.10431678611040968}, {31, 1.0},
  };
  for (auto [v, want] : slopes) EXPECT_NEAR(j[0][v], want, 1e-13 * std::fabs(want)) << "variable " << v + 1;
  EXPECT_NEAR(j[0][0], 2.4890740426210471, 1e-7) << "the selector";
}

TEST_F(SelectorTest, APolynomialOfDegreeNMinusOneIsReproduced) {
  // p(s) = 2 - 3 s + 0.5 s^3 at nodes 1..4, evaluated at s = 2.3 and -1.7.
  auto p = [](double s) { return 2 - 3 * s + 0.5 * s * s * s; };
  const qr_int n = 4, m = 1, layout = 2;
  for (double s : {2.3, -1.7, 4.0}) {
    std::vector<double> x = {s, p(1), p(2), p(3), p(4), p(s)};
    double f = 99;
    KAV_MSRCRES("S", x.data(), &f, &n, &m, &layout, 1);
    EXPECT_NEAR(f, 0.0, 1e-12) << s;
  }
}

TEST_F(SelectorTest, LayoutsAndUnknownCodes) {
  // n = 2, m = 2 at s = 2: each outlet equals source 2's value.
  const qr_int n = 2, m = 2;
  // Layout 1: s, val(1,1), val(1,2), out(1), val(2,1), val(2,2), out(2).
  const std::vector<double> by_outlet = {2, 5, 6, 6, 7, 8, 8};
  // Layout 2..5: s, val(1,1), val(2,1), val(1,2), val(2,2), out(1), out(2).
  const std::vector<double> by_source = {2, 5, 7, 6, 8, 6, 8};
  for (qr_int layout : {1, 2, 3, 4, 5}) {
    double f[3] = {99, 99, 99};
    KAV_MSRCRES("S", (layout == 1 ? by_outlet : by_source).data(), f, &n, &m, &layout, 1);
    EXPECT_EQ(f[0], 0.0) << layout;
    EXPECT_EQ(f[1], 0.0) << layout;
    EXPECT_EQ(f[2], 99.0);
  }
  for (qr_int layout : {0, 6}) {
    double f[2] = {99, 99};
    KAV_MSRCRES("S", by_source.data(), f, &n, &m, &layout, 1);
    EXPECT_EQ(f[0], 99.0);
    EXPECT_EQ(f[1], 99.0);
  }
}

TEST_F(SelectorTest, StructuralFormIsFetchedOnTheFirstCallOnly) {
  host::set_int("SPAR", 1);
  const qr_int n = 2, m = 1, layout = 1;
  const std::vector<double> x = {1.5, 5, 6, 9};
  double f = 0;
  KAV_MSRCRES("S", x.data(), &f, &n, &m, &layout, 1);
  EXPECT_EQ(f, 9 + 1.5 + 5 + 6);
  host::set_int("SPAR", 2);  // later changes are not seen
  KAV_MSRCRES("S", x.data(), &f, &n, &m, &layout, 1);
  EXPECT_EQ(f, 9 + 1.5 + 5 + 6);
}

TEST_F(SelectorTest, Reports) {
  struct Case {
    const char* golden;
    std::vector<std::string> words;
    std::vector<double> x;
  };
  const std::vector<Case> cases = {
      // s = 2.7: source 2's inlet descriptions while the outlets interpolate.
      {"msrc_report_source_2", {"N=3", "M=2", "LAYOUT=1"}, {2.7, 1, 2, 3, 2.7, 4, 5, 6, 5.7}},
      // A selector beyond the nodes shows the nearest source's texts; one that is no number the first.
      {"msrc_report_clipped", {"N=2", "M=1", "LAYOUT=3"}, {9.5, 1, 2, 1.25e-3}},
  };
  for (const Case& c : cases) {
    clear(kReportUnit);
    Configured conf = configure(block_words("selector", "MSRC", c.words));
    conf.instance->report(c.x.data(), kReportUnit);
    expect_golden_file(std::string("measurement/golden/") + c.golden + ".txt", captured(kReportUnit));
  }
  // An unknown layout code (the instance refuses it; a host may hand one on): the heading alone.
  {
    clear(kReportUnit);
    const qr_int n = 2, m = 1, ld = 1, layout = 6, unit = kReportUnit;
    const std::vector<double> x = {1, 1, 2, 3};
    const std::string inlets = padded("SRC1.OUT1", 24) + padded("SRC2.OUT1", 24), outlets = padded("OUT1", 24);
    KAV_MSRCRPT("MSRC1", "Test block", &n, &m, inlets.data(), outlets.data(), &ld, nullptr, &layout, x.data(),
                "FULL    ", nullptr, &unit, nullptr, 5, 10, 24, 24, 8);
    expect_golden_file("measurement/golden/msrc_report_unknown_layout.txt", captured(kReportUnit));
  }
  clear(kReportUnit);
  Configured conf = configure(block_words("selector", "MSRC", {"N=2", "M=1"}));
  const std::vector<double> x = {std::nan(""), 1, 2, 3};
  conf.instance->report(x.data(), kReportUnit);
  EXPECT_NE(captured(kReportUnit).find("SRC1.OUT1"), std::string::npos) << captured(kReportUnit);
  for (const char* fmt : {"NONE    ", "NONE"}) {
    clear(kReportUnit);
    const qr_int n = 1, m = 1, ld = 1, layout = 1, unit = kReportUnit;
    KAV_MSRCRPT("S", "D", &n, &m, "in", "out", &ld, nullptr, &layout, x.data(), fmt, nullptr, &unit, nullptr, 1, 1, 2,
                3, static_cast<qr_len>(std::strlen(fmt)));
    EXPECT_EQ(captured(kReportUnit), "");
  }
}

}  // namespace
}  // namespace qrorb::test
