// The pump's flashed streams (the outlet, the suction block, the mixed stream) each through the
// property options' check a configuration reader ends with, at their own phase code and free
// water: free water at code 0 whose water follows the distributing range is refused with the
// check's box, one error per stream, while the short form (no flash), a range holding the water
// and a range that does not stand (a code of the pump's at which the whole list distributes) are
// taken.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "kit/families.h"
#include "kit/options.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

const std::vector<std::string> kRangeComponents = {"NHEXANE", "NHEPTANE", "WATER"};
const std::string kNotDistributing = "  water is not a distributing component.";

qrorb::kit::Int range_boxes(const std::string& text, const std::string& line) {
  qrorb::kit::Int n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

class PumpFreeWaterRange : public qrorb::test::HostFixture {};

TEST_F(PumpFreeWaterRange, WaterAfterTheRangeAtCodeZeroRefusedPerStream) {
  struct Case {
    std::vector<std::string> words;
    qrorb::kit::Int errors;
  };
  const std::vector<Case> cases = {
      {{"PHASE=0", "NFW=3", "DIST=1,2"}, 1},
      {{"PHASE=0", "SUCTION=1", "SPHASE=0", "SNFW=3", "DIST=1,1"}, 1},
      {{"PHASE=0", "NFW=3", "SUCTION=1", "SPHASE=0", "SNFW=3", "DIST=1,2"}, 2},
      {{"PHASE=0", "NFW=3", "DIST=1,2", "MIX=2", "MIXPHASE=0"}, 1},
      {{"PHASE=0", "NFW=3", "DIST=1,3"}, 0},
      {{"PHASE=0", "NFW=3"}, 0},
      // Codes at which the whole list distributes, for the stream or for another the pump flashes:
      // the range given does not stand, and the blocks take the water in.
      {{"PHASE=-1", "NFW=3", "DIST=1,2"}, 0},
      {{"PHASE=3", "NFW=3", "DIST=1,2"}, 0},
      {{"PHASE=0", "NFW=3", "DIST=1,2", "MIX=1"}, 0},
      {{"SUCTION=1", "SPHASE=0", "SNFW=3", "DIST=1,2", "PHASE=-1", "NFW=3"}, 0},
      {{"FORM=0", "PHASE=0", "NFW=3", "DIST=1,2"}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"COMPONENTS=1,2,3"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    SCOPED_TRACE(::testing::PrintToString(words));
    qrorb::test::start_harness_host(kRangeComponents);
    clear(qrorb::test::kMessageUnit);
    qrorb::kit::Int errors = 0;
    qrorb::kit::make({"PUMP", "P1", "", qrorb::kit::Options::parse(words)}, errors);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(range_boxes(messages(), kNotDistributing), c.errors) << messages();
  }
}

// Water before the range is one the vapour keeps: as a reader leaves it, the stream has no free
// water and its flash block no free-water slot.
TEST_F(PumpFreeWaterRange, WaterBeforeTheRangeLeavesNoFreeWater) {
  qrorb::test::start_harness_host(kRangeComponents);
  auto labels = [](const std::vector<std::string>& words) {
    qrorb::kit::Int errors = 0;
    auto m = qrorb::kit::make({"PUMP", "P1", "", qrorb::kit::Options::parse(words)}, errors);
    EXPECT_EQ(errors, 0);
    return m->labels();
  };
  const auto before = labels({"COMPONENTS=3,1,2", "PHASE=0", "NFW=1", "DIST=2,3"});
  EXPECT_EQ(before, labels({"COMPONENTS=3,1,2", "PHASE=0", "DIST=2,3"}));
  EXPECT_NE(before, labels({"COMPONENTS=3,1,2", "PHASE=0", "NFW=1"}));
}

// Free water over a list of water alone leaves no second component to form the other phase: the
// same check refuses it with its box, once for each flashed stream that asks for it.
TEST_F(PumpFreeWaterRange, FreeWaterOfWaterAloneRefusedPerStream) {
  const std::string one_component = "  one component is present.";
  const std::vector<std::pair<std::vector<std::string>, qrorb::kit::Int>> cases = {
      {{"COMPONENTS=WATER", "PHASE=0", "NFW=1"}, 1},
      {{"COMPONENTS=WATER", "PHASE=0", "NFW=1", "SUCTION=1", "SPHASE=0", "SNFW=1"}, 2},
      {{"COMPONENTS=WATER", "PHASE=0"}, 0},
  };
  for (const auto& [words, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(words));
    qrorb::test::start_harness_host({"WATER"});
    clear(qrorb::test::kMessageUnit);
    qrorb::kit::Int errors = 0;
    qrorb::kit::make({"PUMP", "P1", "", qrorb::kit::Options::parse(words)}, errors);
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(range_boxes(messages(), one_component), expected) << messages();
  }
}

}  // namespace
