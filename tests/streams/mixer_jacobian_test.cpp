// The mixer's twin's own derivative rules at the smooth minimum's tie and under the tiny-flow
// floor; the driver's work-space boxes, its stop after a counted error and one pass against
// several. (Its Jacobian against differences, branch by branch, is the instance harness's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "flashent/imix.h"
#include "models/common/config_reader.h"
#include "qrorb/host.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/option_words.h"
#include "streams/mixer_fixture.h"

namespace qrorb::test {
namespace {

JacobianPattern one_each(const std::vector<std::vector<qr_int>>& rows, qr_int nvar) {
  return JacobianPattern::one_each(rows, nvar);
}

double twin_derivative(MixerRun& run, const std::vector<double>& x, qr_int row, qr_int var) {
  std::vector<double> gx(static_cast<std::size_t>(run.nvar), 0.0), f(static_cast<std::size_t>(run.neq), 0.0);
  std::vector<double> gf(f.size(), 0.0);
  gx[static_cast<std::size_t>(var - 1)] = 1.0;
  run.twin(1, 1, x, gx, f, gf);
  return gf[static_cast<std::size_t>(row - 1)];
}

// Two equal inlet pressures with smoothing 0: the minimum's derivative is their mean.
TEST_F(MixerFixture, SmoothMinimumTieTakesTheMean) {
  MixerConfig c;
  c.nin = 2, c.extended = true, c.eps = 0.0, c.same_lists = true;
  MixerRun run(c);
  auto x = run.state(0.0);
  x[2] = x[11] = 55.0;                  // inlet pressures (positions 3 and 12)
  const qr_int pmin_row = run.neq - 1;  // X(PMIN) - Pm, before the outlet-pressure row
  EXPECT_DOUBLE_EQ(twin_derivative(run, x, pmin_row, 3), -0.5);
  EXPECT_DOUBLE_EQ(twin_derivative(run, x, pmin_row, 12), -0.5);
  x[11] = 56.0;  // apart: the lower pressure alone
  EXPECT_DOUBLE_EQ(twin_derivative(run, x, pmin_row, 3), -1.0);
  EXPECT_DOUBLE_EQ(twin_derivative(run, x, pmin_row, 12), 0.0);
}

// The extended path's PMIN row takes the inlets' smoothed minimum as the inlet-mixing block does,
// left to right ((P1 min P2) min P3, not symmetric): at PMIN set to the block's minimum it vanishes
// exactly, whatever order the pressures come in, and that minimum is the smoothed formula's. A
// smoothing of 4 psi keeps the orders' minima apart.
TEST_F(MixerFixture, PressureMinimumIsTheMixingBlocksLeftToRight) {
  MixerConfig c;
  c.nin = 3, c.extended = true, c.eps = 4.0, c.same_lists = true;
  MixerRun run(c);
  const std::vector<std::string> labels = run.m->labels();
  auto position = [&](const std::string& label) {
    const auto at = std::find(labels.begin(), labels.end(), label);
    EXPECT_NE(at, labels.end()) << label;
    return static_cast<std::size_t>(at - labels.begin());
  };
  const std::size_t pmin = position("PMIN");
  const std::size_t in[3] = {position("IN1.P"), position("IN2.P"), position("IN3.P")};
  auto smoothed = [&](double a, double b) { return (a + b - std::sqrt((a - b) * (a - b) + c.eps * c.eps)) / 2.0; };
  const double orders[][3] = {{50.0, 48.0, 49.0}, {49.0, 48.0, 50.0}, {48.0, 50.0, 49.0}, {50.0, 50.0, 50.0}};
  std::vector<double> minima;
  for (const auto& p : orders) {
    SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1] << ", " << p[2]);
    auto x = run.state(0.0);
    for (int k = 0; k < 3; ++k) x[in[k]] = p[k];
    const double pm = flashent::inlets_pressure_minimum<double>(3, [&](qr_int k) { return p[k - 1]; }, c.eps);
    EXPECT_NEAR(pm, smoothed(smoothed(p[0], p[1]), p[2]), 1e-12);
    x[pmin] = pm;
    std::vector<double> f(static_cast<std::size_t>(run.neq), 0.0);
    ASSERT_EQ(run.res(x, f), 0);
    EXPECT_EQ(f[static_cast<std::size_t>(run.neq - 2)], 0.0);  // X(PMIN) - Pm, before the outlet-pressure row
    minima.push_back(pm);
  }
  EXPECT_GT(std::fabs(minima[0] - minima[1]), 1e-3);  // the same pressures in another order
}

