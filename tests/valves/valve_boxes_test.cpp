// The valve's boxes word for word, each counted once and ending the call where its check stands:
// an invalid outlet phase after row 5, an invalid action or type after the molecular-weight row,
// and a curve it cannot use (fewer than two points, knots not rising) where the curve is read.
#include <cmath>

#include "qrorb/option_words.h"
#include "support/golden.h"
#include "valves/valve_fixture.h"

namespace {

using qrorb::test::lines;
using qrorb::test::ValveFixture;

class ValveBoxes : public ValveFixture {};

std::string invalid_box(const std::string& what) {
  return lines({"", "     +---------------------- ERROR ---------------------+", "",
                "       Invalid " + what + " detected in model V1. ",
                "       The most likely cause is corrupted data caused", "       by a custom model.",
                "       Check that your models are configured properly.", "",
                "     +--------------------------------------------------+"});
}

struct Case {
  const char* label;
  std::vector<std::string> words;
  std::string what;
  int last_row;  // the last row written
};

TEST_F(ValveBoxes, EachBoxEndsTheCallWhereItsCheckStands) {
  // Three components, no outlet flash block: the molecular weight is row 11, the Fp row 14, the
  // vapour block's pressure-drop ratio row 17.
  const std::vector<Case> cases = {
      {"phase", {"PHASE=3"}, "phase", 5},
      {"action", {"PHASE=-1", "ACTION=2"}, "VALVE ACTION", 11},
      {"type_zero", {"PHASE=-1", "TYPE=0"}, "VALVE TYPE", 11},
      {"type_four", {"PHASE=-1", "TYPE=4"}, "VALVE TYPE", 11},
      {"one_point_table", {"PHASE=-1", "TYPE=-1", "CVTABLE=0,1,1"}, "CV TABLE", 11},
      {"table_knots_falling", {"PHASE=-1", "TYPE=-2", "CVTABLE=1,1,1;0,0,1"}, "CV TABLE", 11},
      {"one_point_fl", {"PHASE=-1", "FL=0,0.9,0"}, "FL CURVE", 14},
      {"xt_knots_equal", {"PHASE=1", "XT=0.5,0.7,0;0.5,0.8,0"}, "XT CURVE", 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    clear(qrorb::test::kMessageUnit);
    make(c.words);
    const auto f = rows();
    EXPECT_EQ(errors, 1);
    EXPECT_TEXT(invalid_box(c.what), messages());
    for (std::size_t r = 0; r < f.size(); ++r)
      EXPECT_EQ(std::isnan(f[r]), static_cast<int>(r) >= c.last_row) << "row " << r + 1;
  }
}

}  // namespace

namespace {

// A property call that fails (its temperature unit unknown): the property box, one error counted
// by the valve, rows 1 to 5 not reached.
TEST_F(ValveBoxes, PropertyFailureBox) {
  make({"PHASE=-1"});
  (*model->thermo_options())[THERMO_OPT_TEMP_UNIT - 1] = 99999;
  clear(qrorb::test::kMessageUnit);
  const auto f = rows();
  EXPECT_EQ(errors, 1);
  const std::string box = lines({"", "     +---------------------- ERROR ---------------------+", "",
                                 "      In model \"V1\" thermodynamic property calculations", "",
                                 "      Model calculations cannot continue.", "",
                                 "     +--------------------------------------------------+"});
  const std::string m = messages();
  ASSERT_GE(m.size(), box.size());
  EXPECT_TEXT(box, m.substr(m.size() - box.size()));
  for (double r : f) EXPECT_TRUE(std::isnan(r));
}

}  // namespace
