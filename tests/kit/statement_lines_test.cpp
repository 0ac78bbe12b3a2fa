// What the comparison of a model's two doors leaves out of a box: only what places a fault in a
// file (a statement's line and its quote), never a word or number of the message itself.
#include <gtest/gtest.h>

#include <string>

#include "support/file_door.h"

namespace {

using qrorb::test::without_statement_lines;

TEST(StatementLines, OnlyWhatPlacesTheFaultIsLeftOut) {
  struct Case {
    const char* label;
    std::string text, expected;
  };
  const Case cases[] = {
      {"the line and the quote, each on a line of its own",
       "  The stream number specified (   7) \n  on line      3\n  in field \"STREAM 7 COMPONENTS = A\".\n"
       "  maximum number of streams (   6) \n",
       "  The stream number specified (   7) \n  maximum number of streams (   6) \n"},
      {"a message line ending in the line number keeps its words",
       "  Invalid OUTLET HEAT STREAMS option on line      7\n  in field \"OUTLET HEAT STREAMS = 2\".\n"
       "  Valid options are 0 or 1.\n",
       "  Invalid OUTLET HEAT STREAMS option on line\n  Valid options are 0 or 1.\n"},
      {"the number written close to its words",
       "  FIRST DISTRIBUTING COMPONENT on line123456\n", "  FIRST DISTRIBUTING COMPONENT on line\n"},
      // A number a message states is the fault's, not its place.
      {"numbers of the message kept", "          Nonzeros =     51\n  add up to    0.\n  line      3\n",
       "          Nonzeros =     51\n  add up to    0.\n  line      3\n"},
      {"words that only begin alike kept", "  on lines 3 to 5\n  in fields A and B\n",
       "  on lines 3 to 5\n  in fields A and B\n"},
      {"the last line without its newline", "  first\n  in field \"X = 1\".", "  first\n"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(without_statement_lines(c.text), c.expected) << c.label;
}

}  // namespace
