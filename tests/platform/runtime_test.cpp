/*
 * Checks the host side of the runtime: named settings, units that capture or read lines, and the
 * stop call. Settings are stored through host:: and read back through the KAV_ calls, while files
 * are opened on a unit number, read record by record and closed. A status of 0 means success and
 * -1 the end of the file.
 */
#include <fstream>

#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class RuntimeTest : public HostFixture {};

TEST_F(RuntimeTest, SettingsIgnoreTrailingBlanksInNames) {
  host::set_int("OUT", 12);
  host::set_real("DDX", 1e-6);
  host::set_text("MDL", "MIX1");
  EXPECT_EQ(KAV_INT("OUT ", 4), 12);
  EXPECT_EQ(KAV_DBLE("DDX ", 4), 1e-6);
  char mdl[16];
  KAV_CHAR(mdl, 16, "MDL", 3);
  EXPECT_EQ(std::string(mdl, 16), padded("MIX1", 16));
  char unset[8];
  KAV_CHAR(unset, 8, "KAVD", 4);
  EXPECT_EQ(std::string(unset, 8), std::string(8, ' '));
  // An integer that was never set reads as 0, just as unset text reads as blanks.
  EXPECT_EQ(KAV_INT("NOPE", 4), 0);
}

TEST_F(RuntimeTest, BufferUnitsCaptureLinesAndFilesReadRecords) {
  // The length 5 leaves out the trailing blanks of the literal.
  qrorb_rt_write_line(kReportUnit, "hello   ", 5);
  EXPECT_EQ(captured(kReportUnit), "hello\n");

  // The carriage return must not reach the record, and the tab comes back as a single blank.
  const auto path = write_file("in.txt", "first\r\nsecond\tx\n");
  const std::string p = path.string();
  ASSERT_EQ(qrorb_rt_open(20, p.data(), static_cast<qr_len>(p.size()), 1, 0), 0);
  char rec[10];
  EXPECT_EQ(qrorb_rt_read_record(20, rec, 10), 0);
  EXPECT_EQ(std::string(rec, 10), padded("first", 10));
  EXPECT_EQ(qrorb_rt_read_record(20, rec, 10), 0);
  EXPECT_EQ(std::string(rec, 10), padded("second x", 10));
  EXPECT_EQ(qrorb_rt_read_record(20, rec, 10), -1);
  EXPECT_EQ(qrorb_rt_close(20), 0);
  EXPECT_NE(qrorb_rt_close(20), 0);
  const std::string missing = (dir() / "none.txt").string();
  EXPECT_NE(qrorb_rt_open(21, missing.data(), static_cast<qr_len>(missing.size()), 1, 0), 0);
}

TEST_F(RuntimeTest, StopIsInterceptedByTheHost) { EXPECT_THROW(qrorb_rt_stop(" ", 1), host::RunStopped); }

}  // namespace
}  // namespace qrorb::test
