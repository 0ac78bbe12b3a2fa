// The naphtha of the example case solved through the host's Newton method from the case's own
// start values, checked from its solved variables against values worked out here from the
// databank: the mass flow F times the mixture's molecular weight, the weight percents with their
// sum and ratio, the specific gravity by volume-additive mixing of the components' gravities, and
// the API gravity from it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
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

// The example's values: its "model value LABEL V" lines.
std::map<std::string, double> example_start_values() {
  std::ifstream in(std::string(QRORB_SOURCE_DIR) + "/tools/examples/analyzer.case");
  std::map<std::string, double> values;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string model, value, label;
    double v = 0.0;
    if (words >> model >> value >> label >> v && model == "model" && value == "value") values[label] = v;
  }
  return values;
}

class AnalyzerSolved : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    std::vector<std::string> comps = kNaphtha;
    for (const char* air : {"NITROGEN", "OXYGEN", "ARGON"}) comps.push_back(air);  // the Reid chamber's
    start_harness_host(comps);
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
  const std::map<std::string, double> given = example_start_values();
  ASSERT_FALSE(given.empty());
  x[at.at("IN1.FLOW")] = 100.0, x[at.at("IN1.T")] = 100.0, x[at.at("IN1.P")] = 50.0;
  for (const auto& [label, value] : given) x[at.at(label)] = value;
  for (std::size_t i = 0; i < kNaphtha.size(); ++i) x[at.at("IN1.X(" + kNaphtha[i] + ")")] = kX[i];
  for (std::size_t v = 0; v < m.labels.size(); ++v) {
    const std::string& l = m.labels[v];
    stacked.system.fixed[v] = l.rfind("IN1.", 0) == 0 || l == "COMP1.TOT" || l == "DELT" || l == "DELP" ||
                              l == "FP1.D";
  }
  // The Reid chamber and the flash point from the stream's composition, as a host starts them.
  for (const auto& [pos, value] : m.instance->implied_start(x))
    if (!stacked.system.fixed[static_cast<std::size_t>(pos - 1)]) x[static_cast<std::size_t>(pos - 1)] = value;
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
