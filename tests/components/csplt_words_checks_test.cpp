// The component splitter configured from option words passes its reader's checks, with the
// reader's boxes and counted errors: a component twice in a list, an outlet component the inlet
// lacks, no outlet, a phase for an outlet beyond the outlet count, free water outside an outlet's
// distributing range; a missing outlet list takes the inlet's; and the mass-flow unit is its
// reader's, M lb/h, with the printed unit the number's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/variable_units.h"
#include "support/error_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CspltWordsChecksTest : public HostFixture {};

TEST_F(CspltWordsChecksTest, RefusedWithTheReadersBoxes) {
  const struct {
    std::vector<std::string> words;
    kit::Int errors;
    std::string line;  // a line of the box written
  } cases[] = {
      // A component twice in a list made two variables of one component and a doubled balance.
      {{"LISTS=1,2,2;1,2;2"}, 1, "  Component \"NBUTANE\" specified more than once "},
      {{"LISTS=1,2,3;1,2,1;3"}, 1, "  as components  1 and  3."},
      {{"LISTS=1,2,3;1,2;2,4"}, 1, "  is not in the inlet stream."},
      {{"LISTS=1,2,3"}, 1, "  for a component splitter model must be "},
      // A phase for an outlet beyond the outlet count was dropped without a word.
      {{"PHASE=1,1,0"}, 1, "  this exceeds the number of streams specified (   2)"},
      {{"LISTS=1,2,5;1,5;2,5", "NFW=2,2", "PHASE=0", "DIST=1,2"}, 2, "  a distributing component of outlet stream ("},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const auto& w : c.words) words += w + " ";
    SCOPED_TRACE(words);
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE", "WATER"});
    clear(kMessageUnit);
    kit::Int errors = 0;
    kit::make({"CSPLT", "CS1", "", kit::Options::parse(c.words)}, errors);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(count_error_boxes(messages()), c.errors);
    EXPECT_NE(messages().find(c.line), std::string::npos) << messages();
  }
}

TEST_F(CspltWordsChecksTest, AMissingOutletListTakesTheInlets) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  kit::Int errors = 0;
  auto m = kit::make({"CSPLT", "CS1", "", kit::Options::parse({"LISTS=1,2,3;;2,3"})}, errors);
  ASSERT_EQ(errors, 0);
  const auto streams = m->streams();
  ASSERT_EQ(streams.size(), 3u);
  EXPECT_EQ(streams[1].ids, (std::vector<kit::Int>{1, 2, 3}));
}

TEST_F(CspltWordsChecksTest, MassFlowsInTheReadersUnitAndPrintedInTheirOwn) {
  // The words' mass flows default to the reader's M lb/h; a unit named makes its factor, and a
  // factor no unit has is refused: the report prints the unit beside the number.
  const struct {
    std::vector<std::string> words;
    std::string unit;
  } cases[] = {{{}, "M lb/h"}, {{"MASSUNIT=KG/H"}, "kg/h"}, {{"MASSFAC=1"}, "lb/h"}};
  for (const auto& c : cases) {
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
    kit::Int errors = 0;
    auto m = kit::make({"CSPLT", "CS1", "", kit::Options::parse(c.words)}, errors);
    ASSERT_EQ(errors, 0);
    EXPECT_EQ(m->quantity_units().mass, c.unit);
  }
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  kit::Int errors = 0;
  EXPECT_THROW(kit::make({"CSPLT", "CS1", "", kit::Options::parse({"MASSFAC=0.5"})}, errors), kit::OptionError);
}

}  // namespace
}  // namespace qrorb::test
