// The component splitter's report against golden text: five outlets in two groups ("FULL"), the
// flow rows alone ("SUMMARY"), a volume unit, "NONE", and an instance whose outlet positions the
// report's rule does not give (heat streams switched on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CspltReportTest : public HostFixture {};

std::string csplt_report_of(const std::vector<std::string>& words) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"});
  kit::Options o = kit::Options::parse({"LISTS=1,2,3,4;1,2;2,3;3,4;4;1,4", "MASSUNIT=LB/H"});
  o.merge(kit::Options::parse(words));
  kit::Int errors = 0;
  auto m = kit::make({"CSPLT", "CS1", "", o}, errors);
  EXPECT_EQ(errors, 0);
  const std::vector<double> x = generic_state(m->labels(), 0.0);
  qrorb::host::clear_captured(kReportUnit);
  EXPECT_EQ(m->report(x.data(), kReportUnit), 0);
  return qrorb::host::captured(kReportUnit);
}

TEST_F(CspltReportTest, Golden) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"components/golden/csplt_five_outlets_full.txt", {}},
      {"components/golden/csplt_summary.txt", {"FORMAT=SUMMARY"}},
      {"components/golden/csplt_volume_unit.txt", {"LISTS=1,2,3;1,2;2,3", "VOLUNIT=CFM", "PHASE=1,0"}},
      {"components/golden/csplt_heat_streams.txt", {"LISTS=1,2,3;1,2;2,3", "HEAT=1", "HEATIN=1"}},
  };
  for (const auto& [golden, words] : cases) {
    SCOPED_TRACE(golden);
    expect_golden_file(golden, csplt_report_of(words));
  }
  EXPECT_EQ(csplt_report_of({"FORMAT=NONE"}), "");
}

}  // namespace
}  // namespace qrorb::test
