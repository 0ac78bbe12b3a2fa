// G_KAV_TBP against KAV_TBP: values bit for bit, derivatives by the amounts against central
// differences on the linear curve's edge cases and at converged refinements, the failed fit,
// and no directions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "tbp_fixture.h"

namespace qrorb::test {
namespace {

constexpr double kSentinel = -3.5e77;

struct TwinCase {
  const char* label;
  TbpStream stream;
  std::vector<double> pct;
  TbpSettings settings;
};

// Runs base and twin (one direction per component), compares values bit for bit and returns the
// twin's derivatives; d[l][j] is d temperature l / d amount j.
std::vector<std::vector<double>> twin_derivatives(const TwinCase& c) {
  TbpArrays base(c.stream, c.pct, c.settings), twin(c.stream, c.pct, c.settings);
  base.run(c.settings);
  const qr_int ld = twin.n + 2;
  const TbpDerivatives d = run_tbp_twin(twin, c.settings, twin.n, ld, identity_seeds(twin.n, ld));
  EXPECT_EQ(twin.ierr, base.ierr) << c.label;
  EXPECT_EQ(twin.temps, base.temps) << c.label;
  EXPECT_EQ(twin.amt, base.amt) << c.label;
  EXPECT_EQ(twin.cum, base.cum) << c.label;
  std::vector<std::vector<double>> out(c.pct.size());
  for (std::size_t l = 0; l < c.pct.size(); ++l)
    for (std::size_t j = 0; j < c.stream.x.size(); ++j) out[l].push_back(d.temp(l, j));
  return out;
}

// Central differences of KAV_TBP's temperatures by each amount.
std::vector<std::vector<double>> base_differences(const TwinCase& c, double rel_step) {
  std::vector<std::vector<double>> out(c.pct.size());
  for (std::size_t j = 0; j < c.stream.x.size(); ++j) {
    TbpStream up = c.stream, down = c.stream;
    const double h = rel_step * std::max(1.0, std::fabs(c.stream.x[j]));
    up.x[j] += h;
    down.x[j] -= h;
    const std::vector<double> tu = tbp_temperatures(up, c.pct, c.settings), td = tbp_temperatures(down, c.pct, c.settings);
    for (std::size_t l = 0; l < c.pct.size(); ++l) out[l].push_back((tu[l] - td[l]) / (2 * h));
  }
  return out;
}

void expect_derivatives(const TwinCase& c, double rel_step, double rtol) {
  const auto got = twin_derivatives(c), want = base_differences(c, rel_step);
  for (std::size_t l = 0; l < got.size(); ++l)
    for (std::size_t j = 0; j < got[l].size(); ++j)
      EXPECT_NEAR(got[l][j], want[l][j], 1e-5 + rtol * std::fabs(want[l][j]))
          << c.label << ": d T(" << c.pct[l] << ") / d x" << j + 1;
}

class TbpTwin : public HostFixture {};

TEST_F(TbpTwin, LinearCurveEdgeCases) {
  const TbpSettings linear, left3 = linear.with_left_out(3), merge5 = linear.with_tolerance(5.0),
                    weight = linear.with_basis(2);
  const std::vector<TwinCase> cases = {
      // A large left-out amount: no derivative reaches the curve through it.
      {"left out", {{0.3, 0.2, 4.0, 0.1}, {500, 560, 620, 700}}, {30, 60, 90}, left3},
      // 503 R joins the 500 R point; the point's fraction moves with both amounts.
      {"merged", {{0.3, 0.2, 0.3, 0.2}, {500, 503, 600, 680}, {1.1, 0.9, 1.3, 1.2}, {0.7, 0.75, 0.8, 0.85}}, {40, 70, 88},
       merge5},
      // Later, smaller percentages stay on the interval reached.
      {"falling percentages", {{0.1, 0.25, 0.3, 0.2, 0.15}, {480, 540, 610, 690, 780}}, {85, 45, 20, 50}, {}},
      // Below IP: as at IP itself.
      {"below the first percentage", {{0.1, 0.25, 0.3, 0.2, 0.15}, {480, 540, 610, 690, 780}}, {0.5, 1.0, 30}, {}},
      {"weight basis", {{0.2, 0.3, 0.5}, {520, 600, 690}, {90, 110, 150}}, {20, 50, 80}, weight},
  };
  for (const auto& c : cases) expect_derivatives(c, 1e-7, 1e-6);
  const auto below = twin_derivatives(cases[3]);
  EXPECT_EQ(below[0], below[1]);
  EXPECT_EQ(messages(), "");
}

TEST_F(TbpTwin, BeyondTheLastPointIsTheLastPointsTemperature) {
  // The last component is practically absent: its point lies its own tiny share above the one
  // before, g(4) = g(3) + 700 a(4), and a(4) = x(4) here (molecular weight and density 1).
  const TwinCase c{"beyond the last point", {{0.4, 0.3, 0.3, 1e-9}, {500, 600, 650, 700}}, {98}, {}};
  const auto d = twin_derivatives(c);
  EXPECT_EQ(d[0], (std::vector<double>{0.0, 0.0, 0.0, 700.0}));
}

TEST_F(TbpTwin, RefinedCurvesAtConvergedPoints) {
  const TbpStream twenty = twenty_components(), eight = light_distillate();
  for (const qr_int order : {1, 2, 3}) {
    const TbpSettings windows = TbpSettings{}.with_method(2, order), resampled = TbpSettings{}.with_method(3, order);
    const std::string o = std::to_string(order);
    expect_derivatives({("windows, order " + o).c_str(), eight, {5, 30, 50, 70, 95}, windows}, 1e-6, 1e-5);
    expect_derivatives({("resampled, order " + o).c_str(), twenty, {5, 30, 50, 70, 95}, resampled}, 1e-6, 1e-5);
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(TbpTwin, FailedResampledFitAsTheBase) {
  // Six rows of U for fifteen points: the fit refuses, as in the base, with the same boxes, the
  // same count and the same temperatures.
  const TbpSettings set = TbpSettings{}.with_method(3);
  const TwinCase c{"six components", {{0.1, 0.25, 0.3, 0.2, 0.1, 0.05}, {480, 540, 610, 690, 780, 850}}, {10, 50, 90},
                   set};
  TbpArrays base(c.stream, c.pct, set);
  base.run(set);
  const std::string base_messages = messages(), base_stdout = captured(kStdout);
  clear(kMessageUnit);
  clear(kStdout);
  EXPECT_EQ(base.ierr, 2);
  TbpArrays twin(c.stream, c.pct, set);
  run_tbp_twin(twin, set, twin.n, twin.n, identity_seeds(twin.n, twin.n));
  EXPECT_EQ(twin.ierr, base.ierr);
  EXPECT_EQ(twin.temps, base.temps);
  EXPECT_EQ(messages(), base_messages);
  EXPECT_EQ(captured(kStdout), base_stdout);
}

TEST_F(TbpTwin, NoDirectionsWriteTheBaseValuesOnly) {
  for (const qr_int method : {1, 3}) {
    TbpStream s;
    for (int j = 0; j < 16; ++j) {
      s.tb.push_back(450.0 + 40.0 * j);
      s.x.push_back(0.5 + 0.1 * (j % 5));
    }
    const TbpSettings set = TbpSettings{}.with_method(method);
    TbpArrays base(s, {10, 50, 90}, set), twin(s, {10, 50, 90}, set);
    base.run(set);
    const TbpDerivatives d = run_tbp_twin(twin, set, 0, 2, std::vector<double>(32, kSentinel), kSentinel);
    EXPECT_EQ(twin.temps, base.temps);
    EXPECT_EQ(twin.ierr, base.ierr);
    for (const auto* g : {&d.amt, &d.temps, &d.coef, &d.cum, &d.frac, &d.z, &d.g, &d.u, &d.v})
      for (double v : *g) EXPECT_EQ(v, kSentinel) << "method " << method;
  }
}

TEST_F(TbpTwin, BadInputLeavesTheTemperaturesAndTheirDerivatives) {
  const TbpSettings set = TbpSettings{}.with_basis(4);
  TbpArrays a({{0.5, 0.5}, {500, 600}}, {50}, set);
  const TbpDerivatives d = run_tbp_twin(a, set, 2, 2, identity_seeds(2, 2), kSentinel);
  EXPECT_EQ(a.ierr, 1);
  EXPECT_EQ(a.temps[0], -1.0);
  EXPECT_EQ(d.temps, std::vector<double>(2, kSentinel));
}

}  // namespace
}  // namespace qrorb::test
