// The column instance's option words refused, each with the message a host shows, naming the word:
// entries that are no whole number (a huge one too, which must not be converted), values outside
// those the words declare, rows of the wrong length or off the column, and what the words lay out
// that the library refuses of any column's records (streams and pressure points off the trays, a
// second host feed on a tray, lists out of order, codes the equations do not evaluate). Under the full pattern a
// distributing range given changes nothing of the layout, the held variables included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "column/column_instance.h"
#include "kit/families.h"
#include "kit/variable_units.h"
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
        // The words themselves: their declared values, their rows.
        Refused{{"FEEDS=2.5,0,100,205,15.9,0.5,0.5"}, "option FEEDS, row 1: 2.5 is not a whole number"},
        Refused{{"FEEDS=2,7e34,100,205,15.9,0.5,0.5"}, "option FEEDS, row 1: 7e+34 is not a whole number"},
        Refused{{"FEEDS=2,-2,100,205,15.9,0.5,0.5"},
                "option FEEDS, row 1: flash code -2 is none of -1, 1 and the trays' 0"},
        Refused{{"PHASE=1"}, "option PHASE: 1 is a phase code this model does not take (it takes 0, -2)"},
        Refused{{"TRAYS=1", "PRESSURES=1", "HEATERS=1", "FEEDS=1,0,100,205,15.9,0.5,0.5"},
                "option TRAYS: 1 lies outside 2.."},
        Refused{{"PROFILE=1,25,60,190,15,0.85"},
                "option PROFILE, row 1: a tray, vapour and liquid flows, T, P and mole fractions (7 values)"},
        Refused{{"PROFILE=1,25,60,190,15,0.85,0.15;6,100,45,235,16.8,0.2,0.8"},
                "option PROFILE, row 2: tray 6 lies outside the column's trays 1 to 4"},
        Refused{{"LIST=1,1"}, "option LIST: component BENZENE given twice (as components 1 and 2)"},
        Refused{{"SPARSITY=2"}, "option SPARSITY: 2 is not one of 0 and below, 3"},
        Refused{{"SPARSITY=9"}, "option SPARSITY: 9 is not one of 0 and below, 3"},
        Refused{{"DIST=1,9"}, "DIST: the distributing range must lie within 1..2"},
        // What they lay out, as the library checks every column's records.
        Refused{{"LDRAWS=0,10"},
                "option LDRAWS, row 1: a liquid draw's tray 0 lies outside the column's trays 1 to 4."},
        Refused{{"FEEDS=2,0,100,205,15.9,0.5,0.5;2,-1,50,190,15.9,0.5,0.5"},
                "option FEEDS, row 2: a feed on tray 2 has no place in the column: a tray takes one host feed."},
        Refused{{"PRESSURES=1,1,4"}, "option PRESSURES, entry 2: the pressure-point trays do not ascend strictly."},
        Refused{{"PRESSURES=2,4"},
                "option PRESSURES, entry 1: the first pressure point is not tray 1, whose pressure is the top "
                "pressure."},
        Refused{{"PRESSURES=1"}, "option PRESSURES: fewer than two pressure points"},
        Refused{{"HEATERS=4,3"}, "option HEATERS, entry 2: the first-list trays do not ascend strictly."},
        Refused{{"COOLERS=1,1"}, "option COOLERS, entry 2: the duty trays do not ascend strictly."},
        Refused{{"EFFB=3,2"}, "option EFFB: efficiency list B is no signed tray list of the column's trays."},
        Refused{{"PUMPAROUNDS=3,0,2,-1"},
                "option PUMPAROUNDS, row 1: a pumparound whose draw phase is neither 1 nor -1"},
        Refused{{"PUMPAROUNDS=3,-1,2,5"},
                "option PUMPAROUNDS, row 1: a pumparound return whose flash code is neither the trays', 1 nor -1"},
        Refused{{"WDRAWS=1"}, "option WDRAWS: a free-water draw needs water among the components."}));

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

class ColumnUnits : public qrorb::test::HostFixture {};

// The reference's line of the column's units names, for each kind of quantity, the unit its
// variables carry in a host's variable list (the duties come out of flows times enthalpies at unit
// factors of 1: Btu/h).
TEST_F(ColumnUnits, ReferenceStatesTheUnitsOfItsVariables) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  qrorb::kit::Int errors = 0;
  auto column = qrorb::kit::make({"COLUMN", "COL1", "", qrorb::kit::Options::parse(kColumn)}, errors);
  ASSERT_TRUE(column);
  const std::vector<std::string> labels = column->labels();
  const std::vector<std::string> units = qrorb::kit::variable_units(*column, labels);
  const std::string& line = qrorb::kit::column_reference().units;
  const struct {
    const char* quantity;
    const char* label;
  } kinds[] = {{"temperatures", "TRAY1.V.T"}, {"pressures", "TRAY1.V.P"}, {"flows", "TRAY1.V.FLOW"},
               {"enthalpies", "TRAY1.V.H"},   {"duties", "QC.TRAY1"}};
  for (const auto& k : kinds) {
    const auto it = std::find(labels.begin(), labels.end(), k.label);
    ASSERT_NE(it, labels.end()) << k.label;
    const std::string unit = units[static_cast<std::size_t>(it - labels.begin())];
    const std::string stated = std::string(k.quantity) + " in " + unit;
    const std::size_t at = line.find(stated);
    // The unit ends where the list's item does, or where its explanation in brackets begins.
    const std::string after = at == std::string::npos ? "" : line.substr(at + stated.size(), 2);
    EXPECT_TRUE(!after.empty() && (after[0] == ',' || after[0] == ';' || after == " (")) << k.label << " is in " << unit << "; the reference says: " << line;
  }
}

}  // namespace
