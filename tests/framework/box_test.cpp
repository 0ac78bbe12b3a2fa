#include "framework/box.h"

#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class BoxTest : public HostFixture {};

TEST_F(BoxTest, FramedBoxIndentsEveryLineToColumnSix) {
  box::framed(kMessageUnit, box::kError, {"  Reading \"MIX1\" configuration file.", "", "  Line two"});
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Reading \"MIX1\" configuration file.", "", "       Line two", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

TEST_F(BoxTest, BannersAreFiftyTwoWide) {
  for (auto b : {box::kError, box::kInformation, box::kWarning, box::kClose}) EXPECT_EQ(b.size(), 52u) << b;
}

TEST_F(BoxTest, NamesShowWithoutTrailingBlanksButNeverEmpty) {
  EXPECT_EQ(box::quoted("MIX1    "), "\"MIX1\"");
  EXPECT_EQ(box::quoted("   "), "\" \"");
}

}  // namespace
}  // namespace qrorb::test
