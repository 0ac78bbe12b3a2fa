// The mixer's report against golden text: FULL with five inlets (two inlet tables, a missing
// component, heat streams), NONE (the K-value block is still appended), GAIN on the plain path,
// PHASE 3, a flashed MIXED outlet with its K-values, and two liquids (PHASE -2).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qrorb/host.hpp"
#include "support/golden.h"
#include "streams/mixer_fixture.h"

namespace qrorb::test {
namespace {

void expect_golden(const std::string& name, const std::string& actual) {
  expect_golden_file("streams/golden/" + name, actual);
}

struct ReportCase {
  std::string name;
  MixerConfig c;
  const char* format;
  bool kvalues;
  qr_int heat_in = 0, heat_out = 0;
};

class MixerReportTest : public MixerFixture {
 protected:
  // Runs the report of the case at a generic state with the error count the host hands in (0:
  // none, and no error expected); returns the report unit's text.
  std::string report(const ReportCase& k, MixerRun& run, qr_int& errors, qr_int massunit = 0) {
    run.gen[gen_opt::kInletHeat] = k.heat_in;
    run.gen[gen_opt::kOutletHeat] = k.heat_out;
    run.sizes();
    const auto x = run.state(0.0);
    const qr_int nc = 3;
    if (massunit == 0) massunit = unit_number("LB/H");
    std::string cnames(32 * static_cast<std::size_t>(run.ldc), ' ');
    std::vector<qr_int> ipos(static_cast<std::size_t>(run.maxin) + 1, 0);
    std::vector<double> kwork(static_cast<std::size_t>(run.ldc), 0.0);
    std::string descr = "Two feeds and a recycle";
    std::string fmt = k.format;
    fmt.resize(8, ' ');
    std::string kvl = k.kvalues ? "mix1" : "";
    kvl.resize(16, ' ');
    const qr_int extra = 0;
    KAV_MIXERRPT("MIX1", descr.data(), &nc, &run.c.nin, cnames.data(), run.ncomp.data(), run.ids.data(), &run.maxin,
                 &run.ldc, ipos.data(), &run.c.hbal, run.opt.data(), &run.c.phase, &run.nfw, &massunit, &run.volunit,
                 run.gen.data(), x.data(), fmt.data(), kvl.data(), kwork.data(), &extra, &kMessageUnit, &kReportUnit,
                 &errors, 4, static_cast<qr_len>(descr.size()), 32, 8, 16);
    return captured(kReportUnit);
  }
  std::string report(const ReportCase& k, MixerRun& run) {
    qr_int errors = 0;
    const std::string text = report(k, run, errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(messages(), "");
    return text;
  }
};

std::vector<ReportCase> cases() {
  std::vector<ReportCase> t;
  {
    ReportCase k{"full_five_inlets.txt", {}, "FULL", false, 2, 1};
    k.c.nin = 5, k.c.volume = true, k.c.extended = true;
    t.push_back(k);
  }
  {
    ReportCase k{"gain_plain_path.txt", {}, "FULL", false, 1, 1};
    k.c.hbal = 1, k.c.phase = -1;
    t.push_back(k);
  }
  {
    ReportCase k{"phase_3.txt", {}, "FULL", false};
    k.c.phase = 3;
    t.push_back(k);
  }
  {
    ReportCase k{"mixed_kvalues.txt", {}, "FULL", true};
    k.c.phase = 0, k.c.same_lists = true;
    t.push_back(k);
  }
  {
    ReportCase k{"phase_minus_2.txt", {}, "FULL", false};
    k.c.phase = -2;
    t.push_back(k);
  }
  {
    ReportCase k{"none.txt", {}, "NONE", true};
    k.c.phase = 0;
    t.push_back(k);
  }
  return t;
}

TEST_F(MixerReportTest, ReportsMatchGoldenText) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());  // the K-value file goes to the working folder
  qrorb::host::set_int("STAT", 1);
  qrorb::host::set_int("KVL", 12);
  for (const ReportCase& k : cases()) {
    SCOPED_TRACE(k.name);
    clear(kReportUnit);
    std::filesystem::remove(dir() / "mix1.KVL");
    MixerRun run(k.c);
    const std::string text = report(k, run);
    if (k.name == "none.txt") {
      EXPECT_EQ(text, "");
      expect_golden("none_kvalues.KVL", file_text((dir() / "mix1.KVL").string()));
    } else {
      expect_golden(k.name, text);
    }
    if (k.name == "mixed_kvalues.txt") expect_golden("mixed_kvalues.KVL", file_text((dir() / "mix1.KVL").string()));
  }
  std::filesystem::current_path(here);
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// A count the host hands in stops nothing: the K-values and the page come as without it, and the
// count is only added to. An error this call counts (a mass-flow unit that does not exist) stops
// the page before anything is printed.
TEST_F(MixerReportTest, OnlyErrorsOfThisCallStopThePage) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  qrorb::host::set_int("STAT", 1);
  qrorb::host::set_int("KVL", 12);
  ReportCase k{"mixed_kvalues.txt", {}, "FULL", true};
  k.c.phase = 0, k.c.same_lists = true;
  {
    std::filesystem::remove(dir() / "mix1.KVL");
    clear(kReportUnit);
    MixerRun run(k.c);
    qr_int errors = 3;
    const std::string text = report(k, run, errors);
    EXPECT_EQ(errors, 3);
    expect_golden("mixed_kvalues.txt", text);
    expect_golden("mixed_kvalues.KVL", file_text((dir() / "mix1.KVL").string()));
  }
  {
    clear(kReportUnit);
    MixerRun run(k.c);
    qr_int errors = 0;
    const std::string text = report(k, run, errors, 99999);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(text, "");
  }
  std::filesystem::current_path(here);
}

}  // namespace
}  // namespace qrorb::test
