// The stream specification, the flange and the stream header configured from option words run
// their readers' checks: what a reader boxes after reading a file, the words give the same box
// for, each counting one error; and what a reader boxes in a list it reads, the words box alike.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/families.h"
#include "streams/reader_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class ReaderChecksFromWords : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }
};

struct BoxedWords {
  const char* type;
  std::vector<std::string> words;
  std::vector<std::string> box;  // the box's lines after the reading frame
};

TEST_F(ReaderChecksFromWords, BoxedAsTheReaderBoxesThem) {
  const BoxedWords cases[] = {
      // a header with no stream at all: no material stream and no information stream
      {"SVHDR",
       {"INFOIN=0"},
       {"  The stream header lists no streams: its inlet and ", "  outlet stream counts add up to    0."}},
      {"SVHDR",
       {},
       {"  The stream header lists no streams: its inlet and ", "  outlet stream counts add up to    0."}},
      // a material stream without components
      {"SVHDR", {"IN=1;;2"}, {"  The Components for inlet stream  (   2) ", "  have not been specified."}},
      // the stream specification: a stream without components, at a flashed phase code or not
      {"STRM", {"LIST="}, {"  The STREAM COMPONENTS have not been specified."}},
      {"STRM", {"LIST=", "PHASE=0"}, {"  The STREAM COMPONENTS have not been specified."}},
      {"STRM",
       {"LIST=1,2,4", "NFW=3", "PHASE=0", "DIST=1,2"},
       {"  A separate water phase has been specified but ", "  water is not a distributing component."}},
      // the flange: a stream without components; free water outside the distributing range (the
      // property options' check); a range kept at a flashed code that runs backwards
      {"FLNG", {"LIST="}, {"  The Components for the stream  ", "  have not been specified."}},
      {"FLNG",
       {"LIST=1,2,3,4", "NFW=4", "PHASE=0", "FLTYPE=2", "DIST=1,3"},
       {"  A separate water phase has been specified but ", "  water is not a distributing component."}},
      {"FLNG",
       {"PHASE=0", "DIST=3,1"},
       {"  First distributing component \"PROPANE\"", "  follows the last distributing component \"BENZENE\"."}},
  };
  for (const BoxedWords& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + (c.words.empty() ? "" : c.words.front()));
    clear(qrorb::test::kMessageUnit);
    Int errors = 0;
    qrorb::kit::make({c.type, "M1", "", qrorb::kit::Options::parse(c.words)}, errors);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(messages(), qrorb::test::reading_box("M1", c.box));
  }
}

// A component given twice in a list, from words and from the file that states them: the reader's
// box, counted once, beside the boxes of the checks that follow it (a list without repeats is
// not told apart from one whose words the host refuses by name); once an error is counted, a later
// list is not searched for repeats.
TEST_F(ReaderChecksFromWords, RepeatsBoxedAlikeThroughBothDoors) {
  struct Doors {
    const char* type;
    std::vector<std::string> words;
    std::string file;
    Int errors;
  };
  const std::string strm = "MODEL TYPE = STREAM\nMASS FLOW UNITS = LB/H\nVOLUME FLOW UNITS = CFM\n";
  const std::string flng = "MODEL TYPE = ORB\nSELVA STREAM TYPE = FLOW\n";
  const std::string svhdr = "MODEL TYPE = SVHDR\n";
  const Doors cases[] = {
      {"STRM", {"LIST=1,2,1"}, strm + "STREAM COMPONENTS = BENZENE, TOLUENE, BENZENE\nOUTLET PHASE = LIQUID\n", 1},
      {"STRM",
       {"LIST=1,1,2,2"},
       strm + "STREAM COMPONENTS = BENZENE, BENZENE, TOLUENE, TOLUENE\nOUTLET PHASE = LIQUID\n",
       2},
      // beside a reversed distributing range, which the checks after the statements box
      {"STRM",
       {"LIST=1,1,2", "PHASE=0", "DIST=3,1"},
       strm + "STREAM COMPONENTS = BENZENE, BENZENE, TOLUENE\nOUTLET PHASE = MIXED\n"
              "FIRST DISTRIBUTING COMPONENT = TOLUENE\nLAST DISTRIBUTING COMPONENT = BENZENE\n",
       2},
      {"FLNG", {"LIST=1,2,1"}, flng + "STREAM COMPONENTS = BENZENE, TOLUENE, BENZENE\nOUTLET PHASE = VAPOR\n", 1},
      {"FLNG",
       {"LIST=1,1,2", "PHASE=0", "DIST=3,1"},
       flng + "STREAM COMPONENTS = BENZENE, BENZENE, TOLUENE\nOUTLET PHASE = MIXED\n"
       "FIRST DISTRIBUTING COMPONENT = TOLUENE\nLAST DISTRIBUTING COMPONENT = BENZENE\n",
       2},
      {"SVHDR",
       {"IN=1,2,1"},
       svhdr + "INLET MATERIAL STREAMS = 1\nINLET STREAM 1 COMPONENTS = BENZENE, TOLUENE, BENZENE\n",
       1},
      // the second inlet's repeat and the outlet's follow a counted error: not searched
      {"SVHDR",
       {"IN=1,1,2,2;3,3", "OUT=2,2"},
       svhdr + "INLET MATERIAL STREAMS = 2\nINLET STREAM 1 COMPONENTS = BENZENE, BENZENE, TOLUENE, TOLUENE\n"
               "INLET STREAM 2 COMPONENTS = PROPANE, PROPANE\n"
               "OUTLET MATERIAL STREAMS = 1\nOUTLET STREAM 1 COMPONENTS = TOLUENE, TOLUENE\n",
       2},
      // an outlet's repeat beside an inlet without components, which the checks after the
      // statements box
      {"SVHDR",
       {"IN=;1,2", "OUT=3,1,3"},
       svhdr + "INLET MATERIAL STREAMS = 2\nINLET STREAM 2 COMPONENTS = BENZENE, TOLUENE\n"
               "OUTLET MATERIAL STREAMS = 1\nOUTLET STREAM 1 COMPONENTS = PROPANE, BENZENE, PROPANE\n",
       2},
  };
  auto through = [&](const qrorb::kit::Config& config) {
    clear(qrorb::test::kMessageUnit);
    Int errors = 0;
    try {
      qrorb::kit::make(config, errors);
    } catch (const qrorb::kit::OptionError& e) {
      ADD_FAILURE() << "refused by the host: " << e.what();
    }
    return std::pair<std::string, Int>{messages(), errors};
  };
  for (const Doors& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.words.front());
    const auto words = through({c.type, "M1", "", qrorb::kit::Options::parse(c.words)});
    const auto read = through({c.type, "M1", write_config("M1", c.file), {}});
    EXPECT_EQ(words.second, c.errors) << words.first;
    EXPECT_EQ(read.second, c.errors) << read.first;
    EXPECT_EQ(words.first, read.first);
  }
}

}  // namespace
