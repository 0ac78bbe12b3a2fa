// The stream specification's report against golden text: a vapour in one column (FULL), two
// phases with free water, NONE still appending the K-values, a tiny flow printed as 0 beside
// compositions in mole percent, compositions in a molar flow unit, two liquids; and the phase
// fractions of a stream without a flash block when the host marks them as set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qrorb/host.hpp"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "streams/strm_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

void strm_expect_golden(const std::string& name, const std::string& actual) {
  expect_golden_file("streams/golden/" + name, actual);
}

struct StrmReportCase {
  std::string name;
  std::vector<std::string> words;  // besides the report's own
  const char* format = "FULL";
  const char* comptext = "Wtpct";
  double mole_flow = 0.0;  // a molar flow to print instead of the generic one (0: none)
};

class StrmReportTest : public StrmFixture {
 protected:
  // The instance FEED1 of the case's words, titled "Reformer feed", flows in LB/H and CFM.
  static std::unique_ptr<kit::Instance> feed(const StrmReportCase& k, std::vector<std::string> more = {}) {
    std::vector<std::string> w = k.words;
    w.insert(w.end(), {"TITLE=Reformer feed", "MASSUNIT=LB/H", "VOLUNIT=CFM", std::string("FORMAT=") + k.format,
                       std::string("COMPTEXT=") + k.comptext});
    w.insert(w.end(), more.begin(), more.end());
    return strm(w, "FEED1");
  }
  std::string report(kit::Instance& m, const std::vector<double>& x, qr_int& errors) {
    clear(kReportUnit);
    errors = m.report(x.data(), kReportUnit);
    return captured(kReportUnit);
  }
};

std::vector<StrmReportCase> strm_report_cases() {
  return {
      {"strm_vapour_full.txt", {"PHASE=1", "COMPUNIT=4"}},
      {"strm_two_phase_water.txt", {"PHASE=0", "NFW=3", "LIST=1,2,5", "COMPUNIT=1"}, "FULL", "Mfrac"},
      {"strm_tiny_flow_molpct.txt", {"PHASE=-1", "COMPUNIT=2"}, "FULL", "Molpct", 3e-06},
      {"strm_molar_flow_unit.txt", {"PHASE=-1", "COMPUNIT=9"}, "FULL", "lbmol/h"},
      {"strm_two_liquids.txt", {"PHASE=-2", "COMPUNIT=3"}, "FULL", "Wfrac"},
  };
}

TEST_F(StrmReportTest, ReportsMatchGoldenText) {
  for (const StrmReportCase& k : strm_report_cases()) {
    SCOPED_TRACE(k.name);
    auto m = feed(k);
    auto x = state(*m, 0.0);
    if (k.mole_flow != 0.0) x[static_cast<std::size_t>(position_of(*m, "OUT.FLOW") - 1)] = k.mole_flow;
    qr_int errors = 0;
    const std::string text = report(*m, x, errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(messages(), "");
    strm_expect_golden(k.name, text);
  }
}

// NONE prints nothing but still appends the K-value block of a two-phase stream.
TEST_F(StrmReportTest, NoneStillAppendsTheKValues) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());  // the K-value file goes to the working folder
  qrorb::host::set_int("STAT", 1);
  qrorb::host::set_int("KVL", 12);
  auto m = feed({"none", {"PHASE=0", "COMPUNIT=1"}, "NONE", "Mfrac"}, {"KVL=feed1"});
  auto x = state(*m, 0.0);
  qr_int errors = 0;
  EXPECT_EQ(report(*m, x, errors), "");
  EXPECT_EQ(errors, 0);
  strm_expect_golden("strm_none.KVL", file_text((dir() / "feed1.KVL").string()));
  std::filesystem::current_path(here);
}

// With the phase fractions marked as set (GEN_OPT word 31) a stream without a flash block shows
// the single-phase fractions, whatever an earlier instance left in the flash words.
TEST_F(StrmReportTest, FractionsOfAStreamWithoutFlashBlock) {
  for (const char* phase : {"PHASE=1", "PHASE=-1"}) {
    SCOPED_TRACE(phase);
    auto m = feed({"fractions", {phase, "COMPLEMENTARITY=1"}, "FULL", "Mfrac"});
    auto x = state(*m, 0.0);
    x[0] = x[1] = 0.37;             // what positions 1 and 2 hold
    STRM_IDX[STRM_IDX_VFRACX] = 2;  // a flash word left by another instance
    qr_int errors = 0;
    const std::string text = report(*m, x, errors);
    const std::string want = std::string(phase) == "PHASE=1" ? "1.0000" : "0.0000";
    const auto at = text.find("Vapor fraction");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find(want), std::string::npos) << line;
    EXPECT_EQ(line.find("0.37"), std::string::npos) << line;
    EXPECT_EQ(errors, 0);
  }
}

}  // namespace
}  // namespace qrorb::test
