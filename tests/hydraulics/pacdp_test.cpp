// The packed-column model through its instance and entry points: sizes and the size option's
// rounding, a packing type of no fit, the report's cases and the solved dumped section against
// the flow and capacity parameters worked from their definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hydraulics/section_fixture.h"
#include "qrorb/hydraulics.h"
#include "streams/reader_boxes.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::kReportUnit;
using qrorb::test::LabelledState;
namespace section = qrorb::test::section;
using Int = std::int64_t;

// Residual vectors are filled with this before a call: NaN equals nothing and is near nothing, so
// a row the model leaves unwritten fails its check instead of passing on a stale zero.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class PackedModel : public qrorb::test::HostFixture {
 protected:
  // Configures an instance without solving it. The component list stays at the two components the
  // states files hold, so a state vector read from one fits the instance.
  qrorb::test::Configured make(const std::vector<std::string>& words, const std::string& states) {
    HarnessConfig c;
    c.config = {"PACDP", "PK1", "", qrorb::kit::Options::parse(words)};
    c.components = {"BENZENE", "TOLUENE"};
    c.states = "hydraulics/" + states;
    return qrorb::test::configure(c);
  }
};

// The variable count is 2NC + 38 when the option rounds to 1 and 2NC + 41 otherwise: three
// components at option 2.0 give 6 + 41 = 47. NaN and 1e300, which no integer code can hold, take
// the longer block, so one component gives 43.
TEST(PackedModelSizes, SizeOptionRounding) {
  const struct {
    Int nc;
    double option;
    Int nvar;
  } cases[] = {{0, 2.0, 41}, {0, 0.5, 38}, {0, 1.49, 38}, {0, 1.5, 41}, {3, 2.0, 47}, {1, kNaN, 43}, {1, 1e300, 43}};
  for (const auto& c : cases) {
    Int nvar = 0, neq = 0, nnz = 0;
    KAV_PACDPNMZ(&c.nc, &c.option, &nvar, &neq, &nnz);
    EXPECT_EQ(nvar, c.nvar) << c.option;
    EXPECT_EQ(neq, 20);
    EXPECT_EQ(nnz, 8 * c.nc + 69);
  }
}

// Packing types 0.5 and 1.4 dumped, 1.5 and 2.49 structured; 2.5 and 0 neither: row 20 is
// then written as 0 with a box and one error.
TEST_F(PackedModel, PackingTypeSelectsTheFit) {
  auto c = make({"PACKING_TYPE=1"}, "pacdp_dumped.states");
  LabelledState s(*c.instance);
  s.x = c.states.front().x;
  double y = 0.0;
  // Read once, before the loop: only PACKING_TYPE changes in the state below, so both parameters
  // stay valid for each type.
  const double a = s["FLOW_PARAM"], cp = s["CAP_PARAM"];
  for (const auto& [type, dumped] :
       {std::pair{0.5, true}, std::pair{1.4, true}, std::pair{1.5, false}, std::pair{2.49, false}}) {
    // The type is changed in the state vector while the instance keeps its PACKING_TYPE=1 word,
    // which shows that the residuals choose the fit from the variable.
    s["PACKING_TYPE"] = type;
    std::vector<double> f(20, kNaN);
    EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 0);
    (dumped ? KAV_DPDUMP : KAV_DPSTRUC)(&y, &a, &cp);
    // Row 20 is the pressure drop per depth less the fit's y times 14.696 / 407.1894, about
    // 0.0361; a y of 0.25 stands for about 0.00902.
    EXPECT_DOUBLE_EQ(f[19], s["DP_PER_DEPTH"] - y / 407.1894 * 14.696) << type;
  }
  for (double type : {2.5, 0.0, kNaN}) {
    s["PACKING_TYPE"] = type;
    std::vector<double> f(20, kNaN);
    // Emptied on each pass, so that the box found below belongs to this type and not to the one
    // before.
    clear(qrorb::test::kMessageUnit);
    EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 1) << type;
    // A zero row looks solved, so the returned error count is what tells a caller that no fit
    // applied.
    EXPECT_EQ(f[19], 0.0);
    EXPECT_NE(messages().find(" Its pressure-drop row is written as 0."), std::string::npos) << messages();
  }
}

// Only the exact word NONE silences the report; the lower-case none still prints it.
TEST_F(PackedModel, ReportCases) {
  auto c = make({"PACKING_TYPE=2", "FORMAT=none", "DEPTH_UNIT=M"}, "pacdp_structured.states");
  EXPECT_EQ(c.instance->report(c.states.front().x.data(), kReportUnit), 0);
  const std::string text = captured(kReportUnit);
  EXPECT_NE(text.find("\n Structured Packing\n ------------------\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Pressure Drop per m       :"), std::string::npos) << text;
  // Without this the first report's text would still be there and the empty check below would
  // fail.
  clear(kReportUnit);
  auto n = make({"PACKING_TYPE=2", "FORMAT=NONE"}, "pacdp_structured.states");
  EXPECT_EQ(n.instance->report(n.states.front().x.data(), kReportUnit), 0);
  EXPECT_EQ(captured(kReportUnit), "");
  // An invalid depth unit still counts one error under NONE.
  const Int bad = 999999, unit = kReportUnit;
  Int errors = 0;
  KAV_PACDPRPT("PK1", "d", n.states.front().x.data(), std::vector<Int>{2}.data(), &bad, "NONE", &unit, &errors, 3, 1);
  EXPECT_EQ(errors, 1);
}

