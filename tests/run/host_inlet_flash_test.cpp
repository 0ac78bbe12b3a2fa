// The command-line host fills a stream statement's enthalpy and molar volume from the property
// call of the stream's phase; a stream of mixed phase (PHASE 0, -2 or 3) is flashed at its
// temperature and pressure, so that its values are those of the two phases together, not of one
// phase's root; each stream with its side's options and the solid it carries blended in.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "run/run_host.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class HostInletFlash : public HostFixture {
 protected:
  // IN1.H and IN1.V of a flash with entrainment whose inlet is given at 150 F and 60 psia, where
  // benzene, toluene and propane split into two phases, with the phase code given.
  std::pair<double, double> inlet(int phase) {
    const std::string text =
        "set int ERR 6\ncomponents BENZENE TOLUENE PROPANE\nstart\n"
        "model FLASHENT FE1 COMPONENTS=BENZENE,TOLUENE,PROPANE\n"
        "model inlet 1 FLOW 10 T 150 P 60 COMP BENZENE 0.4 TOLUENE 0.3 PROPANE 0.3 PHASE " +
        std::to_string(phase) + "\nmodel run\n";
    const std::string text_out = output_of(write_file("inlet.case", text).string());
    return {value_of(text_out, "IN1\\.H"), value_of(text_out, "IN1\\.V")};
  }

  // The standard output of qrorb-run on a case file (its messages included).
  std::string output_of(const std::string& case_path) {
    const HostRun r = run_host(case_path, dir());
    EXPECT_TRUE(r.status == 0 || r.status == 1) << r.err;
    return r.out + r.err;
  }

  static double value_of(const std::string& text, const std::string& label) {
    const auto v = layout_value(text, label);
    EXPECT_TRUE(v) << label;
    return v.value_or(0.0);
  }
};

TEST_F(HostInletFlash, MixedInletLiesBetweenItsPhases) {
  const auto liquid = inlet(-1), vapour = inlet(1), mixed = inlet(0);
  ASSERT_LT(liquid.first, vapour.first);
  ASSERT_LT(liquid.second, vapour.second);
  EXPECT_GT(mixed.first, liquid.first + 0.05 * (vapour.first - liquid.first));
  EXPECT_LT(mixed.first, vapour.first - 0.05 * (vapour.first - liquid.first));
  EXPECT_GT(mixed.second, liquid.second + 0.05 * (vapour.second - liquid.second));
  EXPECT_LT(mixed.second, vapour.second - 0.05 * (vapour.second - liquid.second));
}

// Codes of mixed phase besides 0 (-2 liquid-liquid, 3 vapour-liquid-free water) are flashed too:
// the statement takes the host's flash at the state, not the first record of the property call.
TEST_F(HostInletFlash, EveryMixedCodeIsFlashed) {
  const auto mixed = inlet(0);
  for (const int code : {-2, 3}) {
    const auto other = inlet(code);
    EXPECT_NEAR(other.first, mixed.first, 1e-6 * std::abs(mixed.first)) << "PHASE " << code;
    EXPECT_NEAR(other.second, mixed.second, 1e-6 * mixed.second) << "PHASE " << code;
  }
}

