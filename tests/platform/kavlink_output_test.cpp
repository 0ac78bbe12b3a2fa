/*
 * Checks the channel writer KAV_WRITE and the page, pause and prompt calls against the text
 * captured on each unit. Text goes in as one flat array of 132-character lines with a line count,
 * and a channel list decides which units receive it. Captured text is cleared before a unit is
 * checked again, so each comparison sees one write only.
 */
#include <string>
#include <vector>

#include "qrorb/kavlink.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class OutputTest : public HostFixture {};

TEST_F(OutputTest, ChannelListsReachEachNamedUnit) {
  std::string buffer(40 * 132, ' ');
  auto put = [&](int i, std::string_view text) {
    buffer.replace(static_cast<std::size_t>((i - 1) * 132), text.size(), text);
  };
  put(2, "     +---------------------- ERROR ---------------------+");
  put(4, "       Line four");
  const std::string expected = lines(
      {"", "     +---------------------- ERROR ---------------------+", "", "       Line four"});
  const qr_int count = 40;
  for (const std::string channels : {"STD,ERR", "STD, ERR", "std,err"}) {
    clear(kStdUnit);
    clear(kMessageUnit);
    KAV_WRITE(channels.data(), buffer.data(), &count, static_cast<qr_len>(channels.size()), 132);
    EXPECT_TEXT(expected, captured(kStdUnit));
    EXPECT_TEXT(expected, messages());
    EXPECT_EQ(captured(kReportUnit), "");
  }
  KAV_WRITE("RPT", buffer.data(), &count, 3, 132);
  EXPECT_TEXT(expected, captured(kReportUnit));
  // An unset channel goes to standard output; a count of 0 writes nothing.
  KAV_WRITE("LOG", buffer.data(), &count, 3, 132);
  EXPECT_TEXT(expected, captured(kStdout));
  const qr_int none = 0;
  clear(kReportUnit);
  KAV_WRITE("RPT", buffer.data(), &none, 3, 132);
  EXPECT_EQ(captured(kReportUnit), "");
}

TEST_F(OutputTest, PagePauseAndAnswers) {
  const qr_int unit = kReportUnit;
  KAV_PAGE(&unit);
  EXPECT_EQ(captured(kReportUnit), "\f\n");
  KAV_PAUSE();

  char answer[40];
  const std::string prompt = padded("Overwrite the existing PBD file?", 40);
  KAV_CHARANS(answer, 40, prompt.data(), "Y", 40, 1);
  EXPECT_EQ(std::string(answer, 40), padded("Y", 40));
  // A set answer replaces the default "Y", and clearing it brings the default back.
  host::set_answer("N");
  KAV_CHARANS(answer, 40, prompt.data(), "Y", 40, 1);
  EXPECT_EQ(std::string(answer, 40), padded("N", 40));
  host::clear_answer();
  KAV_CHARANS(answer, 40, prompt.data(), "Y", 40, 1);
  EXPECT_EQ(std::string(answer, 40), padded("Y", 40));
}

}  // namespace
}  // namespace qrorb::test
