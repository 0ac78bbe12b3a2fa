// A configuration file whose component list has more names than the room the host gives each
// list (LDC, NCMAX): every model whose reader reads such a list through the shared reader boxes it
// once, as its option words refuse it by name, with the first names of the list kept. A file
// that also ends inside the list counts that halt beside it; a list within the room is no such
// list, the file's end inside it alone boxed. A list a model reads past and keeps nowhere has
// no room to pass.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit/families.h"
#include "streams/reader_boxes.h"
#include "support/error_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

struct BeyondRoom {
  const char* type;
  std::vector<std::string> words;
  std::string file;
  Int errors;
  std::vector<std::string> room;  // the room box's lines after the reading frame (none: no such box)
  bool cut;                       // the file ends inside the list (the list reader's END-OF-FILE box)
};

void PrintTo(const BeyondRoom& c, std::ostream* os) { *os << c.type << ":\n" << c.file; }

class ListBeyondRoom : public qrorb::test::HostFixture, public ::testing::WithParamInterface<BeyondRoom> {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }
};

constexpr const char* kHalted = "Unexpected END-OF-FILE found after line";

TEST_P(ListBeyondRoom, BoxedOnceAndCounted) {
  const BeyondRoom& c = GetParam();
  write_file("M1.CFG", c.file);
  write_file("M1.cfg", c.file);
  Int errors = 0;
  try {
    qrorb::kit::make({c.type, "M1", dir().string(), qrorb::kit::Options::parse(c.words)}, errors);
  } catch (const qrorb::kit::OptionError&) {
  }
  const std::string all = messages() + captured(qrorb::test::kStdUnit);
  EXPECT_EQ(errors, c.errors) << c.type << ":\n" << c.file << all;
  EXPECT_EQ(qrorb::test::count_error_boxes(all), errors) << c.type << ":\n" << c.file << all;
  EXPECT_EQ(all.find(kHalted) != std::string::npos, c.cut) << c.type << ":\n" << c.file << all;
  if (c.room.empty()) {
    EXPECT_EQ(all.find("Too many components"), std::string::npos) << c.type << ":\n" << c.file << all;
  } else {
    const std::string box = qrorb::test::reading_box("M1", c.room);
    EXPECT_NE(all.find(box), std::string::npos) << c.type << ":\n" << c.file << "--- wanted:\n" << box << "--- got:\n"
                                                << all;
  }
}

// The room box of a list on line `line` (six columns) past `room` names of the room word `word`.
std::vector<std::string> room_box_lines(const std::string& line, int room, const std::string& word) {
  return {"  Too many components listed on line " + line, "  more than " + std::to_string(room) + " components, and",
          "  " + word + " gives the lists room for " + std::to_string(room) + "."};
}

// A list statement of `n` names of `name`, five a line.
std::string names_statement(const std::string& keyword, int n, const std::string& name) {
  std::string s = keyword + " = " + name;
  for (int i = 1; i < n; ++i) s += (i % 5 == 0 ? ",\n  " : ", ") + name;
  return s + "\n";
}

const std::string kMixerHead = "INLET STREAMS = 2\nOUTLET PHASE = VAPOR\n";
const std::string kThreeNames = "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n";
const std::vector<std::string> kLdcBox = room_box_lines("     1", 2, "LDC");

INSTANTIATE_TEST_SUITE_P(
    Kit, ListBeyondRoom,
    ::testing::Values(
        // the flange: one name past the room, over continuation lines, and with the file's end
        // inside the list (at one name past the room, where the list reader's status alone
        // leaves open which it counts, and further)
        BeyondRoom{"FLNG", {"LDC=2"}, kThreeNames, 1, kLdcBox, false},
        BeyondRoom{"FLNG", {"LDC=2"}, "STREAM COMPONENTS = BENZENE,\n  TOLUENE,\n  PROPANE, WATER\nOUTLET PHASE = VAPOR\n",
                   1, kLdcBox, false},
        BeyondRoom{"FLNG", {"LDC=2"}, "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE,\n", 2, kLdcBox, true},
        BeyondRoom{"FLNG", {"LDC=2"}, "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE, WATER,\n", 2, kLdcBox, true},
        BeyondRoom{"FLNG", {"LDC=2"}, "STREAM COMPONENTS = BENZENE, TOLUENE,\n  PROPANE, WATER\n", 1, kLdcBox, false},
        // a list within the room that the file's end cuts: its END-OF-FILE box alone
        BeyondRoom{"FLNG", {"LDC=2"}, "STREAM COMPONENTS = BENZENE, TOLUENE,\n", 1, {}, true},
        // the other stream models
        BeyondRoom{"SPLIT", {"LDC=2"}, kThreeNames + "OUTLET STREAMS = 2\n", 1, kLdcBox, false},
        BeyondRoom{"STRM", {"LDC=2"}, kThreeNames, 1, kLdcBox, false},
        BeyondRoom{"MIXER", {"LDC=2", "MAXIN=4"}, kMixerHead + kThreeNames, 1, room_box_lines("     3", 2, "LDC"), false},
        BeyondRoom{"SVHDR", {"MAXSTR=3", "LDC=2"}, "INLET STREAM 1 COMPONENTS = BENZENE, TOLUENE, PROPANE\nINLET MATERIAL STREAMS = 1\n", 1, kLdcBox,
                   false},
        // humidity, the extent reactor, the component splitter and the analyzer's stream
        BeyondRoom{"HUMID", {"LDC=2"}, "STREAM COMPONENTS = WATER, BENZENE, TOLUENE\n", 1, kLdcBox, false},
        BeyondRoom{"XNT", {"LDC=2", "MAXRXN=4", "MAXCOEF=8"}, kThreeNames, 1, kLdcBox, false},
        BeyondRoom{"CSPLT", {}, names_statement("STREAM COMPONENTS", 21, "BENZENE") + "OUTLET STREAMS = 1\n", 1, room_box_lines("     1", 20, "NCMAX"), false},
        BeyondRoom{"ANLZR", {"NCMAX=2"}, kThreeNames, 1, room_box_lines("     1", 2, "NCMAX"), false},
        // the measurement's link attributes are read past, however many
        BeyondRoom{"MEAS", {"POOL=24", "USED=2"}, names_statement("LINK ATTRIBUTE", 70, "A"), 0, {}, false}));

// The words' door refuses such a list by name, in the words of the reader's box.
class ListBeyondRoomWords : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }
};

TEST_F(ListBeyondRoomWords, RefusedByNameInTheBoxWords) {
  std::string inlet21 = "1";
  for (int i = 1; i < 21; ++i) inlet21 += ",1";
  const struct {
    const char* type;
    std::vector<std::string> words;
    std::string refusal;
  } cases[] = {
      {"FLNG", {"LDC=2", "LIST=1,2,3"}, "option LIST: 3 components, and LDC gives the lists room for 2"},
      {"CSPLT", {"LISTS=" + inlet21 + ";1"}, "option LISTS: 21 components, and NCMAX gives the lists room for 20"},
  };
  for (const auto& c : cases) {
    Int errors = 0;
    std::string what;
    try {
      qrorb::kit::make({c.type, "M1", "", qrorb::kit::Options::parse(c.words)}, errors);
    } catch (const qrorb::kit::OptionError& e) {
      what = e.what();
    }
    EXPECT_NE(what.find(c.refusal), std::string::npos) << c.type << ": " << what;
  }
}

}  // namespace