// An exchanger's stream statements take the stream's side's property options (the cold side's
// list is longer than the hot side's, and so is its distributing range) and blend the solid a side
// carries (water as ice, 0.4 of the hot inlet) with the fluid it leaves (the methane), as the side's
// rows and the model harness take them (kit/inlet_fill.h).
TEST_F(HostInletFlash, ExchangerInletsTakeTheirSidesOptionsAndSolid) {
  const std::string words =
      "HOT=METHANE,WATER HOTPHASE=1 HOTSOLID=WATER COLD=BENZENE,TOLUENE,PROPANE COLDPHASE=0 W=1 FT=1 FLOW=1 "
      "DF=1e-6 SCALE=1e-6";
  const std::string text =
      "set int ERR 6\ncomponents BENZENE TOLUENE PROPANE METHANE WATER\nstart\nmodel HTXCH E1 " + words +
      "\nmodel stream HOT.IN FLOW 1 T 20 P 50 COMP METHANE 0.6 WATER 0.4\n"
      "model stream COLD.IN FLOW 10 T 150 P 60 COMP BENZENE 0.4 TOLUENE 0.3 PROPANE 0.3\nmodel run\n";
  const std::string out = output_of(write_file("exchanger.case", text).string());
  // The same instance in this process, for the values a host's fill gives.
  start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "METHANE", "WATER"});
  kit::Int errors = 0;
  std::vector<std::string> list;
  std::istringstream in(words);
  for (std::string w; in >> w;) list.push_back(w);
  const auto m = kit::make({"HTXCH", "E1", "", kit::Options::parse(list)}, errors);
  ASSERT_EQ(errors, 0);
  const std::vector<kit::Int>&hot = *m->side_thermo_options("HOT"), &cold = *m->side_thermo_options("COLD");
  kit::Int err = 0;
  const std::vector<kit::Int> ids{1, 2, 3};
  const std::vector<double> z{0.4, 0.3, 0.3};
  const auto want_cold = kit::flashed_properties(cold, ids, z, 150.0, 60.0, err);
  const auto by_hot = kit::flashed_properties(hot, ids, z, 150.0, 60.0, err);
  const auto gas = kit::phase_properties(hot, 1, {4, 5}, kit::fluid_without_solid({5}, {4, 5}, {0.6, 0.4}).z, 20.0,
                                        50.0, err);
  const kit::SolidBlockState ice = kit::solid_block_state(hot, {5}, {4, 5}, {0.6, 0.4}, 1.0, 20.0, 50.0);
  ASSERT_EQ(err + ice.errors, 0);
  ASSERT_GT(std::abs(by_hot.first - want_cold.first), 1e-3 * std::abs(want_cold.first));
  EXPECT_NEAR(value_of(out, "COLD\\.IN\\.H"), want_cold.first, 1e-6 * std::abs(want_cold.first));
  EXPECT_NEAR(value_of(out, "COLD\\.IN\\.V"), want_cold.second, 1e-6 * want_cold.second);
  EXPECT_NEAR(value_of(out, "HOT\\.IN\\.H"), ice.blend_h(gas.first), 1e-6 * std::abs(ice.blend_h(gas.first)));
  EXPECT_NEAR(value_of(out, "HOT\\.IN\\.V"), ice.blend_v(gas.second), 1e-6 * ice.blend_v(gas.second));
}

// A natural gas at 40 F and 600 psia, where the library's initialisation flash finds K = 1 for
// every component: the inlet takes the split the analyzer's own flash block solves to, so that
// the analyzer, which changes neither temperature nor pressure, has no duty.
TEST_F(HostInletFlash, AnalyzerGasInletIsSplitAsItsFlashBlockFindsIt) {
  const std::string out = output_of(std::string(QRORB_SOURCE_DIR) + "/tools/examples/analyzer_gas.case");
  const double v = value_of(out, "FLASH\\.VFRAC");
  EXPECT_NEAR(v, 0.7513, 1e-3);
  EXPECT_NEAR(value_of(out, "IN1\\.H"),
              v * value_of(out, "FLASH\\.VENTH") + (1.0 - v) * value_of(out, "FLASH\\.LENTH"), 1e-5);
  EXPECT_NEAR(value_of(out, "IN1\\.V"),
              v * value_of(out, "FLASH\\.VMVOL") + (1.0 - v) * value_of(out, "FLASH\\.LMVOL"), 1e-5);
  EXPECT_NEAR(value_of(out, "DUTY"), 0.0, 1e-6);
}

// A stream statement's PHASE that is no phase code is refused on its line: the property call
// would fill the stream with nothing and count no error.
TEST_F(HostInletFlash, PhaseThatIsNoCodeIsRefused) {
  for (const std::string code : {"7", "2", "-5"}) {
    const std::string text =
        "components BENZENE TOLUENE PROPANE\nstart\nmodel FLASHENT FE1 COMPONENTS=BENZENE,TOLUENE,PROPANE\n"
        "model inlet 1 FLOW 10 T 150 P 60 COMP BENZENE 0.4 TOLUENE 0.3 PROPANE 0.3 PHASE " + code + "\nmodel run\n";
    const HostRun r = run_host(write_file("phase.case", text), dir());
    EXPECT_EQ(r.status, 2) << code;
    EXPECT_NE(r.err.find("line 4: PHASE " + code + " is no phase code (1 vapour, -1 liquid"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("model run"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace qrorb::test
