// The structure a host probes for the two-side exchanger, once, at the state it starts from, must
// hold every entry the Jacobian writes wherever the solve then goes: a flash block's clipped phase
// fractions on either side of their clips. A hot gas's block starts with its vapour fraction past
// 1 and its liquids' below 0; an entry the structure lacks there is folded by the Jacobian's column
// passes into another column's, so a fraction brought back inside its clip can lose its only row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class HtxchClippedStructure : public HostFixture {};

TEST_F(HtxchClippedStructure, StructureFromAGasStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE"};
  start_harness_host(components);
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> fractions;
  };
  const std::vector<Case> cases = {
      {{"HOTPHASE=3"}, {"HOT.FLASH.VFRAC", "HOT.FLASH.LFRAC", "HOT.FLASH.WFRAC"}},
      {{"HOTPHASE=0"}, {"HOT.FLASH.VFRAC"}},
      {{"HOTMIX=1", "HOTMIXPHASE=0"}, {"HOT.MIX.FLASH.VFRAC"}},
      // The standard form clips its fractions as the clipped form does.
      {{"W=0", "HOTPHASE=0"}, {"HOT.FLASH.VFRAC"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words.back());
    HarnessConfig c = word_config("clipped_structure", "HTXCH", "E1", components,
                                  {"HOT=METHANE,ETHANE,WATER", "COLD=PROPANE,NBUTANE,WATER", "COLDPHASE=-1"}, k.words);
    kit::Int errors = 0;
    auto instance = make_instance(c, "E1", errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*instance, 0.5);
    for (const std::string in : {"HOT.IN", "HOT.IN1"})
      if (s.position(in + ".T") > 0) s[in + ".T"] = 250, s[in + ".P"] = 66, s[in + ".FLOW"] = 0.57;
    s["HOT.OUT.T"] = 240, s["COLD.IN.T"] = 100, s["COLD.OUT.T"] = 105, s["COLD.IN.FLOW"] = 0.69;
    // The gas's start: the vapour past 1, the liquids below 0.
    for (const std::string& f : k.fractions) s[f] = f.find("VFRAC") != std::string::npos ? 2.0 : -0.003;
    auto probed = instance->probed_structure(s.x, errors);
    EXPECT_EQ(errors, 0);
    std::sort(probed.begin(), probed.end());
    const std::vector<double> start = s.x;
    for (const std::string& fraction : k.fractions)
      for (double value : {-0.3, 0.05, 0.4, 0.999, 1.3}) {
        s.x = start;
        s[fraction] = value;
        for (const auto& entry : probed_outside(*instance, probed, s.x))
          ADD_FAILURE() << "at " << fraction << " = " << value << ": row " << entry.first << ", "
                        << s.labels[static_cast<std::size_t>(entry.second - 1)] << " not in the structure";
      }
  }
}

// The hot gas flashed at code 0 (walked beside the cold side's flash) starts with a liquid water
// below its dew point, where the block's lookahead (one Rachford-Rice step from the state's
// coefficients) keeps the split unclipped even when it is set past 1; hotter, past its dew point,
// the same step lands past 1 and the liquid's sum row takes the split's excess. The structure
// probed at the start must hold that row's slope in the split.
TEST_F(HtxchClippedStructure, StructureBelowTheDewPointHoldsTheSplitsExcessAboveIt) {
  const std::vector<std::string> components = {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE"};
  start_harness_host(components);
  HarnessConfig c = word_config("clipped_structure", "HTXCH", "E1", components,
                                {"HOT=METHANE,ETHANE,WATER", "COLD=PROPANE,NBUTANE,WATER", "COLDPHASE=-1"},
                                {"HOTPHASE=0"});
  kit::Int errors = 0;
  auto instance = make_instance(c, "E1", errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*instance, 0.5);
  s["HOT.IN.T"] = 250, s["HOT.IN.P"] = 66, s["HOT.IN.FLOW"] = 0.57;
  s["COLD.IN.T"] = 100, s["COLD.OUT.T"] = 105, s["COLD.IN.FLOW"] = 0.69;
  const std::vector<std::string> names = {"METHANE", "ETHANE", "WATER"};
  const std::vector<double> gas = {0.37, 0.20, 0.43}, vapour = {0.46, 0.25, 0.29}, water = {0.001, 0.001, 0.998};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string k = "(" + std::to_string(i + 1) + ")";
    s["HOT.IN.X(" + names[i] + ")"] = s["HOT.OUT.X(" + names[i] + ")"] = gas[i];
    s["HOT.FLASH.VCOMP" + k] = vapour[i], s["HOT.FLASH.LCOMP" + k] = water[i];
  }
  s["HOT.OUT.P"] = s["HOT.FLASH.VPRES"] = s["HOT.FLASH.LPRES"] = 66;
  s["HOT.FLASH.VSUM"] = s["HOT.FLASH.LSUM"] = 1;
  // The start: 240 F, some water condensed.
  const auto at = [&s](double t, double split) {
    s["HOT.OUT.T"] = s["HOT.FLASH.VTEMP"] = s["HOT.FLASH.LTEMP"] = t;
    s["HOT.FLASH.VFRAC"] = split;
  };
  at(240, 0.9);
  auto probed = instance->probed_structure(s.x, errors);
  EXPECT_EQ(errors, 0);
  std::sort(probed.begin(), probed.end());
  // At the start and past the dew point, the split just and well past 1.
  for (double t : {240.0, 260.0, 300.0})
    for (double split : {1.003, 1.3}) {
      at(t, split);
      for (const auto& entry : probed_outside(*instance, probed, s.x))
        ADD_FAILURE() << "at " << t << " F, the split " << split << ": row " << entry.first << ", "
                      << s.labels[static_cast<std::size_t>(entry.second - 1)] << " not in the structure";
    }
}

}  // namespace
}  // namespace qrorb::test
