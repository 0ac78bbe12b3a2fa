// The column's efficiency lists as option words: a list whose first range starts below tray 1
// leaves tray 1 off, as the same list with its leading 0 does (the tray walk reads a first entry
// as tray 1's state), so both lay out the same variables.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit/families.h"
#include "support/instance_harness.h"
#include "column/small_column.h"

namespace {

const std::vector<std::string> kEffColumn = qrorb::test::small_column_words(false);

struct SameLists {
  std::string given;    // a list as a user writes it
  std::string leading;  // the same list with its leading 0
};

void PrintTo(const SameLists& s, std::ostream* os) { *os << s.given << " as " << s.leading; }

class ColumnEfficiencyWords : public qrorb::test::HostFixture, public ::testing::WithParamInterface<SameLists> {};

std::vector<std::string> labels_of(const std::string& word) {
  qrorb::kit::Options o = qrorb::kit::Options::parse(kEffColumn);
  o.merge(qrorb::kit::Options::parse({word}));
  qrorb::kit::Int errors = 0;
  auto m = qrorb::kit::make({"COLUMN", "COL1", "", o}, errors);
  EXPECT_EQ(errors, 0) << word;
  return m ? m->labels() : std::vector<std::string>{};
}

TEST_P(ColumnEfficiencyWords, ListStartingBelowTrayOneLeavesTrayOneOff) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  const std::vector<std::string> given = labels_of(GetParam().given), leading = labels_of(GetParam().leading);
  ASSERT_FALSE(given.empty());
  EXPECT_EQ(given, leading);
}

INSTANTIATE_TEST_SUITE_P(Column, ColumnEfficiencyWords,
                         ::testing::Values(SameLists{"EFFB=2,-4", "EFFB=0,2,-4"}, SameLists{"EFFB=3", "EFFB=0,3"},
                                           SameLists{"EFFC=3,-4", "EFFC=0,3,-4"}));

}  // namespace