// Inlet flows that sum below 1e-13 switch the component and energy rows to fixed weights: the
// component rows' derivatives are 1e-13 along the outlet fraction and -1e-13/NIN along each
// matching inlet fraction, with no flow derivative; a sum of exactly 1e-13 keeps the flows.
TEST_F(MixerFixture, TinyFlowFloor) {
  MixerConfig c;
  c.same_lists = true;
  MixerRun run(c);
  auto x = run.state(0.0);
  run.place();
  const qr_int* w = MIXER_IDX;
  const qr_int comp_row = 5;  // mass, molar flow, enthalpy, volume, then the first component
  const qr_int energy_row = 8;
  struct Case {
    double f1, f2;
    bool tiny;
  };
  for (const Case& k : {Case{0.0, 0.0, true}, Case{0.25, -0.25, true}, Case{5e-14, 5e-14, false}}) {
    SCOPED_TRACE(testing::Message() << k.f1 << " + " << k.f2);
    x[0] = k.f1, x[9] = k.f2;
    const double dz = twin_derivative(run, x, comp_row, w[MIXER_IDX_OUT_COMP]);
    const double dxin = twin_derivative(run, x, comp_row, 6);
    const double dflow = twin_derivative(run, x, comp_row, 1);
    const double dfo = twin_derivative(run, x, energy_row, w[MIXER_IDX_OUT_MOLE]);
    if (k.tiny) {
      EXPECT_EQ(dz, 1e-13);
      EXPECT_EQ(dxin, -0.5e-13);
      EXPECT_EQ(dflow, 0.0);
      EXPECT_EQ(dfo, 0.0);
    } else {
      EXPECT_EQ(dz, x[static_cast<std::size_t>(w[MIXER_IDX_OUT_MOLE] - 1)]);
      EXPECT_EQ(dflow, -x[5]);
      EXPECT_NE(dfo, 0.0);
    }
  }
}

// The driver's work space: the need of the fewest passes runs quietly; one word less takes more
// passes, with the INFORMATION box only at trace level 1 or more and "ITER" = 1; below the need
// of one direction, the ERROR box, one error, and VAL and F untouched.
TEST_F(MixerFixture, DriverWorkSpaceBoxes) {
  MixerConfig c;
  MixerRun run(c);
  const auto x = run.state(0.0);
  const auto rows = run.structure({x});
  const JacobianPattern p = one_each(rows, run.nvar);
  const qr_int per_dir = run.nvar + run.neq + run.other_active();
  const qr_int need = run.nvar * per_dir;
  struct Case {
    qr_int lwork, trace, iter;
    const char* banner;  // nullptr: no box
    qr_int errors;
  };
  const Case cases[] = {{need, 1, 1, nullptr, 0},          {need - 1, 0, 1, nullptr, 0},
                        {need - 1, 1, 0, nullptr, 0},      {need - 1, 1, 1, "INFORMATION", 0},
                        {per_dir, 1, 1, "INFORMATION", 0}, {per_dir - 1, 0, 0, "ERROR", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "LWORK " << k.lwork << ", trace " << k.trace << ", ITER " << k.iter);
    MixerConfig traced = c;
    traced.trace = k.trace;
    MixerRun at_trace(traced);
    qrorb::host::set_int("ITER", k.iter);
    clear(kMessageUnit);
    std::vector<double> f(static_cast<std::size_t>(run.neq), 7.0), val(p.columns.size(), 7.0);
    std::vector<double> work(static_cast<std::size_t>(k.lwork), 0.0);
    qr_int errors = 0;
    at_trace.jac(x, f, val, p, work, errors);
    EXPECT_EQ(errors, k.errors);
    const std::string m = messages();
    if (k.banner == nullptr) {
      EXPECT_EQ(m, "");
    } else {
      EXPECT_NE(m.find(k.banner), std::string::npos) << m;
    }
    if (k.errors > 0) {
      EXPECT_NE(m.find("            Minimum: " + streams::int_text(per_dir, 10)), std::string::npos) << m;
      for (double v : val) EXPECT_EQ(v, 7.0);
      for (double v : f) EXPECT_EQ(v, 7.0);
    }
  }
}

// A pass whose twin counts an error stops the Jacobian: nothing more is copied.
TEST_F(MixerFixture, JacobianStopsAfterACountedError) {
  MixerConfig c;
  MixerRun run(c);
  const auto x = run.state(0.0);
  const auto rows = run.structure({x});
  const JacobianPattern p = one_each(rows, run.nvar);
  run.topt(THERMO_OPT_TEMP_UNIT) = 9999;
  std::vector<double> f(static_cast<std::size_t>(run.neq), 0.0), val(p.columns.size(), kUntouched);
  std::vector<double> work(static_cast<std::size_t>(run.nvar * (run.nvar + run.neq + run.other_active())), 0.0);
  qr_int errors = 0;
  run.jac(x, f, val, p, work, errors);
  EXPECT_GT(errors, 0);
  for (double v : val) EXPECT_EQ(v, kUntouched);
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// One pass of every direction and one direction per pass give the same values bit for bit; the
// twin's residuals are those of RES bit for bit.
TEST_F(MixerFixture, OnePassAndSeveralAgreeExactly) {
  MixerConfig c;
  c.phase = 0, c.nin = 3, c.extended = true;
  MixerRun run(c);
  const auto x = run.state(0.0);
  const JacobianPattern p = one_each(run.structure({x}), run.nvar);
  const qr_int per_dir = run.nvar + run.neq + run.other_active();
  std::vector<double> f1(static_cast<std::size_t>(run.neq)), f2 = f1, v1(p.columns.size(), 0.0), v2 = v1;
  std::vector<double> w1(static_cast<std::size_t>(100 * per_dir)), w2(static_cast<std::size_t>(per_dir));
  qr_int e1 = 0, e2 = 0;
  run.jac(x, f1, v1, p, w1, e1);
  run.jac(x, f2, v2, p, w2, e2);
  EXPECT_EQ(e1, 0);
  EXPECT_EQ(e2, 0);
  EXPECT_EQ(v1, v2);
  std::vector<double> f(static_cast<std::size_t>(run.neq));
  run.res(x, f);
  EXPECT_EQ(f, f1);
}

}  // namespace
}  // namespace qrorb::test
