// The example model's instance in the instance harness at its states, and the Jacobian checker on it:
// shared directions, a direction 0, several passes, and a checker that must catch a wrong
// pattern and a clashing direction. Where the residual has a kink (a fraction a property call
// takes by magnitude) the checkers take a derivative that follows either side of it, and no other.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "qrorb/host_differences.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/jacobian_checker.h"
#include "support/toy_instance.h"
#include "support/toy_model.h"
#include "support/twin_checks.h"

namespace {

using qrorb::test::JacobianModel;
using qrorb::test::JacobianPattern;
using Int = std::int64_t;

constexpr Int kVars = 6, kRows = 5, kScratch = 3;

std::vector<qrorb::test::HarnessConfig> toy_configs() {
  qrorb::test::HarnessConfig c;
  c.label = "toy";
  c.config = {"TOY", "TOY", "", {}};
  c.factory = &qrorb::test::make_toy;
  c.states = "framework/toy.states";
  return {c};
}

}  // namespace

QRORB_INSTANCE_HARNESS(Toy, toy_configs);

namespace {

JacobianModel toy_model() {
  static const std::shared_ptr<qrorb::kit::Instance> toy = [] {
    Int errors = 0;
    return std::shared_ptr<qrorb::kit::Instance>(qrorb::test::make_toy({"TOY", "TOY", "", {}}, errors));
  }();
  JacobianModel m;
  m.nvar = kVars;
  m.nrows = kRows;
  m.residual = [](const std::vector<double>& x, std::vector<double>& f, Int& e) {
    e += toy->residuals(x.data(), f.data());
  };
  m.jacobian = [](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                  const JacobianPattern& p, std::vector<double>& work, Int& e) {
    qrorb::kit::Pattern kp;
    kp.row_starts = p.row_starts, kp.columns = p.columns, kp.col_offset = p.col_offset;
    kp.dir_map = p.dir_map, kp.ndir = p.ndir;
    e += toy->jacobian(x.data(), f.data(), values.data(), kp, work.data(), static_cast<Int>(work.size()));
  };
  return m;
}

// Rows by model variable: 1 {1,2,6}, 2 {1,3}, 3 {4,5,6}, 4 {2,4}, 5 {}.
const std::vector<std::vector<Int>> kToyRows = {{1, 2, 6}, {1, 3}, {4, 5, 6}, {2, 4}, {}};
const std::vector<double> kPoint = {1.2, 0.8, 0.5, 2.0, 0.7, 1.9};

class ToyModel : public qrorb::test::HostFixture {};

TEST_F(ToyModel, SharedDirectionsAndADirectionZeroOverSeveralPasses) {
  // Variables 1 and 5, and 3 and 4, are structurally orthogonal and share a direction;
  // variable 6 has direction 0: its entries are left alone.
  const auto pattern = JacobianPattern::from_rows(kToyRows, {1, 2, 3, 3, 1, 0}, 3, 40);
  for (Int passes_room : {3, 2, 1}) {  // room for 1, 2 or 3 directions per pass
    qrorb::test::CheckOptions o;
    o.work_len = passes_room * (kVars + kRows + kScratch);
    EXPECT_TRUE(qrorb::test::jacobian_matches(toy_model(), pattern, kPoint, o)) << "room " << passes_room;
  }
  EXPECT_EQ(messages(), "");
}

// The checker itself must catch a wrong pattern, a clashing direction, a row RES never
// writes and an error counted at a perturbed point.
TEST_F(ToyModel, CheckerRejectsWhatIsWrong) {
  qrorb::test::CheckOptions o;
  o.other_active = kScratch;
  auto missing = kToyRows;
  missing[0] = {1, 6};  // row 1 depends on variable 2 too
  EXPECT_FALSE(qrorb::test::jacobian_matches(toy_model(), JacobianPattern::from_rows(missing, {1, 2, 3, 4, 5, 6}, 6),
                                             kPoint, o));
  // Variables 1 and 2 both appear in row 1: one direction for both sums their derivatives.
  EXPECT_FALSE(qrorb::test::jacobian_matches(toy_model(), JacobianPattern::from_rows(kToyRows, {1, 1, 2, 3, 4, 5}, 5),
                                             kPoint, o));
  const auto own = JacobianPattern::from_rows(kToyRows, {1, 2, 3, 4, 5, 6}, 6);
  auto silent = toy_model();
  silent.residual = [r = silent.residual](const std::vector<double>& x, std::vector<double>& f, Int& e) {
    std::vector<double> all(f.size());
    r(x, all, e);
    for (std::size_t i = 0; i + 1 < f.size(); ++i) f[i] = all[i];  // the last row is never written
  };
  EXPECT_FALSE(qrorb::test::jacobian_matches(silent, own, kPoint, o));
  // Variable 6 one step above 0: RES counts an error at the point below it.
  auto edge = kPoint;
  edge[5] = 1e-7;
  EXPECT_FALSE(qrorb::test::jacobian_matches(toy_model(), own, edge, o));
}

// One row, 3 |x1| + x1 x2, whose kink at x1 = 0 averages to a central difference of x2 there; its
// derivative along x1 given as `along_x1`, along x2 as x1.
JacobianModel kinked(double along_x1) {
  JacobianModel m;
  m.nvar = 2;
  m.nrows = 1;
  m.residual = [](const std::vector<double>& x, std::vector<double>& f, Int&) {
    f[0] = 3 * std::fabs(x[0]) + x[0] * x[1];
  };
  m.jacobian = [along_x1](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                          const JacobianPattern&, std::vector<double>&, Int&) {
    f[0] = 3 * std::fabs(x[0]) + x[0] * x[1];
    values = {along_x1, x[0]};
  };
  return m;
}

TEST_F(ToyModel, AtAKinkEitherSideIsTaken) {
  const auto pattern = JacobianPattern::dense(2, 1);
  const std::vector<double> zero = {0.0, 0.5}, above = {0.25, 0.5};
  EXPECT_TRUE(qrorb::test::jacobian_matches(kinked(3.5), pattern, zero));
  EXPECT_TRUE(qrorb::test::jacobian_matches(kinked(-2.5), pattern, zero)) << "the side below";
  EXPECT_FALSE(qrorb::test::jacobian_matches(kinked(4.0), pattern, zero)) << "neither side";
  EXPECT_TRUE(qrorb::test::jacobian_matches(kinked(3.5), pattern, above));
  EXPECT_FALSE(qrorb::test::jacobian_matches(kinked(4.0), pattern, above)) << "off the kink";

  // The twin check: the same derivatives along the two variables.
  const qrorb::host::ResidualFunction f = [](std::span<const double> x, std::span<double> r) {
    r[0] = 3 * std::fabs(x[0]) + x[0] * x[1];
    return Int{0};
  };
  auto twin = [&](double along_x1) {
    return [along_x1, &zero](Int g_p, const double* g_x, Int ld, double* r, double* g_r) {
      r[0] = 3 * std::fabs(zero[0]) + zero[0] * zero[1];
      for (Int d = 0; d < g_p; ++d) g_r[d] = along_x1 * g_x[d] + zero[0] * g_x[d + ld];
      return Int{0};
    };
  };
  std::vector<double> r0(1);
  f(zero, r0);
  const auto fd = qrorb::host::central_differences(f, zero, 1);
  qrorb::test::expect_twin_matches_differences(twin(3.5), 2, r0, 0, fd, 1e-8, 1e-6, 0.0, zero, f);
  qrorb::test::expect_twin_matches_differences(twin(-2.5), 2, r0, 0, fd, 1e-8, 1e-6, 0.0, zero, f);
  EXPECT_NONFATAL_FAILURE(qrorb::test::expect_twin_matches_differences(twin(4.0), 2, r0, 0, fd, 1e-8, 1e-6, 0.0,
                                                                       zero, f),
                          "d row 1 / d variable 1");
}

// A row of one variable whose twin claims the slope d at the row's value r0[0].
auto slope_twin(const std::vector<double>& r0, double d) {
  return [d, &r0](Int g_p, const double* g_x, Int, double* r, double* g_r) {
    r[0] = r0[0];
    for (Int k = 0; k < g_p; ++k) g_r[k] = d * g_x[k];
    return Int{0};
  };
}

// The same row as a model whose JAC claims the slope d.
JacobianModel slope_model(const qrorb::host::ResidualFunction& f, double d) {
  JacobianModel m;
  m.nvar = 1;
  m.nrows = 1;
  m.residual = [f](const std::vector<double>& x, std::vector<double>& r, std::int64_t& e) { e += f(x, r); };
  m.jacobian = [f, d](const std::vector<double>& x, std::vector<double>& r, std::vector<double>& values,
                      const JacobianPattern&, std::vector<double>&, std::int64_t& e) {
    e += f(x, r);
    values[0] = d;
  };
  return m;
}

// A row of large values (a pressure in Pa): its central differences over the step of 1e-6 carry
// the rounding of the residuals, some eps x 3e5 / 1e-6, more than the checks' relative tolerance
// of the slope 0.78. Both checks take that rounding as agreement, and still find a slope that is
// off by 1e-3.
TEST_F(ToyModel, LargeRowsAgreeToTheirDifferencesRounding) {
  const double slope = -0.7823504;
  const std::vector<double> at = {0.41153000000000051};
  const qrorb::host::ResidualFunction f = [slope](std::span<const double> x, std::span<double> r) {
    r[0] = 298168.7 + slope * x[0];
    return Int{0};
  };
  std::vector<double> r0(1);
  f(at, r0);
  const auto fd = qrorb::host::central_differences(f, at, 1);
  ASSERT_GT(std::fabs(fd.by_row[0][0] - slope), 1e-5 * std::fabs(slope)) << "the rounding this test is about";
  auto twin = [&r0](double d) { return slope_twin(r0, d); };
  qrorb::test::expect_twin_matches_differences(twin(slope), 1, r0, 0, fd, 1e-5, 1e-5, 0.0, at, f);
  EXPECT_NONFATAL_FAILURE(qrorb::test::expect_twin_matches_differences(twin(slope * 1.001), 1, r0, 0, fd, 1e-5,
                                                                       1e-5, 0.0, at, f),
                          "d row 1 / d variable 1");

  auto jac = [&f](double d) { return slope_model(f, d); };
  qrorb::test::CheckOptions o;
  o.rtol = o.atol = 1e-5;
  const auto pattern = JacobianPattern::dense(1, 1);
  EXPECT_TRUE(qrorb::test::jacobian_matches(jac(slope), pattern, at, o));
  EXPECT_FALSE(qrorb::test::jacobian_matches(jac(slope * 1.001), pattern, at, o));
}

// A kink on a row of large values (a pressure in Pa clipped at a bound): its one-sided
// differences carry the same rounding as the central ones, and both checks take it as agreement
// with the side the derivative follows, and still find a slope that follows neither side.
TEST_F(ToyModel, KinksOnLargeRowsAgreeToTheirDifferencesRounding) {
  const double slope = -0.7823504, at_kink = 0.41153000000000051;
  const std::vector<double> at = {at_kink};
  const qrorb::host::ResidualFunction f = [slope, at_kink](std::span<const double> x, std::span<double> r) {
    r[0] = 298168.7 + slope * std::max(x[0] - at_kink, 0.0);
    return Int{0};
  };
  std::vector<double> r0(1);
  f(at, r0);
  const auto fd = qrorb::host::central_differences(f, at, 1);
  auto twin = [&r0](double d) { return slope_twin(r0, d); };
  auto jac = [&f](double d) { return slope_model(f, d); };
  qrorb::test::CheckOptions o;
  o.rtol = o.atol = 1e-5;
  const auto pattern = JacobianPattern::dense(1, 1);
  for (const double side : {slope, 0.0}) {
    SCOPED_TRACE(side);
    qrorb::test::expect_twin_matches_differences(twin(side), 1, r0, 0, fd, 1e-5, 1e-5, 0.0, at, f);
    EXPECT_TRUE(qrorb::test::jacobian_matches(jac(side), pattern, at, o));
  }
  EXPECT_NONFATAL_FAILURE(qrorb::test::expect_twin_matches_differences(twin(slope * 1.5), 1, r0, 0, fd, 1e-5,
                                                                       1e-5, 0.0, at, f),
                          "d row 1 / d variable 1");
  EXPECT_FALSE(qrorb::test::jacobian_matches(jac(slope * 1.5), pattern, at, o));
}

// Rows the step of 1e-6 does not resolve. Rows whose terms are far larger than their values, as a
// flash block's fugacity coefficient of a trace in a water-rich liquid (near 4.6e9, the
// exponential of a logarithm summed from terms that cancel) or a sum whose large terms cancel:
// their rounding swamps the step, whose difference is many times the slope or 0. And a row of a
// trace nearer 0 than the step (6.7e-7), which the step moves across the kink its row has at 0 (a
// composition taken by magnitude). Both checks take the slope at the step that resolves the row,
// within the error the differences show there, and still find a slope 1 % off (2x for the small
// slope, which the absolute tolerance covers) there. And a small entry under terms near 1e5
// (2.5e-4 along a variable of 1): the narrowest step that moves the row moves it by one unit of
// its rounding and the next by two, whose quotients agree to the last digit at 2.33e-4; the steps
// below, where the row does not move, show that those two are rounding, and the checks still
// find a slope 1e-3 off.
TEST_F(ToyModel, RowsTheirRoundingSwampsAgreeAtAResolvedStep) {
  struct Case {
    const char* what;
    double x, slope, wrong;
    std::function<double(double)> row;
  };
  const double a = -4.27e-9, phi = 4.6e9, near_one = 0.99999999998577749, trace = 6.6732856821154873e-07;
  const std::vector<Case> cases = {
      {"a fugacity coefficient of a trace", near_one, phi * a * std::exp(a * near_one),
       phi * a * std::exp(a * near_one) * 1.01,
       [=](double x) {
         volatile double big = 64.0;  // the cancelling terms, kept from being folded away
         return phi * std::exp((big + a * x) - big) - phi;
       }},
      {"a small slope under large cancelling terms", near_one, 1.25e-6, 2.5e-6,
       [](double x) {
         volatile double big = 1e5;
         return (big + 1.25e-6 * x) - big - 2.49;
       }},
      {"a trace nearer 0 than the step", trace, std::log(trace) + 1.0, (std::log(trace) + 1.0) * 1.01,
       [](double x) { return x * std::log(std::fabs(x)); }},
      {"a small entry under large terms, its narrow steps still", 1.0, 2.5e-4, 2.5e-4 * 1.001,
       [](double x) {
         volatile double big = 1e5;
         return (big + 2.5e-4 * x) - big;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> at = {c.x};
    const qrorb::host::ResidualFunction f = [&c](std::span<const double> x, std::span<double> r) {
      r[0] = c.row(x[0]);
      return Int{0};
    };
    std::vector<double> r0(1);
    f(at, r0);
    const auto fd = qrorb::host::central_differences(f, at, 1);
    ASSERT_GT(std::fabs(fd.by_row[0][0] - c.slope), 1e-2 * std::fabs(c.slope)) << "the step this test is about";
    auto twin = [&r0](double d) { return slope_twin(r0, d); };
    qrorb::test::expect_twin_matches_differences(twin(c.slope), 1, r0, 0, fd, 1e-8, 1e-6, 0.0, at, f);
    EXPECT_NONFATAL_FAILURE(
        qrorb::test::expect_twin_matches_differences(twin(c.wrong), 1, r0, 0, fd, 1e-8, 1e-6, 0.0, at, f),
        "d row 1 / d variable 1");
    auto jac = [&f](double d) { return slope_model(f, d); };
    const auto pattern = JacobianPattern::dense(1, 1);
    EXPECT_TRUE(qrorb::test::jacobian_matches(jac(c.slope), pattern, at));
    EXPECT_FALSE(qrorb::test::jacobian_matches(jac(c.wrong), pattern, at));
  }
}

// Entries under terms from 1 to 1e12 (rows (B + s x) - B), the steps at which such a row does not
// move counted as quotients of 0: an entry off by more than the row resolves is still found. The
// row moves by units of B's rounding, so its slope resolves at best to one unit over the widest
// step (2 x 1.6e-2 of the variable); an entry off by 1e-4, 1e-3 or 1e-2 is refused wherever that
// is beyond 8 times the resolution, and the slope itself is taken wherever the row resolves to 5 %.
TEST_F(ToyModel, EntriesUnderLargeTermsAreFoundToWhatTheRowResolves) {
  const auto pattern = JacobianPattern::dense(1, 1);
  int resolved = 0;
  for (const double big : {1.0, 1e5, 1e8, 1e10, 1e12})
    for (const double slope : {3.0, 1e-2, 2.5e-4})
      for (const double x : {1.0, 0.37, 123.0}) {
        const qrorb::host::ResidualFunction f = [big, slope](std::span<const double> v, std::span<double> r) {
          volatile double b = big;  // kept from being folded away
          r[0] = (b + slope * v[0]) - b;
          return Int{0};
        };
        const double widest = qrorb::host::difference_step(x, 1e-6) * 16384.0;
        const double resolution = (std::nextafter(big, 2.0 * big) - big) / (2.0 * widest * slope);
        if (resolution > 0.05) continue;
        ++resolved;
        SCOPED_TRACE(::testing::Message() << "terms " << big << ", slope " << slope << " at " << x
                                          << ", resolved to " << resolution);
        const std::vector<double> at = {x};
        EXPECT_TRUE(qrorb::test::jacobian_matches(slope_model(f, slope), pattern, at));
        for (const double off : {1e-4, 1e-3, 1e-2})
          for (const double sign : {1.0, -1.0})
            if (off > 8.0 * resolution)
              EXPECT_FALSE(qrorb::test::jacobian_matches(slope_model(f, slope * (1.0 + sign * off)), pattern, at))
                  << "off by " << sign * off;
      }
  EXPECT_EQ(resolved, 38) << "the rows the table is about";
}

}  // namespace
