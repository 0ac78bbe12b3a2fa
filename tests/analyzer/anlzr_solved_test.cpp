// The naphtha of the example case solved through the host's Newton method, checked from its
// solved variables against values worked out here from the databank: the mass flow F times the
// mixture's molecular weight, the weight percents with their sum and ratio, the specific gravity
// by volume-additive mixing of the components' gravities, and the API gravity from it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/components.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

const std::vector<std::string> kNaphtha = {"NPENTANE", "NHEXANE", "NHEPTANE", "NOCTANE", "NNONANE", "NDECANE"};
const std::vector<double> kX = {0.1, 0.2, 0.3, 0.2, 0.1, 0.1};

class AnalyzerSolved : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host(kNaphtha);
  }
};

TEST_F(AnalyzerSolved, NaphthaFlowsPercentsAndGravitiesFromTheDatabank) {
  kit::Int errors = 0;
  kit::Flowsheet sheet;
  kit::Member& m = sheet.add(
      kit::make({"ANLZR", "NAPHTHA", std::string(QRORB_SOURCE_DIR) + "/tools/examples/analyzer", {}}, errors));
  ASSERT_EQ(errors, 0);
  auto stacked = sheet.stack({&m});
  std::vector<double> x = stacked.x;
  std::map<std::string, std::size_t> at;
  for (std::size_t v = 0; v < m.labels.size(); ++v) at[m.labels[v]] = v;
  const std::map<std::string, double> given = {{"IN1.FLOW", 100.0},       {"IN1.T", 100.0},        {"IN1.P", 50.0},
                                               {"COMP1.TOT", 100.0},      {"XSUM", 1.0},           {"MASSF", 10000.0},
                                               {"VOLF", 200.0},           {"MW", 100.0},           {"AN.V", 2.0},
                                               {"DENS(S)", 40.0},         {"SG(S)", 0.7},          {"API(S)", 70.0},
                                               {"COMP1(NPENTANE)", 15.0}, {"COMP1(NHEXANE)", 15.0}};
  for (const auto& [label, value] : given) x[at.at(label)] = value;
  for (std::size_t i = 0; i < kNaphtha.size(); ++i) x[at.at("IN1.X(" + kNaphtha[i] + ")")] = kX[i];
  for (std::size_t v = 0; v < m.labels.size(); ++v) {
    const std::string& l = m.labels[v];
    stacked.system.fixed[v] = l.rfind("IN1.", 0) == 0 || l == "COMP1.TOT" || l == "DELT" || l == "DELP";
  }
  const host::NewtonResult r = host::solve_newton(stacked.system, x);
  ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;

  const qr_int n = static_cast<qr_int>(kNaphtha.size());
  std::vector<qr_int> ids(kNaphtha.size());
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<qr_int>(i + 1);
  std::vector<double> mw(kNaphtha.size()), sg(kNaphtha.size());
  qr_int err = 0;
  KAV_COMPMW(&n, ids.data(), mw.data(), &err);
  KAV_COMPSPGR(&n, ids.data(), sg.data(), &err);
  ASSERT_EQ(err, 0);
  double mass = 0.0, volume = 0.0;
  for (std::size_t i = 0; i < kX.size(); ++i) mass += kX[i] * mw[i], volume += kX[i] * mw[i] / sg[i];
  auto solved = [&](const std::string& label) { return x[at.at(label)]; };
  EXPECT_NEAR(solved("MW"), mass, 1e-9 * mass);
  EXPECT_NEAR(solved("MASSF"), 100.0 * mass / 1000.0, 1e-9 * mass);  // M lb/h
  std::vector<double> wt(kX.size());
  for (std::size_t i = 0; i < kX.size(); ++i) {
    wt[i] = 100.0 * kX[i] * mw[i] / mass;
    EXPECT_NEAR(solved("COMP1(" + kNaphtha[i] + ")"), wt[i], 1e-9) << kNaphtha[i];
  }
  EXPECT_NEAR(solved("SUM(1)"), wt[0] + wt[1], 1e-9);
  EXPECT_NEAR(solved("RATIO(1)"), wt[0] / wt[1], 1e-9);
  const double gravity = mass / volume;
  EXPECT_NEAR(solved("SG(S)"), gravity, 1e-9);
  EXPECT_NEAR(solved("API(S)"), 141.5 / gravity - 131.5, 1e-7);
}

}  // namespace
}  // namespace qrorb::test
