#include "support/twin_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "qrorb/host.hpp"
#include "support/central_difference.h"
#include "support/quotient_rounding.h"

namespace qrorb::test {
namespace {

// A value the twin must never write: the guard after every array the checks hand it.
constexpr double kUnwritten = -7.125e101;

}  // namespace

void expect_twin_matches_differences(const TwinAt& twin, std::size_t nvar, const std::vector<double>& f0,
                                     std::int64_t errors, const host::Differences& fd, double atol, double rtol,
                                     double quotient_step, const std::vector<double>& x,
                                     const host::ResidualFunction& residuals, double rel_step) {
  const std::size_t neq = f0.size();
  // The arrays are made once for the widest pass and filled afresh for each: made anew for each
  // pass of a model of thousands of variables, they cost as much as the twin's calls.
  std::vector<double> g_x, f, g_f;
  for (std::size_t first = 0; first < nvar; first += 100) {
    const std::int64_t g_p = static_cast<std::int64_t>(std::min<std::size_t>(100, nvar - first)), ld = g_p + 3;
    auto seed = [&](double v) {
      for (std::int64_t i = 0; i < g_p; ++i)
        g_x[static_cast<std::size_t>(i) + (first + static_cast<std::size_t>(i)) * static_cast<std::size_t>(ld)] = v;
    };
    if (g_x.size() != static_cast<std::size_t>(ld) * nvar) g_x.assign(static_cast<std::size_t>(ld) * nvar, 0.0);
    seed(1.0);
    f.assign(neq, std::nan(""));
    g_f.assign(static_cast<std::size_t>(ld) * neq, kUnwritten);
    EXPECT_EQ(twin(g_p, g_x.data(), ld, f.data(), g_f.data()), errors);
    seed(0.0);
    for (std::size_t r = 0; r < neq; ++r) {
      EXPECT_EQ(f[r], f0[r]) << "twin value of row " << r + 1;
      for (std::int64_t i = 0; i < ld; ++i) {
        const double got = g_f[static_cast<std::size_t>(i) + r * static_cast<std::size_t>(ld)];
        if (i >= g_p) {
          EXPECT_EQ(got, kUnwritten) << "row " << r + 1 << ": element " << i + 1 << " beyond g_p_ written";
          continue;
        }
        const double want = fd.by_row[r][first + static_cast<std::size_t>(i)];
        const std::size_t v = first + static_cast<std::size_t>(i);
        const double rounding = v < x.size() ? entry_rounding(quotient_step, rel_step, f0[r], x[v]) : 0.0;
        const double tol = atol + rtol * std::max(std::fabs(got), std::fabs(want)) + rounding;
        if (std::fabs(got - want) <= tol ||
            (residuals && v < x.size() &&
             slope_agrees_beyond_the_step(residuals, x, neq, r, v, rel_step, got, atol + rounding, rtol)))
          continue;
        ADD_FAILURE() << "d row " << r + 1 << " / d variable " << v + 1 << ": twin " << got
                      << ", central difference " << want;
      }
    }
  }
}

void expect_twin_stops_above_100_directions(const TwinAt& twin, std::size_t nvar, std::size_t neq) {
  int stops = 0;
  host::set_stop_handler([&](std::string_view) { ++stops; });
  const std::int64_t g_p = 101, ld = 101;
  const std::vector<double> g_x(static_cast<std::size_t>(ld) * nvar, 1.0);
  std::vector<double> f(neq, kUnwritten), g_f(f.size() * static_cast<std::size_t>(ld), kUnwritten);
  EXPECT_EQ(twin(g_p, g_x.data(), ld, f.data(), g_f.data()), 0);
  EXPECT_EQ(stops, 1);
  for (double v : f) EXPECT_EQ(v, kUnwritten);
  for (double v : g_f) EXPECT_EQ(v, kUnwritten);
  // The test host's own handler again (the one above counts into this call's frame).
  host::set_stop_handler([](std::string_view code) { throw host::RunStopped(std::string(code)); });
}

}  // namespace qrorb::test
