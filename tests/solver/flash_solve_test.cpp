// The natural gas of the initialisation-flash examples flashed at 230 K and 30 bar through the
// flash block's own equations: a model embedding the block (feed flow, T, P and composition
// fixed) solved by the host's Newton solver from the initialisation flash's start, with the
// Jacobian from the block's derivative twin and from its hand-coded routine. The solution is
// checked by the test itself: component and energy balances from the solved flows and a fresh
// property call, equal fugacities in both phases, and quadratic convergence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flash/flash_init_fixture.h"
#include "flash/flash_model.h"
#include "qrorb/host_solver.hpp"
#include "solver/convergence.h"

namespace qrorb::test {
namespace {

class FlashSolve : public FlashInitFixture {
 protected:
  // The model's variables at the initialisation flash's result for the feed at T, P.
  std::vector<double> start(const FlashModel& m, double t, double p) {
    FlashCase c;
    c.z = kGasFeed;
    c.t = t;
    c.p = p;
    const Block b = flashini(c);
    EXPECT_EQ(b.ierr, 0);
    const Layout& a = m.layout();
    std::vector<double> x(static_cast<std::size_t>(m.nvar()), 0.0);
    auto set = [&](qr_int pos, double v) { x[static_cast<std::size_t>(pos - 1)] = v; };
    auto set_n = [&](qr_int pos, const std::vector<double>& v) {
      for (std::size_t i = 0; i < v.size(); ++i) set(pos + static_cast<qr_int>(i), v[i]);
    };
    set(a.fm, c.feed_mole), set(a.ft, b.feed_temp), set(a.fp, b.feed_pres), set(a.fh, b.feed_enth);
    set(a.fv, b.feed_mvol), set_n(a.fz, c.z), set(a.vfrac, b.vfrac), set(a.vmole, b.vmole), set(a.vtemp, b.vtemp);
    set(a.vpres, b.vpres), set(a.venth, b.venth), set(a.vmvol, b.vmvol), set_n(a.vcomp, b.vcomp);
    set(a.vsum, b.vsum), set_n(a.vfugc, b.vfugc), set(a.lmole, b.lmole), set(a.ltemp, b.ltemp);
    set(a.lpres, b.lpres), set(a.lenth, b.lenth), set(a.lmvol, b.lmvol), set_n(a.lcomp, b.lcomp);
    set(a.lsum, b.lsum), set_n(a.lfugc, b.lfugc);
    return x;
  }

  // The model as the solver sees it: feed flow, T, P and composition fixed; flows and
  // compositions bounded.
  host::NewtonSystem system(const FlashModel& m, bool hand_coded) {
    const Layout& a = m.layout();
    pattern_ = m.pattern(true);
    host::NewtonSystem s;
    s.nvar = m.nvar();
    s.nrows = m.nrows();
    for (std::size_t r = 0; r + 1 < pattern_.row_starts.size(); ++r)
      for (qr_int k = pattern_.row_starts[r]; k < pattern_.row_starts[r + 1]; ++k) {
        s.pattern_rows.push_back(static_cast<qr_int>(r + 1));
        s.pattern_cols.push_back(pattern_.columns[static_cast<std::size_t>(k - 1)] - pattern_.col_offset);
      }
    s.residuals = [&m](std::span<const double> x, std::span<double> f) {
      qr_int e = 0;
      m.residual(x.data(), f.data(), e);
      return e;
    };
    const JacobianModel jm = hand_coded ? m.by_hand() : m.by_twin();
    const std::int64_t work = (m.nvar() + m.nrows()) * pattern_.ndir;
    s.jacobian = [this, jm, work](std::span<const double> x, std::span<double> f, std::span<double> values) {
      std::vector<double> xv(x.begin(), x.end()), fv(f.size()), vals(values.size()),
          w(static_cast<std::size_t>(work));
      std::int64_t e = 0;
      jm.jacobian(xv, fv, vals, pattern_, w, e);
      std::copy(fv.begin(), fv.end(), f.begin());
      std::copy(vals.begin(), vals.end(), values.begin());
      return e;
    };
    s.fixed.assign(static_cast<std::size_t>(m.nvar()), false);
    s.lower.assign(s.fixed.size(), -HUGE_VAL);
    s.upper.assign(s.fixed.size(), HUGE_VAL);
    for (qr_int v : {a.fm, a.ft, a.fp}) s.fixed[static_cast<std::size_t>(v - 1)] = true;
    for (qr_int i = 0; i < nc(); ++i) {
      s.fixed[static_cast<std::size_t>(a.fz + i - 1)] = true;
      for (qr_int v : {a.vcomp + i, a.lcomp + i}) {
        s.lower[static_cast<std::size_t>(v - 1)] = 0.0;
        s.upper[static_cast<std::size_t>(v - 1)] = 1.0;
      }
    }
    for (qr_int v : {a.vmole, a.lmole}) s.lower[static_cast<std::size_t>(v - 1)] = 0.0;
    return s;
  }

