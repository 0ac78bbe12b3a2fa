// The example's two calculators solved together by the host's Newton method with every operand
// held, each result then recomputed by its own formula.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CalculatorSolveTest : public HostFixture {};

TEST_F(CalculatorSolveTest, ExampleInstancesGiveTheirFormulas) {
  start_harness_host({});
  kit::Flowsheet sheet;
  const std::string folder = std::string(QRORB_SOURCE_DIR) + "/tools/examples/calculator";
  // Operand values; results start away from their solution.
  const std::map<std::string, std::map<std::string, double>> start = {
      {"CALC1",
       {{"OP1.V1", 120},
        {"OP1.V2", 80},
        {"OP1.RESULT", 150},
        {"OP2.V1", 150},
        {"OP2.RESULT", 4},
        {"OP3.V1", 30},
        {"OP3.V2", 45},
        {"OP3.RESULT", 1},
        {"OP4.V1", 1.5},
        {"OP4.V2", 0.02},
        {"OP4.V3", 1e-4},
        {"OP4.V4", 300},
        {"OP4.RESULT", 10}}},
      {"CALC2", {{"OP1.V1", 12}, {"OP1.V2", 8}, {"OP1.V3", 3}, {"OP1.V4", 4}, {"OP1.RESULT", 1}}}};
  std::vector<kit::Member*> members;
  for (const auto& [name, values] : start) {
    kit::Int errors = 0;
    kit::Member& m = sheet.add(kit::make({"MATH", name, folder, {}}, errors));
    ASSERT_EQ(errors, 0);
    for (std::size_t v = 0; v < m.labels.size(); ++v) m.x[v] = values.at(m.labels[v]);
    members.push_back(&m);
  }
  auto stacked = sheet.stack(members);
  std::size_t v = 0;
  for (kit::Member* m : members)
    for (const auto& label : m->labels) {
      // Every operand held but the one a connection ties to a result.
      stacked.system.fixed[v++] = label.find("RESULT") == std::string::npos &&
                                  !(m->name() == "CALC1" && label == "OP2.V1");
    }
  std::vector<double> x = stacked.x;
  const host::NewtonResult r = host::solve_newton(stacked.system, x);
  ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
  sheet.scatter(stacked, x);
  const auto& a = members[0]->x;
  EXPECT_NEAR(a[2], 120.0 + 80.0, 1e-9);
  EXPECT_NEAR(a[3], 200.0, 1e-9);
  EXPECT_NEAR(a[4], std::log(200.0), 1e-12);
  EXPECT_NEAR(a[7], 30.0 / 45.0, 1e-12);
  EXPECT_NEAR(a[12], 1.5 + 0.02 * 300.0 + 1e-4 * 300.0 * 300.0, 1e-9);
  const auto& b = members[1]->x;
  EXPECT_NEAR(b[4], (12.0 + 8.0) * 3.0 / 4.0, 1e-9);
}

}  // namespace
}  // namespace qrorb::test
