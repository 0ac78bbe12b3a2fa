#include <fstream>
#include <string>
#include <vector>

#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class FilesTest : public HostFixture {
 protected:
  qr_int open(qr_int unit, const std::string& directory, const std::string& stem, const std::string& ext,
              const std::string& options) {
    qr_int status = -1;
    KAV_OPEN(&unit, directory.data(), stem.data(), ext.data(), options.data(), &status,
             static_cast<qr_len>(directory.size()), static_cast<qr_len>(stem.size()), static_cast<qr_len>(ext.size()),
             static_cast<qr_len>(options.size()));
    return status;
  }
  qr_int close(qr_int unit, const std::string& options = "STATUS=KEEP") {
    qr_int status = -1;
    KAV_CLOSE(&unit, options.data(), &status, static_cast<qr_len>(options.size()));
    return status;
  }
  std::string first_record(qr_int unit) {
    char rec[20];
    if (qrorb_rt_read_record(unit, rec, 20) != 0) return "<none>";
    return std::string(rec, 20);
  }
  std::string read_back(const std::string& name) {
    std::ifstream in(dir() / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(FilesTest, ReadOnlyOpenJoinsDirectoryStemAndExtension) {
  write_file("MIX1.CFG", "TITLE = one\n");
  const std::string d = padded(dir().string(), 64);  // a 64-character directory field
  for (const std::string options : {"STATUS=OLD,READONLY", "STATUS=OLD, READONLY", "status = old , readonly"}) {
    EXPECT_EQ(open(11, d, "MIX1            ", "CFG", options), 0) << options;
    EXPECT_EQ(first_record(11), padded("TITLE = one", 20)) << options;
    EXPECT_EQ(close(11), 0);
  }
  EXPECT_EQ(open(11, dir().string() + "/", "MIX1", "CFG", "STATUS=OLD,READONLY"), 0);
  EXPECT_EQ(close(11), 0);
  // A blank directory leaves the stem as the whole path; a blank extension adds no dot.
  write_file("ORB", "x\n");
  EXPECT_EQ(open(12, "   ", (dir() / "ORB").string(), "   ", "STATUS=OLD, READONLY"), 0);
  EXPECT_EQ(close(12), 0);
}

TEST_F(FilesTest, AFileToReadIsFoundWhoseExtensionDiffersInCase) {
  write_file("LOWER.cfg", "lower\n");
  write_file("UPPER.CFG", "upper\n");
  const std::string d = dir().string();
  const std::pair<const char*, const char*> cases[] = {{"LOWER", "CFG"}, {"UPPER", "cfg"}};
  for (const auto& [stem, ext] : cases) {
    EXPECT_EQ(open(11, d, stem, ext, "STATUS=OLD,READONLY"), 0) << stem;
    EXPECT_EQ(first_record(11).substr(0, 5), padded(std::string(stem) == "LOWER" ? "lower" : "upper", 5)) << stem;
    EXPECT_EQ(close(11), 0);
  }
  // With both spellings on disk the exact name is taken.
  write_file("BOTH.cfg", "small\n");
  write_file("BOTH.CFG", "large\n");
  EXPECT_EQ(open(11, d, "BOTH", "cfg", "STATUS=OLD,READONLY"), 0);
  EXPECT_EQ(first_record(11).substr(0, 5), "small");
  EXPECT_EQ(close(11), 0);
  EXPECT_EQ(open(11, d, "BOTH", "CFG", "STATUS=OLD,READONLY"), 0);
  EXPECT_EQ(first_record(11).substr(0, 5), "large");
  EXPECT_EQ(close(11), 0);
  // A name that differs elsewhere is not found.
  EXPECT_NE(open(11, d, "lower", "CFG", "STATUS=OLD,READONLY"), 0);
}

TEST_F(FilesTest, FailuresGiveNonZeroStatusNeverACrash) {
  struct Case {
    std::string stem, ext, options;
    qr_int status;
  };
  write_file("THERE.CFG", "x\n");
  const std::vector<Case> cases{
      {"MISSING", "CFG", "STATUS=OLD,READONLY", 1},
      {"MISSING", "CFG", "STATUS = OLD", 1},
      {"MISSING", "CFG", "STATUS = OLD, ACCESS = APPEND", 1},
      {"THERE", "CFG", "STATUS=NEW", 1},
      {"THERE", "CFG", "STATUS=SCRATCH", 2},
      {"THERE", "CFG", "READONLY, ACCESS=APPEND", 2},
      {"THERE", "CFG", "SHARED", 2},
      {"    ", "CFG", "STATUS=OLD,READONLY", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(open(13, dir().string(), c.stem, c.ext, c.options), c.status) << c.options;
  EXPECT_EQ(qrorb_rt_is_open(13), 0);
  EXPECT_EQ(close(13), 1);  // not open
  EXPECT_EQ(open(13, dir().string(), "THERE", "CFG", "STATUS=OLD"), 0);
  EXPECT_EQ(close(13, "STATUS=DELETE"), 2);
  EXPECT_EQ(qrorb_rt_is_open(13), 1);
  EXPECT_EQ(close(13), 0);
}

TEST_F(FilesTest, WritingModes) {
  // UNKNOWN writes from the start; APPEND adds; OLD+APPEND needs the file.
  EXPECT_EQ(open(14, dir().string(), "SIDE", "PBD", "STATUS=UNKNOWN"), 0);
  qrorb_rt_write_line(14, "first", 5);
  EXPECT_EQ(close(14), 0);
  EXPECT_EQ(open(14, dir().string(), "SIDE", "PBD", "STATUS = OLD, ACCESS = APPEND"), 0);
  qrorb_rt_write_line(14, "second", 6);
  EXPECT_EQ(close(14), 0);
  EXPECT_EQ(read_back("SIDE.PBD"), "first\nsecond\n");
  EXPECT_EQ(open(14, dir().string(), "SIDE", "PBD", "STATUS=UNKNOWN"), 0);
  EXPECT_EQ(close(14), 0);
  EXPECT_EQ(read_back("SIDE.PBD"), "");
  EXPECT_EQ(open(14, dir().string(), "NEWK", "KVL", "STATUS = UNKNOWN, ACCESS = APPEND"), 0);
  qrorb_rt_write_line(14, "k", 1);
  EXPECT_EQ(qrorb_rt_rewind(14), 0);
  qrorb_rt_write_line(14, "again", 5);
  EXPECT_EQ(close(14), 0);
  EXPECT_EQ(read_back("NEWK.KVL"), "again\n");
}

TEST_F(FilesTest, RewindReadsAgainFromTheFirstRecord) {
  open_config("MEAS1", "A = 1\nB = 2\n");
  EXPECT_EQ(first_record(kCfgUnit), padded("A = 1", 20));
  EXPECT_EQ(first_record(kCfgUnit), padded("B = 2", 20));
  EXPECT_EQ(first_record(kCfgUnit), "<none>");
  EXPECT_EQ(qrorb_rt_rewind(kCfgUnit), 0);
  EXPECT_EQ(first_record(kCfgUnit), padded("A = 1", 20));
}

TEST_F(FilesTest, InquireExistence) {
  write_file("COL1.PBD", "x\n");
  struct Case {
    std::string stem, inquiry;
    bool exists;
    qr_int status;
  };
  const std::vector<Case> cases{{"COL1", "EXIST", true, 0},
                                {"COL2", "EXIST", false, 0},
                                {"COL1", "OPENED", false, 2}};
  for (const auto& c : cases) {
    const qr_int unit = 0;
    qr_logical answer = 99;
    qr_int status = -1;
    KAV_INQUIRE(&unit, dir().string().data(), c.stem.data(), "PBD", c.inquiry.data(), const_cast<char*>(" "), &answer,
                &status, static_cast<qr_len>(dir().string().size()), static_cast<qr_len>(c.stem.size()), 3,
                static_cast<qr_len>(c.inquiry.size()), 1);
    EXPECT_EQ(answer & 1, c.exists ? 1 : 0) << c.stem << " " << c.inquiry;
    EXPECT_EQ(status, c.status) << c.inquiry;
  }
}

}  // namespace
}  // namespace qrorb::test
