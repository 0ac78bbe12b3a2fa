// The reference benzene/toluene column solved by the host's Newton solver from linear profiles,
// with the variables its default specification string marks fixed plus the distillate and the
// reflux held, all at the values of the column laid out bottom up by the tests' own tray-by-tray
// routine. The
// solution is checked by the test itself: whole-column component and energy balances from the
// solved variables and fresh property calls, equal fugacities on every tray, every composition
// against the independent column, and quadratic convergence (which a wrong Jacobian entry spoils).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "column/colres_call.h"
#include "column/reference_column.h"
#include "column/run_column.h"
#include "qrorb/host_solver.hpp"
#include "solver/convergence.h"

namespace qrorb::test {
namespace {

constexpr qr_int kStride = 19;  // a tray's block for two components

class ColumnSolve : public ReferenceColumn {
 protected:
  void SetUp() override {
    ReferenceColumn::SetUp();
    if (HasFatalFailure()) return;
    reference_shape(run.c);
    run.build(ids, opt);
    run.s_factor = 1.0;
    jp = run.coloured(ncolours);
  }

  qr_int tray(qr_int k) const { return t0 + (k - 1) * kStride; }

  // "N" of the default specification string (the top vapour and bottom liquid flows among them),
  // then the distillate's and the reflux's molar flows. The side draw follows from the column's
  // balance: holding it too would hold the whole column's material balance twice.
  std::vector<bool> fixed() {
    const std::string s = run.spec_string();
    std::vector<bool> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = s[i] == 'N';
    out[static_cast<std::size_t>(at.ld1)] = out[static_cast<std::size_t>(at.reflux - 1)] = true;
    return out;
  }

  // The start: the fixed variables and the feed's flash at the reference's values, every tray from
  // linear profiles between two plain end states, the reflux and draws at their trays' states,
  // duties at 0, and the property variables refreshed by the column's property pass.
  std::vector<double> start() {
    std::vector<double> s = x;
    auto S = [&](qr_int k) -> double& { return s[static_cast<std::size_t>(k - 1)]; };
    const double v1 = X(tray(1) + 1), l8 = X(tray(8) + 10);
    for (qr_int k = 1; k <= 8; ++k) {
      const double w = static_cast<double>(k - 1) / 7.0, xb = 0.85 + w * (0.2 - 0.85);
      const double t = 190.0 + w * 45.0, p = X(at.p0) + w * (X(at.p0 + 1) - X(at.p0));
      const qr_int q = tray(k);
      const double v = k == 1 ? v1 : 60.0 + w * 80.0, l = k == 8 ? l8 : 110.0 - w * 65.0;
      S(q) = v / (v + l);
      S(q + 1) = v, S(q + 2) = t, S(q + 3) = p, S(q + 5) = xb, S(q + 6) = 1 - xb, S(q + 7) = 1;
      S(q + 10) = l, S(q + 11) = t, S(q + 12) = p, S(q + 14) = xb, S(q + 15) = 1 - xb, S(q + 16) = 1;
    }
    auto stream = [&](qr_int m, qr_int k, double flow) {
      S(m) = flow, S(m + 1) = S(tray(k) + 11), S(m + 2) = S(tray(k) + 12);
      S(m + 5) = S(tray(k) + 14), S(m + 6) = S(tray(k) + 15);
    };
    stream(at.reflux, 1, X(at.reflux));
    stream(at.ld1 + 1, 1, X(at.ld1 + 1));
    stream(at.ld6 + 1, 6, X(at.ld6 + 1));
    S(at.reflux + 1) -= X(at.reflux + 2 + 5);  // the reflux is subcooled
    S(at.ld1 + 2) = S(at.reflux + 1);
    S(at.reflux + 8) = S(at.reflux + 9) = 1.0;  // the two reflux ratios
    S(at.qc) = S(at.qh) = 0.0;
    EXPECT_EQ(colfug(run.c, ids, opt, s), 0);
    return s;
  }

