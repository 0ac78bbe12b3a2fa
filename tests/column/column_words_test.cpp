// The column instance's option words refused, each with the message a host shows: streams and
// pressure points off the trays, entries that are no whole number (a huge one too, which must not
// be converted), phase codes a column cannot take, rows of the wrong length, sparsity codes whose
// pattern leaves derivatives out and a distributing range off the list. Under the full pattern a
// distributing range given changes nothing of the layout, the held variables included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "support/instance_harness.h"
#include "column/small_column.h"

namespace {

const std::vector<std::string> kColumn = qrorb::test::small_column_words(false);

struct Refused {
  std::vector<std::string> words;  // replacing the column's own
  std::string message;
};

class ColumnWords : public qrorb::test::HostFixture, public ::testing::WithParamInterface<Refused> {};

TEST_P(ColumnWords, AreRefusedByName) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  qrorb::kit::Options o = qrorb::kit::Options::parse(kColumn);
  o.merge(qrorb::kit::Options::parse(GetParam().words));
  qrorb::kit::Int errors = 0;
  try {
    qrorb::kit::make({"COLUMN", "COL1", "", o}, errors);
    FAIL() << "accepted";
  } catch (const qrorb::kit::OptionError& e) {
    EXPECT_EQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Column, ColumnWords,
    ::testing::Values(
        Refused{{"LDRAWS=0,10"}, "a column liquid draw on tray 0 lies outside the column's trays 1 to 4"},
        Refused{{"PRESSURES=1,1,4"}, "column pressure points must be given from the top down, each tray once"},
        Refused{{"FEEDS=2.5,0,100,205,15.9,0.5,0.5"}, "option FEEDS, row 1: 2.5 is not a whole number"},
        Refused{{"FEEDS=2,7e34,100,205,15.9,0.5,0.5"}, "option FEEDS, row 1: 7e+34 is not a whole number"},
        Refused{{"FEEDS=2,-2,100,205,15.9,0.5,0.5"}, "option FEEDS: a phase code is -1, 1 or the trays' 0"},
        Refused{{"PHASE=1"}, "option PHASE: the trays' phase code is 0 or -2"},
        Refused{{"PROFILE=1,25,60,190,15,0.85"},
                "option PROFILE, row 1: a tray, vapour and liquid flows, T, P and mole fractions (7 values)"},
        Refused{{"LIST=1,1"}, "option LIST: component 1 is not a loaded component, or is given twice"},
        Refused{{"SPARSITY=2"},
                "option SPARSITY: codes 1, 2, 4 and 5 leave derivatives of the fugacity rows out of the pattern "
                "(0, 3 or a code above 5)"},
        Refused{{"DIST=1,9"}, "DIST: the distributing range must lie within 1..2"}));

// The labels of the variables a column holds of its own accord.
std::vector<std::string> held_labels(const std::vector<std::string>& words) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  qrorb::kit::Options o = qrorb::kit::Options::parse(kColumn);
  o.merge(qrorb::kit::Options::parse(words));
  qrorb::kit::Int errors = 0;
  auto column = qrorb::kit::make({"COLUMN", "COL1", "", o}, errors);
  EXPECT_EQ(errors, 0);
  const std::vector<std::string> labels = column->labels();
  std::vector<std::string> held;
  for (qrorb::kit::Int v : column->held()) held.push_back(labels[static_cast<std::size_t>(v - 1)]);
  return held;
}

class FullPattern : public qrorb::test::HostFixture {};

// A tray of list A whose feed is flashed holds one slot per distributing component: the default
// specification's tray walk must count them over the range the sizes took, every component.
TEST_F(FullPattern, HoldsWhatTheFullRangeHolds) {
  const std::vector<std::string> efficiency = {"EFFA=2,-4"};
  const std::vector<std::string> full = held_labels(efficiency);
  for (const char* dist : {"DIST=2", "DIST=1,1"}) {
    std::vector<std::string> words = efficiency;
    words.push_back(dist);
    EXPECT_EQ(held_labels(words), full) << dist;
  }
}

}  // namespace