// Values in other units with the scale factors that undo them give the same rows 16 to 20 (row 15
// is in the host's units).
TEST_F(PackedModel, ScaleFactorsBringValuesIntoTheCapacityUnits) {
  auto plain = make({"PACKING_TYPE=1"}, "pacdp_dumped.states");
  auto scaled = make({"PACKING_TYPE=1", "FLOW_FACTOR=2", "DIAM_FACTOR=0.5", "FP_FACTOR=3", "VEL_FACTOR=2",
                      "VISC_FACTOR=5", "DP_FACTOR=2", "DP_DIVISOR=4"},
                     "pacdp_dumped.states");
  LabelledState a(*plain.instance), b(*scaled.instance);
  a.x = b.x = plain.states.front().x;
  // Each value is divided by its own factor, so the diameter doubles under 0.5. The pressure drops
  // double because their net scale is DP_FACTOR / DP_DIVISOR = 2 / 4.
  b["V.FLOW"] /= 2.0, b["L.FLOW"] /= 2.0, b["COL_DIAM"] *= 2.0, b["PACKING_FACTOR"] /= 3.0;
  b["VAP_CAP_FACTOR"] /= 2.0, b["LIQ_VISC"] /= 5.0, b["DP_PER_DEPTH"] *= 2.0, b["DP_TOTAL"] *= 2.0;
  std::vector<double> fa(20, kNaN), fb(20, kNaN);
  EXPECT_EQ(plain.instance->residuals(a.x.data(), fa.data()), 0);
  EXPECT_EQ(scaled.instance->residuals(b.x.data(), fb.data()), 0);
  // Index 15 is row 16. The tolerance is relative for rows above 1 in size and absolute below
  // that.
  for (std::size_t r = 15; r < 20; ++r) EXPECT_NEAR(fb[r], fa[r], 1e-9 * std::max(1.0, std::fabs(fa[r]))) << r + 1;
}

TEST_F(PackedModel, SolvedDumpedSectionAgainstItsDefinitions) {
  auto c = make({"PACKING_TYPE=1"}, "pacdp_dumped.states");
  bool converged = false;
  // BLOCK.* holds the reserved slots by pattern, in place of the list of names the harness
  // configurations give.
  const auto x = section::solve(c.instance, c.states.front().x,
                                {"V.*", "L.*", "COL_DIAM", "DEPTH", "PACKING_TYPE", "PACKING_FACTOR", "BLOCK.*"},
                                converged);
  ASSERT_TRUE(converged);
  LabelledState s(*c.instance);
  s.x = x;
  const double rv = s["VAP_DENS"], rl = s["LIQ_DENS"];
  const double gv = s["V.FLOW"] * s["VAP_MW"], gl = s["L.FLOW"] * s["LIQ_MW"];
  EXPECT_NEAR(s["FLOW_PARAM"], gl / gv * std::sqrt(rv / rl), 1e-10);
  const double d = s["COL_DIAM"], area = 3.14159265 * d * d / 4.0;
  // The hourly volume flow over the column's whole cross-section, divided by 3600, is a velocity
  // per second.
  const double uv = s["V.FLOW"] * s["VAP_VOL"] / area / 3600.0;
  const double cs = uv * std::sqrt(rv / (rl - rv));
  EXPECT_NEAR(s["VAP_CAP_FACTOR"], cs, 1e-10);
  const double nu = 62.43016052246094 * s["LIQ_VISC"] / rl;  // centistokes
  // Viscosity enters weakly: doubling nu raises the parameter by 2^0.05, about 3.5 percent.
  EXPECT_NEAR(s["CAP_PARAM"], cs * std::sqrt(s["PACKING_FACTOR"]) * std::pow(nu, 0.05), 1e-10);
  const double gpm_per_ft2 = s["L.FLOW"] * s["LIQ_VOL"] / area * 7.48051948 / 60.0;
  EXPECT_NEAR(s["LIQ_LOAD"], gpm_per_ft2, 1e-9);
  double y = 0.0;
  const double a = s["FLOW_PARAM"], cp = s["CAP_PARAM"];
  // The fit is evaluated at the solved parameters, so this checks the last rows against each other
  // as well as against the fit.
  KAV_DPDUMP(&y, &a, &cp);
  EXPECT_NEAR(s["DP_PER_DEPTH"], y * 14.696 / 407.1894, 1e-12);
  EXPECT_NEAR(s["DP_TOTAL"], s["DEPTH"] * s["DP_PER_DEPTH"], 1e-12);
}

}  // namespace
