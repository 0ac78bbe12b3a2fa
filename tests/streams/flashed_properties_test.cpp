// The stream models configured from option words ask their property calls for what a
// configuration file's reader asks at the same phase code: at a code their flash block flashes to
// equilibrium, the property level and the fugacity coefficients its equilibrium rows take (without
// them every phase split solved those rows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/thermo_defaults.h"
#include "qrorb/option_words.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class FlashedProperties : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }
};

TEST_F(FlashedProperties, AsTheReadersCheckAsksAtEachPhaseCode) {
  struct Case {
    std::string type;
    std::vector<std::string> words;
    kit::Int phase;
  };
  const std::vector<Case> cases = {
      {"MIXER", {"LISTS=1,2,3;1,2;1,2,3", "PHASE=0"}, 0},   {"MIXER", {"LISTS=1,2,3;1,2;1,2,3", "PHASE=-2"}, -2},
      {"MIXER", {"LISTS=1,2,3;1,2;1,2,3", "PHASE=1"}, 1},   {"MIXER", {"LISTS=1,2,3;1,2;1,2,3", "PHASE=-1"}, -1},
      {"STRM", {"LIST=1,2,3", "PHASE=0"}, 0},               {"STRM", {"LIST=1,2,3", "PHASE=3"}, 3},
      {"STRM", {"LIST=1,2,3", "PHASE=-1"}, -1},             {"FLNG", {"FLTYPE=2", "PHASE=0"}, 0},
      {"FLNG", {"FLTYPE=2", "PHASE=-2"}, -2},               {"FLNG", {"FLTYPE=2", "PHASE=1"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " PHASE=" + std::to_string(c.phase));
    kit::Int errors = 0;
    auto m = kit::make({c.type, "M1", "", kit::Options::parse(c.words)}, errors);
    ASSERT_EQ(errors, 0);
    const std::vector<kit::Int>* own = m->thermo_options();
    ASSERT_NE(own, nullptr);
    std::vector<kit::Int> reader = kit::checked_thermo_options("M1", {1, 2, 3}, c.phase, errors);
    ASSERT_EQ(errors, 0);
    // The flange's reader asks for the properties its rows read (Z, V, H, FUG) at every code.
    if (c.type == "FLNG") reader[THERMO_OPT_LEVEL - 1] = 4, reader[THERMO_OPT_FUGACITY - 1] = 1;
    for (int w : {THERMO_OPT_LEVEL, THERMO_OPT_FUGACITY})
      EXPECT_EQ((*own)[static_cast<std::size_t>(w - 1)], reader[static_cast<std::size_t>(w - 1)]) << "word " << w;
  }
}

// A distributing range given with DIST stands only where the readers' check keeps one: at the
// vapour-liquid codes, and with free water at code 0 alone. Elsewhere (a liquid-liquid split among
// them) the whole list distributes, as the flash block's fugacity rows are counted for it.
TEST_F(FlashedProperties, TheDistributingRangeStandsWhereTheReadersCheckKeepsIt) {
  struct Case {
    std::string type;
    std::vector<std::string> words;
    kit::Int first, last;
  };
  const std::string lists = "LISTS=1,2,3;1,2;1,2,3", water = "LISTS=1,2,4;1,2;1,2,4";
  const std::vector<Case> cases = {
      {"MIXER", {lists, "PHASE=0", "DIST=1,2"}, 1, 2},
      {"MIXER", {lists, "PHASE=3", "DIST=2,3"}, 2, 3},
      {"MIXER", {lists, "PHASE=-2", "DIST=1,2"}, 1, 3},
      {"MIXER", {lists, "PHASE=-1", "DIST=1,2"}, 1, 3},
      {"MIXER", {lists, "PHASE=1", "DIST=2,3"}, 1, 3},
      {"MIXER", {water, "PHASE=0", "NFW=3", "DIST=2,3"}, 2, 3},
      {"MIXER", {water, "PHASE=3", "NFW=3", "DIST=2,3"}, 1, 3},
      {"MIXER", {water, "PHASE=-1", "NFW=3", "DIST=2,3"}, 1, 3},
      {"STRM", {"LIST=1,2,3", "PHASE=0", "DIST=1,2"}, 1, 2},
      {"STRM", {"LIST=1,2,3", "PHASE=-2", "DIST=1,2"}, 1, 3},
      {"STRM", {"LIST=1,2,4", "PHASE=-1", "NFW=3", "DIST=1,2"}, 1, 3},
      {"FLNG", {"FLTYPE=2", "PHASE=0", "DIST=1,2"}, 1, 2},
      {"FLNG", {"FLTYPE=2", "PHASE=-2", "DIST=1,2"}, 1, 3},
  };
  for (const Case& c : cases) {
    std::string label = c.type;
    for (const auto& w : c.words) label += " " + w;
    SCOPED_TRACE(label);
    kit::Int errors = 0;
    auto m = kit::make({c.type, "M1", "", kit::Options::parse(c.words)}, errors);
    ASSERT_EQ(errors, 0);
    const std::vector<kit::Int>* own = m->thermo_options();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ((*own)[THERMO_OPT_DIST_FIRST - 1], c.first);
    EXPECT_EQ((*own)[THERMO_OPT_DIST_LAST - 1], c.last);
  }
}

}  // namespace
}  // namespace qrorb::test
