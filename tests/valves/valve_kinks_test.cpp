// The valve's derivatives at its kinks, against the derivative of the branch taken worked by
// hand: the vapour flow at x = Fk xTP (unchoked) and just above (choked: nothing in x, the product
// Fk xTP instead), the choked-flow factor at m = 1 (the form with m), the equal-percentage term at
// R = 0, and the structural flow row. The twin's dense Jacobian is compared; the harness checks
// JAC against it.
#include <cmath>

#include "qrorb/host.hpp"
#include "support/instance_harness.h"
#include "valves/valve_fixture.h"

namespace {

using qrorb::test::ValveFixture;

constexpr int kChar = 12, kFlow = 13;
constexpr double kSizing = 1.0 / (63.3 * 63.3);

class ValveKinks : public ValveFixture {
 public:
  // d row / d variable of the twin at the state.
  double slope(int row, const std::string& label) {
    qrorb::kit::Int err = 0;
    if (jac.empty()) jac = qrorb::test::twin_jacobian(*model, state->x, err);
    EXPECT_EQ(err, 0);
    return jac[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(state->position(label) - 1)];
  }
  std::vector<std::vector<double>> jac;
};

void vapour(ValveFixture& v, double x) {
  v["IN.P"] = 100.0, v["MW"] = 20.0, v["IN.V"] = 70.0, v["CV"] = 7.0, v["FP"] = 1.0, v["FK"] = 0.9, v["XTP"] = 0.7;
  v["XDP"] = x, v["Y"] = 0.6, v["OUT.MASS"] = 200.0;
}

TEST_F(ValveKinks, VapourFlowAtTheChokingLimit) {
  make({"PHASE=1", "XT=0,0.7,0;1,0.7,0"});
  const double fkxtp = 0.9 * 0.7, k = 7.0 * std::sqrt(20.0) * std::sqrt(100.0) * 1.0;
  vapour(*this, fkxtp);
  EXPECT_NEAR(slope(kFlow, "XDP"), 0.6 * k * 0.5 / std::sqrt(fkxtp), 1e-9);
  EXPECT_NEAR(slope(kFlow, "Y"), k * std::sqrt(fkxtp), 1e-9);
  EXPECT_EQ(slope(kFlow, "FK"), 0.0);
  jac.clear();
  vapour(*this, fkxtp * 1.001);
  EXPECT_EQ(slope(kFlow, "XDP"), 0.0);
  EXPECT_EQ(slope(kFlow, "Y"), 0.0);
  EXPECT_NEAR(slope(kFlow, "FK"), 0.6667 * k * 0.5 / std::sqrt(fkxtp) * 0.7, 1e-9);
  EXPECT_NEAR(slope(kFlow, "XTP"), 0.6667 * k * 0.5 / std::sqrt(fkxtp) * 0.9, 1e-9);
  EXPECT_NEAR(slope(kFlow, "OUT.MASS"), -std::sqrt(kSizing) * std::sqrt(70.0), 1e-12);
}

TEST_F(ValveKinks, ChokedFactorAtOneKeepsItsForm) {
  make({"PHASE=-1", "FL=0,0.9,0;1,0.8,0"});
  (*this)["MW"] = 78.0, (*this)["DP"] = 50.0, (*this)["CV"] = 7.0, (*this)["FP"] = 0.95, (*this)["M"] = 1.0;
  const double k = std::sqrt(78.0) * 7.0 * std::sqrt(50.0) * 0.95;
  EXPECT_NEAR(slope(kFlow, "M"), k, 1e-9);
  EXPECT_NEAR(slope(kFlow, "CV"), k / 7.0, 1e-9);
  jac.clear();
  (*this)["M"] = 1.0 + 1e-9;
  EXPECT_EQ(slope(kFlow, "M"), 0.0);
}

TEST_F(ValveKinks, EqualPercentageWithZeroParameter) {
  make({"PHASE=-1", "TYPE=1"});
  (*this)["R"] = 0.0, (*this)["POS"] = 100.0, (*this)["POSBIAS"] = 0.0, (*this)["CVMAX"] = 50.0;
  EXPECT_EQ(slope(kChar, "R"), 0.0);
  EXPECT_EQ(slope(kChar, "POS"), 0.0);
  EXPECT_EQ(slope(kChar, "CVMAX"), -1.0);  // (100 |R|)^(L - 1) at L = 1: the power function's 1
  jac.clear();
  // Away from 0: d/dR = -Cvmax (L - 1) (100 R)^(L - 2) 100, d/dL = -Cvmax ln(100 R) (100 R)^(L - 1).
  (*this)["R"] = 0.5, (*this)["POS"] = 40.0;
  EXPECT_NEAR(slope(kChar, "R"), -50.0 * (0.4 - 1.0) * std::pow(50.0, 0.4 - 2.0) * 100.0, 1e-9);
  EXPECT_NEAR(slope(kChar, "POS"), -50.0 * std::log(50.0) * std::pow(50.0, 0.4 - 1.0) * 0.01, 1e-9);
}

TEST_F(ValveKinks, StructuralFlowRowHasUnitSlopes) {
  qrorb::host::set_int("SPAR", 1);
  make({"PHASE=1", "XT=0,0.7,0;1,0.7,0"});
  vapour(*this, 0.9);
  for (const char* l : {"IN.V", "OUT.MASS", "MW", "CV", "Y", "XDP", "FP"}) EXPECT_EQ(slope(kFlow, l), 1.0) << l;
  EXPECT_NEAR(slope(kFlow, "IN.P"), 1.0, 1e-12);  // the conversion factor of psia to psia
  EXPECT_DOUBLE_EQ(slope(kFlow, "FK"), 0.7);
  EXPECT_DOUBLE_EQ(slope(kFlow, "XTP"), 0.9);
  qrorb::host::set_int("SPAR", 0);
}

}  // namespace
