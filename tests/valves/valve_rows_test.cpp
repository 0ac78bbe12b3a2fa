// The valve's rows against the sizing equations worked by hand: the lift and each characteristic,
// the liquid flow with and without the choked-flow factor, the vapour flow at the choking limit
// and just above it, the geometry factor with its fitting losses, and the structural form.
#include <cmath>

#include "qrorb/host.hpp"
#include "valves/valve_fixture.h"

namespace {

using qrorb::test::ValveFixture;

// Rows of a three-component valve without an outlet flash block.
constexpr int kValveRowsChar = 12, kValveRowsFlow = 13, kFp = 14, kBlock = 15;
constexpr double kValveRowsSizing = 1.0 / (63.3 * 63.3);

class ValveRows : public ValveFixture {};

struct Characteristic {
  const char* label;
  std::vector<std::string> words;
  double pos, posbias, r, expected;  // Cv = 7, Cvmax = 50
};

TEST_F(ValveRows, CharacteristicOfEachTypeAtItsLift) {
  const double cv = 7.0, cvmax = 50.0;
  const std::vector<Characteristic> cases = {
      // Reverse action: the bias is added after the reversal, 100 - 100 + 5 gives a lift of 0.05.
      {"reverse_biased", {"TYPE=3", "ACTION=1"}, 100, 5, 1.0, cv - cvmax * 0.05},
      {"reverse_closed", {"TYPE=3", "ACTION=1"}, 100, 0, 1.0, cv},
      {"equal_percentage", {"TYPE=1"}, 40, 0, 0.5, cv - cvmax * std::pow(50.0, 0.4 - 1.0)},
      {"equal_percentage_negative_r", {"TYPE=1"}, 40, 0, -0.5, cv + cvmax * std::pow(50.0, 0.4 - 1.0)},
      {"equal_percentage_biased", {"TYPE=1"}, 30, 10, 0.2, cv - cvmax * std::pow(20.0, 0.4 - 1.0)},
      {"parabolic", {"TYPE=2"}, 60, 0, 0.25, cv * std::sqrt(0.25 + 0.75 * std::pow(0.6, 4)) - cvmax * 0.36},
      // A negative lift turns the right-hand side negative.
      {"parabolic_negative_lift", {"TYPE=2"}, -20, 0, 0.25, cv * std::sqrt(0.25 + 0.75 * 0.0016) + cvmax * 0.04},
      {"linear", {"TYPE=3"}, 60, 0, 0.25, cv * std::sqrt(0.25 + 0.75 * 0.36) - cvmax * 0.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> w = c.words;
    w.push_back("PHASE=-1");
    make(w);
    (*this)["CV"] = cv, (*this)["CVMAX"] = cvmax, (*this)["R"] = c.r;
    (*this)["POS"] = c.pos, (*this)["POSBIAS"] = c.posbias;
    const auto f = rows();
    EXPECT_EQ(errors, 0);
    EXPECT_NEAR(f[row(kValveRowsChar)], c.expected, 1e-12 * cvmax);
  }
}

TEST_F(ValveRows, TableCharacteristicTimesItsCvmax) {
  // Knots 0, 0.5, 1 with values 0, 0.3, 1 and slopes 0.4, 1, 1.6; at lift 0.25 the first interval,
  // t = 0.5: the Hermite basis gives 0.5 g1 + 0.125 h g1' + 0.5 g2 - 0.125 h g2'.
  make({"PHASE=-1", "TYPE=-3", "CVTABLE=0,0,0.4;0.5,0.3,1;1,1,1.6"});
  (*this)["CV"] = 7.0, (*this)["CVMAX"] = 40.0, (*this)["POS"] = 25.0, (*this)["POSBIAS"] = 0.0;
  const double h = 0.5, table = 0.5 * 0.0 + 0.125 * h * 0.4 + 0.5 * 0.3 - 0.125 * h * 1.0;
  const auto f = rows();
  EXPECT_NEAR(f[row(kValveRowsChar)], 7.0 - 40.0 * table, 1e-12);
}

// A liquid state: molecular weight 78, pressure drop 50, inlet volume 1.4, Cv 7, Fp 0.95.
void liquid_state(ValveFixture& v, double w) {
  v["MW"] = 78.0, v["DP"] = 50.0, v["IN.V"] = 1.4, v["CV"] = 7.0, v["FP"] = 0.95, v["OUT.MASS"] = w;
  v["POSBIAS"] = 0.0;
}
double liquid_flow() { return 7.0 * 0.95 * std::sqrt(78.0 * 50.0 / (kValveRowsSizing * 1.4)); }

TEST_F(ValveRows, LiquidFlowRowVanishesAtTheSizingEquationsFlow) {
  make({"PHASE=-1"});
  liquid_state(*this, liquid_flow());
  const auto f = rows();
  EXPECT_NEAR(f[row(kValveRowsFlow)], 0.0, 1e-9 * 7.0 * std::sqrt(78.0 * 50.0));
  // The row's scale: sqrt(MW) Cv sqrt(dP) Fp - sqrt(C_L) W sqrt(V1).
  liquid_state(*this, 2.0 * liquid_flow());
  EXPECT_NEAR(rows()[row(kValveRowsFlow)], -std::sqrt(78.0) * 7.0 * std::sqrt(50.0) * 0.95, 1e-9);
}

TEST_F(ValveRows, ChokedFactorMultipliesTheLiquidFlowUpToOne) {
  make({"PHASE=-1", "FL=0,0.9,0;1,0.8,0"});
  struct Case {
    double m, flow;
  };
  // m up to 1 (1 included) scales the flow; above 1 the plain form.
  for (const Case c : {Case{0.8, 0.8}, Case{1.0, 1.0}, Case{1.2, 1.0}}) {
    SCOPED_TRACE(c.m);
    liquid_state(*this, c.flow * liquid_flow());
    (*this)["M"] = c.m;
    EXPECT_NEAR(rows()[row(kValveRowsFlow)], 0.0, 1e-9 * 7.0 * std::sqrt(78.0 * 50.0));
  }
}

// A vapour state: inlet pressure 100 psia, molecular weight 20, inlet volume 70, Fk 0.9, xTP 0.7.
void vapour_state(ValveFixture& v, double x, double y, double w) {
  v["IN.P"] = 100.0, v["MW"] = 20.0, v["IN.V"] = 70.0, v["CV"] = 7.0, v["FP"] = 1.0;
  v["FK"] = 0.9, v["XTP"] = 0.7, v["XDP"] = x, v["Y"] = y, v["OUT.MASS"] = w;
  v["POSBIAS"] = 0.0;
}

TEST_F(ValveRows, VapourFlowUnchokedAtTheLimitChokedJustAbove) {
  make({"PHASE=1", "XT=0,0.7,0;1,0.7,0"});
  const double fkxtp = 0.9 * 0.7;
  // At x = Fk xTP: the expansion factor Y = 1 - x / (3 Fk xTP) = 2/3 and W = Y Cv Fp sqrt(x P1 MW / (C_V V1)).
  const double y = 1.0 - fkxtp / (3.0 * fkxtp);
  vapour_state(*this, fkxtp, y, y * 7.0 * std::sqrt(fkxtp * 100.0 * 20.0 / (kValveRowsSizing * 70.0)));
  auto f = rows();
  EXPECT_EQ(errors, 0);
  EXPECT_NEAR(f[row(kValveRowsFlow)], 0.0, 1e-9);
  EXPECT_NEAR(f[row(kBlock + 5)], 0.0, 1e-15);  // 3 (Y Fk xTP - Fk xTP) + x
  // Just above the limit: 0.6667 and Fk xTP in place of Y and x, whatever Y holds.
  const double x = fkxtp * 1.01;
  vapour_state(*this, x, 0.1, 0.6667 * 7.0 * std::sqrt(fkxtp * 100.0 * 20.0 / (kValveRowsSizing * 70.0)));
  f = rows();
  EXPECT_NEAR(f[row(kValveRowsFlow)], 0.0, 1e-9);
  EXPECT_NEAR(f[row(kBlock + 5)], 3.0 * (0.1 * fkxtp - fkxtp) + x, 1e-15);
}

TEST_F(ValveRows, GeometryFactorWithFittingLosses) {
  struct Case {
    const char* label;
    std::vector<std::string> words;
    double kfp, c;  // loss sum and the coefficient Cv / d^2 (Cv without a size)
  };
  const double kg = 0.3, cv = 20.0;
  const double br = 1.0 - (4.0 / 6.0) * (4.0 / 6.0), be = 1.0 - 0.25;
  const std::vector<Case> cases = {
      {"both_fittings", {"SIZE=4", "DRED=6", "DEXP=8"}, kg + 0.5 * br * br + br + 0.5 * be * be - be, cv / 16.0},
      {"reducer_only", {"SIZE=4", "DRED=6"}, kg + 0.5 * br * br + br, cv / 16.0},
      {"no_size", {"SIZE=0", "DRED=6", "DEXP=8"}, kg, cv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> w = c.words;
    w.push_back("PHASE=-1");
    make(w);
    (*this)["KG"] = kg, (*this)["CV"] = cv, (*this)["FP"] = 0.9;
    EXPECT_NEAR(rows()[row(kFp)], 1.0 - 0.81 * (c.kfp / 890.0 * c.c * c.c + 1.0), 1e-14);
  }
}

TEST_F(ValveRows, StructuralFormChangesOnlyTheFlowRow) {
  qrorb::host::set_int("SPAR", 1);
  make({"PHASE=-1", "FL=0,0.9,0;1,0.8,0"});
  liquid_state(*this, 300.0);
  (*this)["M"] = 1.5;  // counted although above 1
  const auto f = rows();
  EXPECT_DOUBLE_EQ(f[row(kValveRowsFlow)], 0.95 + 7.0 + 50.0 + 78.0 + 300.0 + 1.4 + 1.5);
  qrorb::host::set_int("SPAR", 0);
  const auto plain = rows();
  for (int r = 1; r <= kFp; ++r)
    if (r != kValveRowsFlow) {
      EXPECT_EQ(f[row(r)], plain[row(r)]) << "row " << r;
    }

  qrorb::host::set_int("SPAR", 1);
  make({"PHASE=1", "XT=0,0.7,0;1,0.7,0"});
  vapour_state(*this, 0.9, 0.6, 250.0);  // choked, but the sum is the same
  EXPECT_NEAR(rows()[row(kValveRowsFlow)], 100.0 + 0.9 * 0.7 + 70.0 + 250.0 + 20.0 + 7.0 + 0.6 + 0.9 + 1.0, 1e-12);
  qrorb::host::set_int("SPAR", 0);
}

TEST_F(ValveRows, VapourBlockRows) {
  make({"PHASE=1", "XT=0,0.6,0.2;1,0.8,0.2", "SIZE=4", "DRED=6"});
  vapour_state(*this, 0.5, 0.7, 100.0);
  (*this)["K"] = 1.3, (*this)["XT"] = 0.65, (*this)["DP"] = 50.0, (*this)["POS"] = 50.0, (*this)["KG"] = 0.0;
  const auto f = rows();
  const double br = 1.0 - 16.0 / 36.0, kin = 0.5 * br * br + br, c = 7.0 / 16.0;
  EXPECT_NEAR(f[row(kBlock + 1)], 1.4 * 0.9 - 1.3, 1e-15);
  EXPECT_NEAR(f[row(kBlock + 2)], 100.0 * 0.5 - 50.0, 1e-12);
  EXPECT_NEAR(f[row(kBlock + 3)], 0.65 - 0.7, 1e-12);  // the line through (0, 0.6) and (1, 0.8) at 0.5
  EXPECT_NEAR(f[row(kBlock + 4)], 0.7 * (1.0 + 0.001 * kin * 0.65 * c * c) * 1.0 - 0.65, 1e-14);
}

TEST_F(ValveRows, ChokedLiquidBlockRows) {
  make({"PHASE=-1", "FL=0,0.95,-0.1;1,0.85,-0.1"});
  liquid_state(*this, 300.0);
  (*this)["POS"] = 40.0, (*this)["KG"] = 0.5, (*this)["FL"] = 0.9, (*this)["FLP"] = -0.8, (*this)["M"] = 0.7;
  (*this)["FF"] = 0.9, (*this)["PV"] = 30.0, (*this)["PC"] = 600.0, (*this)["IN.P"] = 200.0;
  (*this)["IN.X(BENZENE)"] = 0.5, (*this)["IN.X(TOLUENE)"] = 0.3, (*this)["IN.X(PROPANE)"] = 0.2;
  const auto f = rows();
  const double kin = 0.25, c = 7.0;                // no size: Cv itself
  EXPECT_NEAR(f[row(kBlock)], 0.9 - 0.91, 1e-12);  // the line from 0.95 down to 0.85 at lift 0.4
  EXPECT_NEAR(f[row(kBlock + 1)], 0.9 + (0.9 * kin / 890.0 * c * c + 1.0) * 0.64, 1e-12);  // FLP < 0
  // The critical pressures of data/components.csv (bar), weighted by the inlet fractions, in psia.
  const double pc = (0.5 * 48.95 + 0.3 * 41.08 + 0.2 * 42.48) * 14.5037738;
  EXPECT_NEAR(f[row(kBlock + 2)], 600.0 - pc, 1e-5 * pc);  // the databank's bar to psia
  const double ratio = (0.96 - 0.9) / 0.28;
  EXPECT_NEAR(f[row(kBlock + 3)], 30.0 - 600.0 * ratio * ratio, 1e-12);
  EXPECT_NEAR(f[row(kBlock + 4)], 50.0 * (0.7 * 0.95) * (0.7 * 0.95) + 0.64 * (200.0 - 30.0 * 0.9), 1e-10);
}

}  // namespace
