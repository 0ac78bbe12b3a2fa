// A configuration file that ends inside a continued list (its last list line ends with a comma,
// perhaps followed by comments): the list reader writes the END-OF-FILE box and the reading
// halts. In every family whose reader reads such lists, each ERROR box the reading writes is an
// error it counts, the END-OF-FILE box among them, however the model's reader reports the list
// reader's status; a list ended by a blank line or by its last line is no such end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "support/error_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

struct ListEnd {
  const char* type;
  std::vector<std::string> words;
  std::string file;
  bool cut;  // the file ends inside the list
};

class ListEndOfFile : public qrorb::test::HostFixture, public ::testing::WithParamInterface<ListEnd> {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }
};

constexpr const char* kEndOfFile = "Unexpected END-OF-FILE found after line";

TEST_P(ListEndOfFile, EveryBoxIsCounted) {
  const ListEnd& c = GetParam();
  write_file("M1.CFG", c.file);
  write_file("M1.cfg", c.file);
  Int errors = 0;
  try {
    qrorb::kit::make({c.type, "M1", dir().string(), qrorb::kit::Options::parse(c.words)}, errors);
  } catch (const qrorb::kit::OptionError&) {
  }
  // The model's reader writes to the message unit; the list readers to it ("ERR") or to the
  // units of "STD" and "OUT", each of which gets a copy.
  const std::string all = messages() + captured(qrorb::test::kStdUnit);
  EXPECT_EQ(qrorb::test::count_error_boxes(all), errors) << c.type << ":\n" << c.file << all;
  EXPECT_EQ(all.find(kEndOfFile) != std::string::npos, c.cut) << c.type << ":\n" << c.file << all;
}

const std::string kMixer = "INLET STREAMS = 2\nOUTLET PHASE = VAPOR\n";

INSTANTIATE_TEST_SUITE_P(
    Kit, ListEndOfFile,
    ::testing::Values(
        // names counted by the shared reader's list door
        ListEnd{"MIXER", {"LDC=5", "MAXIN=4"}, kMixer + "STREAM COMPONENTS = BENZENE, TOLUENE,\n", true},
        ListEnd{"MIXER", {"LDC=5", "MAXIN=4"}, kMixer + "STREAM COMPONENTS = BENZENE,\n! the end\n  ! indented\n", true},
        ListEnd{"MIXER", {"LDC=5", "MAXIN=4"}, kMixer + "STREAM COMPONENTS = BENZENE,\n\n", false},
        ListEnd{"SPLIT", {"LDC=5"}, "STREAM COMPONENTS = BENZENE,\n", true},
        ListEnd{"STRM", {"LDC=5"}, "STREAM COMPONENTS = BENZENE,\n", true},
        ListEnd{"FLNG", {"LDC=5"}, "STREAM COMPONENTS = BENZENE,\n", true},
        ListEnd{"HUMID", {"LDC=5"}, "STREAM COMPONENTS = WATER,\n", true},
        ListEnd{"CSPLT", {}, "STREAM COMPONENTS = BENZENE, TOLUENE,\n", true},
        ListEnd{"XNT", {"LDC=5", "MAXRXN=4", "MAXCOEF=8"}, "STREAM COMPONENTS = BENZENE,\n", true},
        ListEnd{"SVHDR", {"MAXSTR=3", "LDC=4"}, "INLET STREAM 1 COMPONENTS = BENZENE,\n", true},
        ListEnd{"ANLZR", {}, "STREAM COMPONENTS = BENZENE,\n", true},
        ListEnd{"MEAS", {"POOL=24", "USED=2"}, "LINK ATTRIBUTE = A,\n", true},
        // a reals list counted by the stream's reader as the list reader counts it
        ListEnd{"STRM", {"LDC=5"}, "STREAM COMPONENTS = BENZENE, TOLUENE\nCOMPOSITION = 0.5,\n", true},
        // lists whose status the model's reader reports with a box of its own
        ListEnd{"CMAP",
                {},
                "INLET STREAM COMPONENTS = BENZENE, TOLUENE\nOUTLET STREAM COMPONENTS = BENZENE, TOLUENE\n"
                "NO RELATIVE FACTORS COMPONENTS = BENZENE,\n! the end\n",
                true},
        ListEnd{"CMAP",
                {},
                "INLET STREAM COMPONENTS = BENZENE, TOLUENE\nOUTLET STREAM COMPONENTS = BENZENE, TOLUENE\n"
                "INLET COMPONENT TOLUENE = TOLUENE,\n",
                true},
        ListEnd{"CMAP",
                {},
                "INLET STREAM COMPONENTS = BENZENE, TOLUENE\nOUTLET STREAM COMPONENTS = BENZENE, TOLUENE\n"
                "INLET COMPONENT TOLUENE = TOLUENE,\n\n",
                false},
        ListEnd{"ANLZR", {}, "STREAM COMPONENTS = BENZENE, TOLUENE\nSUM LIGHT = BENZENE,\n", true},
        ListEnd{"ANLZR", {}, "STREAM COMPONENTS = BENZENE, TOLUENE\nRATIO BT = BENZENE, TOLUENE,\n", true},
        ListEnd{"ANLZR", {}, "STREAM COMPONENTS = BENZENE, TOLUENE\nTBP CUTPOINTS = 10, 50,\n", true},
        // a line blank before its mark ends a list of reals: no end of the file inside it
        ListEnd{"ANLZR", {}, "STREAM COMPONENTS = BENZENE, TOLUENE\nTBP CUTPOINTS = 10, 50,\n   ! the end\n", false},
        ListEnd{"MATH", {}, "NUMBER OF VARIABLES = 2\nSUM = 1,\n", true},
        // ... and is passed over by a list of integers
        ListEnd{"MATH", {}, "NUMBER OF VARIABLES = 2\nSUM = 1,\n   ! the end\n", true},
        ListEnd{"MATH", {}, "NUMBER OF VARIABLES = 2\nSUM = 1, 2\n", false}));

}  // namespace
