// The component splitter's and mapper's heat-stream words beside a configuration error: a count
// refused by name refuses the words alone, with no box written, as a refused word refuses them
// anywhere; the file that states the count (INLET or OUTLET HEAT STREAMS) boxes it beside the
// error. (Read after the configuration's boxes, the refusal was passed over for them: the words
// counted one error fewer than the file.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "support/error_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class HeatStreamWordsTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE", "WATER"});
  }
};

TEST_F(HeatStreamWordsTest, RefusedCountBesideARepeatRefusesTheWordsAlone) {
  // A component twice in the inlet's list, through each door.
  const std::string csplt =
      "MODEL TYPE = CSPLIT\nINLET STREAM COMPONENTS = PROPANE, NBUTANE, NBUTANE\nOUTLET STREAMS = 2\n"
      "OUTLET STREAM 1 COMPONENTS = PROPANE, NBUTANE\nOUTLET STREAM 2 COMPONENTS = NBUTANE\n";
  const std::string cmap =
      "MODEL TYPE = CMAP\nINLET STREAM COMPONENTS = PROPANE, PROPANE, NBUTANE\n"
      "OUTLET STREAM COMPONENTS = PROPANE, NBUTANE\n";
  const struct {
    const char* type;
    std::vector<std::string> repeat;
    std::string file;
    std::string word, statement;
  } cases[] = {
      {"CSPLT", {"LISTS=1,2,2;1,2;2"}, csplt, "HEATIN=-1", "INLET HEAT STREAMS = -1"},
      {"CSPLT", {"LISTS=1,2,2;1,2;2"}, csplt, "HEATOUT=2", "OUTLET HEAT STREAMS = 2"},
      {"CMAP", {"IN=1,1,2", "OUT=1,2"}, cmap, "HEATIN=-1", "INLET HEAT STREAMS = -1"},
      {"CMAP", {"IN=1,1,2", "OUT=1,2"}, cmap, "HEATOUT=2", "OUTLET HEAT STREAMS = 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.word);
    std::vector<std::string> words = c.repeat;
    words.push_back(c.word);
    clear(kMessageUnit);
    kit::Int errors = 0;
    EXPECT_THROW(kit::make({c.type, "M1", "", kit::Options::parse(words)}, errors), kit::OptionError);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(messages(), "");
    clear(kMessageUnit);
    errors = 0;
    kit::make({c.type, "M1", write_config("M1", c.file + c.statement + "\n"), {}}, errors);
    EXPECT_EQ(errors, 2) << messages();
    EXPECT_EQ(count_error_boxes(messages()), 2) << messages();
  }
}

}  // namespace
}  // namespace qrorb::test