  // The column as the solver sees it: residuals and the derivative passes on the coloured map.
  host::NewtonSystem system(std::ptrdiff_t wrong_entry = -1) {
    host::NewtonSystem s;
    s.nvar = sizes.nvar;
    s.nrows = sizes.neq;
    for (std::size_t r = 0; r + 1 < jp.row_starts.size(); ++r)
      for (std::int64_t k = jp.row_starts[r]; k < jp.row_starts[r + 1]; ++k) {
        s.pattern_rows.push_back(static_cast<std::int64_t>(r + 1));
        s.pattern_cols.push_back(jp.columns[static_cast<std::size_t>(k - 1)]);
      }
    s.residuals = [this](std::span<const double> xv, std::span<double> f) {
      qr_int e = 0;
      run.residuals(xv.data(), f.data(), e);
      return e;
    };
    s.jacobian = [this, wrong_entry](std::span<const double> xv, std::span<double> f, std::span<double> values) {
      std::vector<double> w(static_cast<std::size_t>(run.need(jp.ndir)));
      qr_int e = 0;
      run.jacobian(xv.data(), f.data(), values.data(), jp, w.data(), static_cast<qr_int>(w.size()), e);
      if (wrong_entry >= 0) values[static_cast<std::size_t>(wrong_entry)] *= 1.05;
      return e;
    };
    s.fixed = fixed();
    s.lower.assign(static_cast<std::size_t>(s.nvar), -HUGE_VAL);
    s.upper.assign(static_cast<std::size_t>(s.nvar), HUGE_VAL);
    for (qr_int k = 1; k <= 8; ++k)
      for (qr_int m : {tray(k) + 1, tray(k) + 10}) s.lower[static_cast<std::size_t>(m - 1)] = 0.0;
    return s;
  }

