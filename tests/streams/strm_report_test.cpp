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
#include "streams/strm_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

void expect_golden(const std::string& name, const std::string& actual) {
  expect_golden_file("streams/golden/" + name, actual);
}

struct ReportCase {
  std::string name;
  StrmConfig c;
  const char* format = "FULL";
  const char* comptext = "Wtpct";
  bool kvalues = false;
  double mole_flow = 0.0;  // a molar flow to print instead of the generic one (0: none)
};

class StrmReportTest : public StrmFixture {
 protected:
  std::string report(const ReportCase& k, StrmRun& run, std::vector<double>& x, qr_int& errors) {
    std::string cnames(32 * static_cast<std::size_t>(run.ldc), ' '), descr = "Reformer feed";
    std::string fmt = k.format, kvl = k.kvalues ? "feed1" : "", comptext = k.comptext;
    fmt.resize(8, ' ');
    kvl.resize(16, ' ');
    comptext.resize(16, ' ');
    const qr_int massunit = unit_number("LB/H"), volunit = unit_number("CFM");
    const qr_int counts[2] = {run.ncomp[0], 0};
    KAV_STRMRPT("FEED1", descr.data(), x.data(), counts, run.ids.data(), run.opt.data(), fmt.data(), run.cmw.data(),
                run.csg.data(), nullptr, cnames.data(), kvl.data(), &run.c.phase, &run.c.nfw, &run.chem, &run.chem_rec,
                run.gen.data(), &run.passthru, &run.normalize, run.units.data(), comptext.data(), &massunit, &volunit,
                run.kval.data(), nullptr, &kReportUnit, &kMessageUnit, &errors, 5,
                static_cast<qr_len>(descr.size()), 8, 32, 16, 16);
    return captured(kReportUnit);
  }
};

std::vector<ReportCase> cases() {
  std::vector<ReportCase> t;
  {
    ReportCase k{"strm_vapour_full.txt", {}};
    k.c.phase = 1, k.c.code = 4;
    t.push_back(k);
  }
  {
    ReportCase k{"strm_two_phase_water.txt", {}};
    k.c.phase = 0, k.c.nfw = 3, k.c.third = 5, k.c.code = 1, k.comptext = "Mfrac";
    t.push_back(k);
  }
  {
    ReportCase k{"strm_tiny_flow_molpct.txt", {}};
    k.c.phase = -1, k.c.code = 2, k.comptext = "Molpct", k.mole_flow = 3e-06;
    t.push_back(k);
  }
  {
    ReportCase k{"strm_molar_flow_unit.txt", {}};
    k.c.phase = -1, k.c.code = 9, k.comptext = "lbmol/h";
    t.push_back(k);
  }
  {
    ReportCase k{"strm_two_liquids.txt", {}};
    k.c.phase = -2, k.c.code = 3, k.comptext = "Wfrac";
    t.push_back(k);
  }
  return t;
}

TEST_F(StrmReportTest, ReportsMatchGoldenText) {
  for (const ReportCase& k : cases()) {
    SCOPED_TRACE(k.name);
    clear(kReportUnit);
    StrmRun run(k.c);
    auto x = run.state(0.0);
    run.place();
    if (k.mole_flow != 0.0) x[static_cast<std::size_t>(STRM_IDX[STRM_IDX_OUT1_MOLE] - 1)] = k.mole_flow;
    qr_int errors = 0;
    const std::string text = report(k, run, x, errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(messages(), "");
    expect_golden(k.name, text);
  }
}

// NONE prints nothing but still appends the K-value block of a two-phase stream.
TEST_F(StrmReportTest, NoneStillAppendsTheKValues) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());  // the K-value file goes to the working folder
  qrorb::host::set_int("STAT", 1);
  qrorb::host::set_int("KVL", 12);
  ReportCase k{"none", {}, "NONE", "Mfrac", true};
  k.c.phase = 0, k.c.code = 1;
  StrmRun run(k.c);
  auto x = run.state(0.0);
  qr_int errors = 0;
  EXPECT_EQ(report(k, run, x, errors), "");
  EXPECT_EQ(errors, 0);
  expect_golden("strm_none.KVL", file_text((dir() / "feed1.KVL").string()));
  std::filesystem::current_path(here);
}

// With the phase fractions marked as set (GEN_OPT word 31) a stream without a flash block shows
// the single-phase fractions, whatever an earlier instance left in the flash words.
TEST_F(StrmReportTest, FractionsOfAStreamWithoutFlashBlock) {
  for (qr_int phase : {qr_int{1}, qr_int{-1}}) {
    SCOPED_TRACE(phase);
    ReportCase k{"fractions", {}};
    k.c.phase = phase;
    StrmRun run(k.c);
    auto x = run.state(0.0);
    x[0] = x[1] = 0.37;             // what positions 1 and 2 hold
    STRM_IDX[STRM_IDX_VFRACX] = 2;  // a flash word left by another instance
    run.gen[GEN_OPT_COMPLEMENTARITY] = 1;
    qr_int errors = 0;
    clear(kReportUnit);
    const std::string text = report(k, run, x, errors);
    const std::string want = phase == 1 ? "1.0000" : "0.0000";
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
