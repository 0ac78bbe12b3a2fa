// The component mapper configured from option words passes its reader's checks, with the reader's
// boxes and counted errors: reorder mode with lists of different lengths or with slots, an inlet
// component no slot maps, a NOREL component the outlet lacks, a component twice in a list; and the
// host's counts that no row can evaluate are refused when the instance is configured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "support/error_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CmapWordsChecksTest : public HostFixture {};

TEST_F(CmapWordsChecksTest, RefusedWithTheReadersBoxes) {
  const struct {
    std::vector<std::string> words;
    kit::Int errors;
    std::string line;  // a line of the box written
  } cases[] = {
      // Reorder mode: a slot of its own (it corrupted the heap in RES), lists of different lengths
      // either way (an outlet of two fractions; a report reading past its names).
      {{"IN=1,2,3", "OUT=1,2,3", "SLOTS=1,2", "MODE=1"}, 1, "  Executing in REORDER mapping mode does"},
      {{"IN=1,2", "OUT=1,2,3,4", "MODE=1"}, 1, "   NCIN =   2 NCOUT =   4."},
      {{"IN=1,2,3,4", "OUT=1,2", "MODE=1"}, 1, "   NCIN =   4 NCOUT =   2."},
      {{"SLOTS=1,1", "MODE=1"}, 1, "  NOT allow component mapping specifications."},
      // Coverage: an inlet component without a slot lost its mass.
      {{"IN=1,2,3,4", "OUT=1,2,3"}, 1, "  Inlet component \"NHEXANE\""},
      {{"IN=1,2,3", "DEFAULT=NO"}, 3, "  does not have an outlet component mapping."},
      {{"IN=1,2,3", "OUT=1,2,3", "NOREL=4"}, 1, "  FACTOR COMPONENTS statement does not appear"},
      // A component twice in a list.
      {{"IN=1,1,2", "OUT=1,2"}, 1, "  Component \"PROPANE\" specified more than once "},
      {{"IN=1,2", "OUT=2,1,2"}, 1, "  as components  1 and  3."},
      // A slot whose outlet component the outlet list lacks.
      {{"IN=1,2,3", "OUT=1,2,3", "SLOTS=1,4"}, 1, "  not found in OUTLET component list."},
      // The host's counts, refused when configured rather than on every residual call.
      {{"IN=1,2,3", "OUT=1,2,3", "NDIST=1", "DIST=4,1,1"}, 1, " distribution codes must be 0, 1, 2 or 3."},
      {{"IN=1,2,3", "OUT=1,2,3", "NKNOT=1"}, 1, " skewing needs at least two knots."},
      {{"IN=1,2,3", "OUT=1,2,3", "NKNOT=2", "NDIST=1", "DIST=2"}, 1, "cannot both be given."},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const auto& w : c.words) words += w + " ";
    SCOPED_TRACE(words);
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"});
    clear(kMessageUnit);
    kit::Int errors = 0;
    kit::make({"CMAP", "CMAP1", "", kit::Options::parse(c.words)}, errors);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(count_error_boxes(messages()), c.errors);
    EXPECT_NE(messages().find(c.line), std::string::npos) << messages();
  }
}

TEST_F(CmapWordsChecksTest, TakenWhereTheReaderTakesThem) {
  // Reorder mode keeps its default slots whatever DEFAULT says; 3 and 4 map as 2 does.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"IN=1,2,3", "OUT=3,1,2", "MODE=1", "DEFAULT=NO"},
        std::vector<std::string>{"IN=1,2", "OUT=2,1", "SLOTS=1,1;2,2", "DEFAULT=NO"},
        std::vector<std::string>{"MODE=3"}, std::vector<std::string>{"MODE=4", "NOREL=3"}}) {
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"});
    clear(kMessageUnit);
    kit::Int errors = 0;
    auto m = kit::make({"CMAP", "CMAP1", "", kit::Options::parse(words)}, errors);
    EXPECT_EQ(errors, 0) << words.front() << messages();
    EXPECT_NE(m, nullptr);
  }
}

}  // namespace
}  // namespace qrorb::test