  RunColumn run;
  JacobianPattern jp;
  qr_int ncolours = 0;
};

TEST_F(ColumnSolve, DefaultSpecificationLeavesTwoDegreesOfFreedomDistillateAndRefluxClose) {
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<bool> f = fixed();
  const auto held = std::count(f.begin(), f.end(), true);
  EXPECT_EQ(sizes.nvar - held, sizes.neq);
  // The top vapour, the bottom liquid, the feed and the pressure profile are among them.
  for (qr_int pos : {tray(1) + 1, tray(8) + 10, at.feed, at.feed + 3, at.p0, at.p0 + 2})
    EXPECT_TRUE(f[static_cast<std::size_t>(pos - 1)]) << pos;
  for (qr_int pos : {at.qc, at.qh, at.ld6 + 1, tray(4) + 2})
    EXPECT_FALSE(f[static_cast<std::size_t>(pos - 1)]) << pos;
}

TEST_F(ColumnSolve, FromLinearProfilesToTheIndependentColumn) {
  ASSERT_FALSE(HasFatalFailure());
  const host::NewtonSystem s = system();
  std::vector<double> sol = start();
  host::NewtonOptions o;
  o.tolerance = 1e-12;
  const host::NewtonResult r = host::solve_newton(s, sol, o);
  ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
  EXPECT_GT(r.iterations, 2);
  EXPECT_TRUE(solver::converges_quadratically(r.norms)) << ::testing::PrintToString(r.norms);
  auto S = [&](qr_int k) { return sol[static_cast<std::size_t>(k - 1)]; };

  // Every composition, flow and temperature against the column laid out bottom up.
  for (qr_int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("tray " + std::to_string(k));
    const qr_int q = tray(k);
    for (qr_int pos : {q + 5, q + 6, q + 14, q + 15}) EXPECT_NEAR(S(pos), X(pos), 1e-6);
    for (qr_int pos : {q + 1, q + 2, q + 10}) EXPECT_NEAR(S(pos), X(pos), 1e-6 * std::abs(X(pos)));
  }
  for (qr_int i = 0; i < 2; ++i) {
    EXPECT_NEAR(S(at.ld1 + 6 + i), X(at.ld1 + 6 + i), 1e-6) << "distillate, component " << i + 1;
    EXPECT_NEAR(S(tray(8) + 14 + i), X(tray(8) + 14 + i), 1e-6) << "bottoms, component " << i + 1;
  }

  // Whole-column balances from the solved variables: the feed and the reboiler's duty in, the
  // condenser's out; the top
  // vapour, the distillate, the side draw and the bottoms out; enthalpies by fresh calls.
  const std::vector<double> z = {S(at.feed + 5), S(at.feed + 6)};
  auto comp = [&](qr_int first) { return std::vector<double>{S(first), S(first + 1)}; };
  const double feed = S(at.feed), v1 = S(tray(1) + 1), d = S(at.ld1 + 1), side = S(at.ld6 + 1), b = S(tray(8) + 10);
  const std::vector<double> y1 = comp(tray(1) + 5), xd = comp(at.ld1 + 6), x6 = comp(at.ld6 + 6),
                            xb = comp(tray(8) + 14);
  for (std::size_t i = 0; i < 2; ++i) {
    const double in = feed * z[i], out = v1 * y1[i] + d * xd[i] + side * x6[i] + b * xb[i];
    EXPECT_NEAR(out, in, 1e-8 * in) << "component " << i + 1;
  }
  std::vector<qr_int> o2 = opt;
  const double hv1 = two_phase(o2.data(), ids, comp(tray(1) + 14), y1, S(tray(1) + 2), S(tray(1) + 3)).hv;
  const double hd = enthalpy(o2.data(), ids, xd, S(at.ld1 + 2), S(at.ld1 + 3), -1);
  const double h6 = enthalpy(o2.data(), ids, x6, S(at.ld6 + 2), S(at.ld6 + 3), -1);
  const double hb = two_phase(o2.data(), ids, xb, comp(tray(8) + 5), S(tray(8) + 11), S(tray(8) + 12)).hl;
  const double in = feed * S(at.feed + 3) - S(at.qc) + S(at.qh);  // the condenser's duty is heat removed
  const double out = v1 * hv1 + d * hd + side * h6 + b * hb;
  const double scale = std::abs(feed * S(at.feed + 3)) + std::abs(S(at.qc)) + std::abs(S(at.qh));
  EXPECT_NEAR(out, in, 1e-8 * scale);

  // Every tray at equilibrium: the fugacity of each component equal in both phases.
  for (qr_int k = 1; k <= 8; ++k) {
    const qr_int q = tray(k);
    const std::vector<double> xl = comp(q + 14), yv = comp(q + 5);
    EXPECT_NEAR(S(q + 11), S(q + 2), 1e-9 * S(q + 2)) << "tray " << k;
    const TwoPhase pr = two_phase(o2.data(), ids, xl, yv, S(q + 2), S(q + 3));
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_NEAR(xl[i] * pr.phil[i], yv[i] * pr.phiv[i], 1e-8 * yv[i] * pr.phiv[i])
          << "tray " << k << ", component " << i + 1;
  }
}

// A derivative 5 % off in one entry: the solve no longer converges quadratically (or not at all),
// so the test of the convergence rate sees a wrong Jacobian.
TEST_F(ColumnSolve, AWrongJacobianEntryLosesQuadraticConvergence) {
  ASSERT_FALSE(HasFatalFailure());
  const host::NewtonSystem exact = system();
  // The largest entry in a free variable of a row near the middle of the column.
  struct Case {
    const char* what;
    qr_int rows_past_middle;
  };
  const Case cases[] = {{"the middle row", 0}, {"sixteen rows below it", kStride - 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> sol = x;
    const std::int64_t row = sizes.neq / 2 + c.rows_past_middle;
    std::ptrdiff_t entry = -1;
    std::vector<double> f(static_cast<std::size_t>(sizes.neq)), values(exact.pattern_rows.size());
    exact.jacobian(sol, f, values);
    double largest = 0.0;
    for (std::size_t k = 0; k < values.size(); ++k)
      if (exact.pattern_rows[k] == row && !exact.fixed[static_cast<std::size_t>(exact.pattern_cols[k] - 1)] &&
          std::abs(values[k]) > largest)
        largest = std::abs(values[k]), entry = static_cast<std::ptrdiff_t>(k);
    ASSERT_GE(entry, 0);
    const host::NewtonSystem wrong = system(entry);
    sol = start();
    host::NewtonOptions o;
    o.tolerance = 1e-12;
    o.max_iterations = 200;
    const host::NewtonResult r = host::solve_newton(wrong, sol, o);
    EXPECT_FALSE(r.outcome == host::NewtonOutcome::converged && solver::converges_quadratically(r.norms))
        << ::testing::PrintToString(r.norms);
  }
}

}  // namespace
}  // namespace qrorb::test
