// The flange's report against golden text: type 1 without FULL (the table is not shortened),
// type 2 with phase code 0 with and without free water, the Liquid1 and Liquid2 labels of -2,
// a molar flow of 5e-6 printed as 0, and NONE printing nothing; each called with the documented
// arguments alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "streams/flange_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

void expect_golden(const std::string& name, const std::string& actual) {
  expect_golden_file("streams/golden/" + name, actual);
}

struct ReportCase {
  std::string golden;  // empty: nothing printed
  FlangeConfig c;
  const char* format;
  bool tiny_flow = false;
};

class FlangeReportTest : public FlangeFixture {
 protected:
  std::string report(const ReportCase& k) {
    // Mass flows in lb/h.
    FlangeRun run(k.c, {"MASSFAC=1", "TITLE=ORB to SELVA", std::string("FORMAT=") + k.format});
    auto x = run.state(0.0);
    if (k.tiny_flow) x[static_cast<std::size_t>(run.layout().o_mole - 1)] = 5e-6;
    clear(kReportUnit);
    EXPECT_EQ(run.m->report(x.data(), kReportUnit), 0);
    return captured(kReportUnit);
  }
};

TEST_F(FlangeReportTest, AgainstGoldenText) {
  const ReportCase cases[] = {
      {"flange_type1_brief.txt", {"", 1, 1, true}, "BRIEF"},
      {"flange_type2_vapour_brief.txt", {"", 2, 1, true}, "BRIEF"},
      {"flange_type2_mixed.txt", {"", 2, 0, false, true, false}, "FULL"},
      {"flange_type2_mixed_water.txt", {"", 2, 0, true, false, true}, "FULL"},
      {"flange_type2_ll.txt", {"", 2, -2}, "FULL"},
      {"flange_tiny_flow.txt", {"", -2, 1}, "FULL", true},
      {"", {"", 2, 0}, "NONE"},
  };
  for (const ReportCase& k : cases) {
    SCOPED_TRACE(k.golden);
    const std::string text = report(k);
    if (k.golden.empty())
      EXPECT_EQ(text, "");
    else
      expect_golden(k.golden, text);
  }
}

}  // namespace
}  // namespace qrorb::test