  JacobianPattern pattern_;
};

TEST_F(FlashSolve, NaturalGasAtGivenTemperatureAndPressure) {
  components(kGas);
  const double t = 230.0, p = 30.0;
  struct Case {
    const char* what;
    double start_t;  // the initialisation flash's temperature
    bool hand_coded;
  };
  const Case cases[] = {
      {"twin Jacobian, start at the state", 230.0, false},
      {"hand-coded Jacobian, start at the state", 230.0, true},
      {"twin Jacobian, start 5 K colder", 225.0, false},
      {"hand-coded Jacobian, start 5 K warmer", 235.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FlashModel m({}, ids_, opt_);
    const Layout& a = m.layout();
    std::vector<double> x = start(m, c.start_t, p);
    x[static_cast<std::size_t>(a.ft - 1)] = t;
    x[static_cast<std::size_t>(a.fp - 1)] = p;
    const host::NewtonSystem s = system(m, c.hand_coded);
    host::NewtonOptions o;
    o.tolerance = 1e-12;
    const auto r = host::solve_newton(s, x, o);
    ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    EXPECT_TRUE(solver::converges_quadratically(r.norms)) << ::testing::PrintToString(r.norms);

    auto at = [&](qr_int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
    const std::size_t n = ids_.size();
    std::vector<double> xl(n), yv(n);
    for (std::size_t i = 0; i < n; ++i) {
      xl[i] = at(a.lcomp + static_cast<qr_int>(i));
      yv[i] = at(a.vcomp + static_cast<qr_int>(i));
    }
    const double feed = at(a.fm), vap = at(a.vmole), liq = at(a.lmole);
    // Both phases at the feed's T and P.
    for (qr_int pos : {a.vtemp, a.ltemp}) EXPECT_NEAR(at(pos), t, 1e-8 * t);
    for (qr_int pos : {a.vpres, a.lpres}) EXPECT_NEAR(at(pos), p, 1e-8 * p);
    // Component balances.
    for (std::size_t i = 0; i < n; ++i)
      EXPECT_NEAR(vap * yv[i] + liq * xl[i], feed * kGasFeed[i], 1e-8 * feed * kGasFeed[i]) << "component " << i + 1;
    // Energy balance and equilibrium from a property call of the test's own.
    Results pr = thermo(opt_, 0, ids_, xl, yv, t, p);
    ASSERT_EQ(pr.ierr, 0);
    const double h_in = feed * at(a.fh), h_out = vap * pr.res2[2] + liq * pr.res1[2];
    EXPECT_NEAR(h_out, h_in, 1e-8 * std::abs(h_in));
    for (std::size_t i = 0; i < n; ++i)
      EXPECT_NEAR(xl[i] * pr.phi1[i], yv[i] * pr.phi2[i], 1e-8 * yv[i] * pr.phi2[i]) << "component " << i + 1;
    // The same gas as the example flash reports: about 68.7 % vapour.
    EXPECT_NEAR(vap / feed, 0.687066, 1e-5);
  }
}

}  // namespace
}  // namespace qrorb::test
