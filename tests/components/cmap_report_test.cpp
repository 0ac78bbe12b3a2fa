// The component mapper's report against golden text: a lump whose outlet mass is zero, a split
// inlet with every property set against the database, skewing, reorder, the summary format, a
// two-phase outlet with free water, and "NONE".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CmapReportTest : public HostFixture {};

// The report at a generic state, with the variables labelled in `zero` set to 0.
std::string report_of(const std::vector<std::string>& words, const std::vector<std::string>& zero = {}) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE", "WATER"});
  kit::Int errors = 0;
  auto m = kit::make({"CMAP", "CMAP1", "", kit::Options::parse(words)}, errors);
  EXPECT_EQ(errors, 0);
  const auto labels = m->labels();
  std::vector<double> x = generic_state(labels, 0.0);
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (const auto& z : zero)
      if (labels[i] == z) x[i] = 0.0;
  qrorb::host::clear_captured(kReportUnit);
  EXPECT_EQ(m->report(x.data(), kReportUnit), 0);
  return qrorb::host::captured(kReportUnit);
}

TEST_F(CmapReportTest, Golden) {
  const struct {
    const char* golden;
    std::vector<std::string> words, zero;
  } cases[] = {
      {"components/golden/cmap_lump_at_zero_mass.txt",
       {"IN=1,2,3,4", "OUT=1,2,3", "SLOTS=4,3"},
       {"CMASS.OUT(NPENTANE)"}},
      {"components/golden/cmap_split_every_property.txt",
       {"IN=1,2,3,4", "OUT=1,2,3", "SLOTS=1,1;1,2;4,3", "CALC=1,1,1,1,1,1,1,1", "DIFF=1"},
       {}},
      {"components/golden/cmap_skewing.txt", {"IN=1,2,3", "OUT=1,2,3", "NKNOT=3", "CALC=0,0,0,0,0,0,0,1"}, {}},
      {"components/golden/cmap_reorder.txt", {"IN=1,2,3", "OUT=3,1,2", "MODE=1"}, {}},
      {"components/golden/cmap_summary.txt",
       {"IN=1,2,3,4", "OUT=1,2,3", "SLOTS=4,3", "CALC=0,0,0,1,1,0,0,0", "FORMAT=SUMMARY"},
       {}},
      {"components/golden/cmap_free_water.txt", {"IN=1,2,5", "OUT=1,2,5", "PHASE=0", "NFW=3"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    expect_golden_file(c.golden, report_of(c.words, c.zero));
  }
  EXPECT_EQ(report_of({"FORMAT=NONE"}), "");
}

TEST_F(CmapReportTest, AKnotCountBelowOneIsRefusedByName) {
  // A negative count would place no knots while the report took its skewing branch: the word's
  // declaration refuses it before any report.
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  kit::Int errors = 0;
  try {
    kit::make({"CMAP", "CMAP1", "", kit::Options::parse({"IN=1,2,3", "OUT=1,2,3", "NKNOT=-1"})}, errors);
    ADD_FAILURE() << "NKNOT=-1 taken";
  } catch (const kit::OptionError& e) {
    EXPECT_EQ(std::string(e.what()), "option NKNOT: -1 lies outside 0..");
  }
}

}  // namespace
}  // namespace qrorb::test
