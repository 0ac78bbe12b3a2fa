// The flange's Jacobian: entries of the conversion rows against their factors, the linear
// FRACTION form of model type ORB, an invalid phase code stopping the pass, and the driver's
// work-space need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/common/config_reader.h"
#include "qrorb/host.hpp"
#include "qrorb/thermo.h"
#include "streams/flange_fixture.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

constexpr double kKmolsPerLbmolh = 0.45359237 / 3600.0;
constexpr double kPaPerPsia = 6894.757293168;
// The registry's factors agree with these to about 1e-5 relative.

// The dense Jacobian by its JAC with one direction per variable; entry (r, v) 1-based.
struct Dense {
  qr_int nvar = 0;
  std::vector<double> val;
  qr_int errors = 0;
  double at(qr_int r, qr_int v) const { return val[static_cast<std::size_t>((r - 1) * nvar + (v - 1))]; }
};
Dense dense(FlangeRun& run, const std::vector<double>& x, double fill = 0.0) {
  const JacobianPattern p = JacobianPattern::dense(run.nvar, run.neq);
  Dense d;
  d.nvar = run.nvar;
  d.val.assign(p.columns.size(), fill);
  std::vector<double> f(static_cast<std::size_t>(run.neq), 0.0);
  std::vector<double> work(static_cast<std::size_t>(run.nvar * (run.nvar + run.neq + run.other_active())), 0.0);
  run.jac(x.data(), f.data(), d.val.data(), p, work.data(), static_cast<qr_int>(work.size()), d.errors);
  return d;
}

class FlangeJacobian : public FlangeFixture {};

TEST_F(FlangeJacobian, FlowRowsOfModelTypeOrbCarryTheirFactor) {
  FlangeRun run({"", 1, 1});
  const auto x = run.state(0.2);
  const auto p = run.layout();
  const Dense d = dense(run, x);
  ASSERT_EQ(d.errors, 0);
  const double mole = x[static_cast<std::size_t>(p.o_mole - 1)];
  for (qr_int i = 1; i <= run.nc; ++i) {
    const double z = x[static_cast<std::size_t>(p.o_comp + i - 2)];
    EXPECT_DOUBLE_EQ(d.at(i, p.s_comp + i - 1), 1.0);
    EXPECT_NEAR(d.at(i, p.o_mole), -kKmolsPerLbmolh * z, 1e-5 * kKmolsPerLbmolh * z);
    EXPECT_NEAR(d.at(i, p.o_comp + i - 1), -kKmolsPerLbmolh * mole, 1e-5 * kKmolsPerLbmolh * mole);
    qr_int nonzeros = 0;
    for (qr_int v = 1; v <= run.nvar; ++v) nonzeros += d.at(i, v) != 0.0 ? 1 : 0;
    EXPECT_EQ(nonzeros, 3);
  }
  // No row reads O_MVOL.
  for (qr_int r = 1; r <= run.neq; ++r) EXPECT_EQ(d.at(r, p.o_mvol), 0.0);
}

TEST_F(FlangeJacobian, FractionFormOfModelTypeOrbIsLinear) {
  FlangeRun run({"", -1, 1});
  const auto p = run.layout();
  const Dense a = dense(run, run.state(0.1)), b = dense(run, run.state(0.6));
  ASSERT_EQ(a.errors + b.errors, 0);
  EXPECT_EQ(a.val, b.val);
  // Row 3: the pressure row.
  EXPECT_NEAR(a.at(3, p.s_pres), 1.0 / kPaPerPsia, 1e-5 / kPaPerPsia);
  EXPECT_EQ(a.at(3, p.o_pres), -1.0);
  EXPECT_EQ(a.at(3, p.dpres), 1.0);
}

// A host that hands JAC a phase code of no rows (the instance refuses one from its words).
TEST_F(FlangeJacobian, InvalidPhaseCountsOneErrorAndGathersNothing) {
  FlangeRun run({"", 2, 1});
  FlangeHostCall host(run, 3);
  const JacobianPattern p = JacobianPattern::dense(run.nvar, run.neq);
  std::vector<double> val(p.columns.size(), 7.0), f(static_cast<std::size_t>(run.neq), 0.0);
  std::vector<double> work(static_cast<std::size_t>(run.nvar * (run.nvar + run.neq + run.other_active())), 0.0);
  EXPECT_EQ(host.jac(run.state(0.1).data(), f.data(), val.data(), p, work.data(), static_cast<qr_int>(work.size())),
            1);
  for (double v : val) EXPECT_EQ(v, 7.0);
  EXPECT_NE(messages().find("Invalid phase detected in model FL1."), std::string::npos);
}

// One direction: the need NVAR + NEQ + 2 LTRES + 3 NC runs quietly in one pass; one word less is
// the ERROR box with that figure as Minimum, one error, and nothing written.
TEST_F(FlangeJacobian, WorkSpaceNeedOfOneDirection) {
  FlangeRun run({"", 2, 0, false, true, true});
  const auto x = run.state(0.1);
  const qr_int need = run.nvar + run.neq + 2 * KAV_THERMO_RES_WORDS + 3 * run.nc;
  JacobianPattern p = JacobianPattern::dense(run.nvar, run.neq);
  p.ndir = 1;
  std::fill(p.dir_map.begin(), p.dir_map.end(), 0);
  p.dir_map[static_cast<std::size_t>(run.layout().o_temp - 1)] = 1;
  for (qr_int lwork : {need, need - 1}) {
    SCOPED_TRACE(lwork);
    clear(kMessageUnit);
    std::vector<double> f(static_cast<std::size_t>(run.neq), 7.0), val(p.columns.size(), 7.0);
    std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
    qr_int errors = 0;
    run.jac(x.data(), f.data(), val.data(), p, work.data(), lwork, errors);
    if (lwork == need) {
      EXPECT_EQ(errors, 0);
      EXPECT_EQ(messages(), "");
      EXPECT_NE(val[static_cast<std::size_t>(run.layout().o_temp - 1)], 7.0);
    } else {
      EXPECT_EQ(errors, 1);
      EXPECT_NE(messages().find("            Minimum: " + streams::int_text(need, 10)), std::string::npos)
          << messages();
      for (double v : val) EXPECT_EQ(v, 7.0);
      for (double v : f) EXPECT_EQ(v, 7.0);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
