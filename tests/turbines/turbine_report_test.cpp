// The turbine's report against golden text: a turbine under "FULL" with every option's line, a
// gland mass rate of 4e-6 printed as 0 and a two-phase exhaust's liquid fraction; an expander
// under another format (its heading runs into the name, no gland lines); "NONE" prints nothing.
#include "support/golden.h"
#include "turbines/turbine_fixture.h"

namespace {

using qrorb::test::TurbineFixture;

class TurbineReport : public TurbineFixture {
 public:
  std::string report() {
    clear(qrorb::test::kReportUnit);
    EXPECT_EQ(model->report(state->x.data(), qrorb::test::kReportUnit), 0);
    return captured(qrorb::test::kReportUnit);
  }
  void numbered() {
    for (std::size_t i = 0; i < state->x.size(); ++i) state->x[i] = 1.0 + 0.25 * static_cast<double>(i);
  }
};

TEST_F(TurbineReport, TurbineFullTwoPhaseSmallGland) {
  make({"GLAND=1", "PHASE=0", "MULT=1", "PDIFF=1", "PRATIO=1", "COEF=100,0.05,-1E-7,2E-12", "TITLE=HP_turbine"});
  numbered();
  (*this)["GLAND.MASS"] = 4e-6, (*this)["GLAND.FLOW"] = -2e-7, (*this)["OUT.LIQFRAC"] = 0.0625;
  qrorb::test::expect_golden_file("turbines/golden/turbine_full.txt", report());
}

TEST_F(TurbineReport, ExpanderOtherFormatLiquidExhaust) {
  make({"GLAND=0", "PHASE=-1", "PDIFF=1", "FORMAT=BRIEF", "POWERUNIT=KW", "MASSUNIT=KG/H"});
  numbered();
  qrorb::test::expect_golden_file("turbines/golden/expander_brief.txt", report());
}

TEST_F(TurbineReport, NonePrintsNothing) {
  make({"FORMAT=NONE"});
  numbered();
  EXPECT_EQ(report(), "");
}

}  // namespace
