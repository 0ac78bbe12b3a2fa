// G_KAV_TBP against KAV_TBP: values bit for bit, derivatives by the amounts against central
// differences on the linear curve's edge cases and at converged refinements, the failed fit,
// and no directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/central_difference.h"
#include "support/host_fixture.h"
#include "tbp_fixture.h"

namespace qrorb::test {
namespace {

constexpr double kTbpSentinel = -3.5e77;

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
    const std::vector<double> tu = tbp_temperatures(up, c.pct, c.settings),
                              td = tbp_temperatures(down, c.pct, c.settings);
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
      {"merged",
       {{0.3, 0.2, 0.3, 0.2}, {500, 503, 600, 680}, {1.1, 0.9, 1.3, 1.2}, {0.7, 0.75, 0.8, 0.85}},
       {40, 70, 88},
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

TEST_F(TbpTwin, EvaluationByCoefficientsAndStartAgainstDifferences) {
  // G_KAV_TBPPNT on given coefficients (nothing fitted): directions 1..np on the coefficients,
  // direction np + 1 on every linear temperature. The inverse of a line or a quadratic does not
  // depend on the start; Newton's method carries the start's derivative through its steps, so
  // after one step (a negative first residual) it is far from 0.
  struct Case {
    const char* label;
    std::vector<double> coef;
    qr_int order;
    double linear;
    std::vector<double> pct;
  };
  const std::vector<Case> cases = {
      {"line", {-1.2, 1.1}, 1, 600.0, {30, 70}},
      {"quadratic", {-1.5, 1.0, 0.5}, 2, 600.0, {30, 70}},
      {"quadratic, negative discriminant", {1.0, 1.0, 1.0}, 2, 400.0, {30, 70}},
      {"cubic, iterated from above the root", {-6.0, 4.0, 0.5, 0.3}, 3, 700.0, {30, 50}},
      {"cubic, one step from below the root", {-6.0, 4.0, 0.5, 0.3}, 3, 600.0, {70}},
  };
  for (const Case& c : cases) {
    EvaluationCall base(c.coef, c.pct, c.linear, c.order), tw = base;
    base.run();
    const qr_int np = static_cast<qr_int>(c.coef.size()), g_p = np + 1, ld = g_p + 1;
    const auto uld = static_cast<std::size_t>(ld);
    std::vector<double> gcoef(c.coef.size() * uld, 0.0), gtemps(c.pct.size() * uld, 0.0);
    for (std::size_t j = 0; j < c.coef.size(); ++j) gcoef[j + j * uld] = 1.0;
    for (std::size_t l = 0; l < c.pct.size(); ++l) {
      gtemps[c.coef.size() + l * uld] = 1.0;
      gtemps[static_cast<std::size_t>(g_p) + l * uld] = kTbpSentinel;
    }
    gtemps = tw.twin(g_p, ld, gcoef, gtemps);
    EXPECT_EQ(tw.temps, base.temps) << c.label;
    EXPECT_EQ(tw.ierr, 0) << c.label;
    EXPECT_EQ(base.ierr, 0) << c.label;

    auto moved = [&](std::size_t k, double t) {
      EvaluationCall e(c.coef, c.pct, c.linear, c.order);
      if (k < c.coef.size())
        e.coef[k] += t;
      else
        e.temps.assign(c.pct.size(), c.linear + t);
      e.run();
      return e.temps;
    };
    for (std::size_t k = 0; k <= c.coef.size(); ++k) {
      const std::vector<double> fd = directional_differences([&](double t) { return moved(k, t); }, 1e-6);
      for (std::size_t l = 0; l < c.pct.size(); ++l)
        EXPECT_NEAR(gtemps[k + l * uld], fd[l], 1e-5 + 1e-6 * std::fabs(fd[l]))
            << c.label << ": d T(" << c.pct[l] << ") / d "
            << (k < c.coef.size() ? "a" + std::to_string(k + 1) : "start");
    }
    for (std::size_t l = 0; l < c.pct.size(); ++l)
      EXPECT_EQ(gtemps[static_cast<std::size_t>(g_p) + l * uld], kTbpSentinel) << c.label << ": row beyond g_p_";
  }
  // One step x1 = x0 - f(x0) / f'(x0) moves with the start by f f'' / f'^2 at x0 (about -0.058
  // here), not by the 0 of a converged root.
  EvaluationCall one({-6.0, 4.0, 0.5, 0.3}, {70}, 600.0, 3);
  const std::vector<double> g = one.twin(1, 1, std::vector<double>(4, 0.0), {1.0});
  EXPECT_NEAR(g[0], -0.058, 0.002);
  EXPECT_EQ(messages(), "");
}

TEST_F(TbpTwin, FailedResampledFitAsTheBase) {
  // Six rows of U for fifteen points: the fit refuses, as in the base, with the same boxes, the
  // same count and the same temperatures.
  const TbpSettings set = TbpSettings{}.with_method(3);
  const TwinCase c{"six components",
                   {{0.1, 0.25, 0.3, 0.2, 0.1, 0.05}, {480, 540, 610, 690, 780, 850}},
                   {10, 50, 90},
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

TEST_F(TbpTwin, NoDirectionsWriteTheBaseValuesOnlyAndOneHundredPass) {
  for (const qr_int method : {1, 3}) {
    TbpStream s;
    for (int j = 0; j < 16; ++j) {
      s.tb.push_back(450.0 + 40.0 * j);
      s.x.push_back(0.5 + 0.1 * (j % 5));
    }
    const TbpSettings set = TbpSettings{}.with_method(method);
    TbpArrays base(s, {10, 50, 90}, set), twin(s, {10, 50, 90}, set);
    base.run(set);
    const TbpDerivatives d = run_tbp_twin(twin, set, 0, 2, std::vector<double>(32, kTbpSentinel), kTbpSentinel);
    EXPECT_EQ(twin.temps, base.temps);
    EXPECT_EQ(twin.ierr, base.ierr);
    for (const auto* g : {&d.amt, &d.temps, &d.coef, &d.cum, &d.frac, &d.z, &d.g, &d.u, &d.v})
      for (double v : *g) EXPECT_EQ(v, kTbpSentinel) << "method " << method;

    // One hundred directions, each a multiple of one amount's own: the base values and, in
    // direction k, (k + 1) / 100 times the derivative along that amount.
    TbpArrays wide(s, {10, 50, 90}, set);
    const qr_int n = wide.n;
    std::vector<double> seeds(static_cast<std::size_t>(100 * n), 0.0), seed1(static_cast<std::size_t>(n), 0.0);
    for (int k = 0; k < 100; ++k) seeds[static_cast<std::size_t>(k + 100 * (k % n))] = (k + 1) / 100.0;
    const TbpDerivatives dw = run_tbp_twin(wide, set, 100, 100, seeds);
    EXPECT_EQ(wide.temps, base.temps) << "method " << method;
    EXPECT_EQ(wide.ierr, base.ierr) << "method " << method;
    for (int j = 0; j < n; ++j) {
      std::fill(seed1.begin(), seed1.end(), 0.0);
      seed1[static_cast<std::size_t>(j)] = 1.0;
      TbpArrays single(s, {10, 50, 90}, set);
      const TbpDerivatives d1 = run_tbp_twin(single, set, 1, 1, seed1);
      for (int k = j; k < 100; k += n)
        for (std::size_t l = 0; l < 3; ++l)
          EXPECT_NEAR(dw.temp(l, static_cast<std::size_t>(k)), (k + 1) / 100.0 * d1.temp(l, 0),
                      1e-12 * (1.0 + std::fabs(d1.temp(l, 0))))
              << "method " << method << ", direction " << k + 1;
    }
  }
}

TEST_F(TbpTwin, BadInputLeavesTheTemperaturesAndTheirDerivatives) {
  for (const auto& c : bad_tbp_inputs()) {
    TbpArrays a(c.stream, {50}, c.settings);
    const TbpDerivatives d = run_tbp_twin(a, c.settings, 2, 2, identity_seeds(a.n, 2), kTbpSentinel);
    EXPECT_EQ(a.ierr, 1) << c.label;
    EXPECT_EQ(a.temps[0], -1.0) << c.label;
    EXPECT_EQ(d.temps, std::vector<double>(2, kTbpSentinel)) << c.label;
    EXPECT_EQ(d.cum, std::vector<double>(d.cum.size(), kTbpSentinel)) << c.label;
  }
  EXPECT_EQ(messages(), "");
}

}  // namespace
}  // namespace qrorb::test
