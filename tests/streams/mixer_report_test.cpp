// The mixer's report against golden text: FULL with five inlets (two inlet tables, a missing
// component, heat streams), NONE (the K-value block is still appended), GAIN on the plain path,
// PHASE 3, a flashed MIXED outlet with its K-values, and two liquids (PHASE -2).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qrorb/host.hpp"
#include "qrorb/option_words.h"
#include "streams/mixer_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

void mixer_expect_golden(const std::string& name, const std::string& actual) {
  expect_golden_file("streams/golden/" + name, actual);
}

struct MixerReportCase {
  std::string name;
  MixerConfig c;
  const char* format;
  bool kvalues;
  qr_int heat_in = 0, heat_out = 0;

  MixerConfig config() const {
    MixerConfig m = c;
    m.heat_in = heat_in, m.heat_out = heat_out;
    m.title = "Two feeds and a recycle";
    m.format = format;
    if (kvalues) m.kvl = "mix1";
    return m;
  }
};

class MixerReportTest : public MixerFixture {
 protected:
  // Runs the report of the case at a generic state; returns the report unit's text.
  std::string report(const MixerRun& run) {
    const auto x = const_cast<MixerRun&>(run).state(0.0);
    EXPECT_EQ(run.m->report(x.data(), kReportUnit), 0);
    EXPECT_EQ(messages(), "");
    return captured(kReportUnit);
  }
};

std::vector<MixerReportCase> mixer_report_cases() {
  std::vector<MixerReportCase> t;
  {
    MixerReportCase k{"full_five_inlets.txt", {}, "FULL", false, 2, 1};
    k.c.nin = 5, k.c.volume = true, k.c.extended = true;
    t.push_back(k);
  }
  {
    MixerReportCase k{"gain_plain_path.txt", {}, "FULL", false, 1, 1};
    k.c.hbal = 1, k.c.phase = -1;
    t.push_back(k);
  }
  {
    MixerReportCase k{"phase_3.txt", {}, "FULL", false};
    k.c.phase = 3;
    t.push_back(k);
  }
  {
    MixerReportCase k{"mixed_kvalues.txt", {}, "FULL", true};
    k.c.phase = 0, k.c.same_lists = true;
    t.push_back(k);
  }
  {
    MixerReportCase k{"phase_minus_2.txt", {}, "FULL", false};
    k.c.phase = -2;
    t.push_back(k);
  }
  {
    MixerReportCase k{"none.txt", {}, "NONE", true};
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
  for (const MixerReportCase& k : mixer_report_cases()) {
    SCOPED_TRACE(k.name);
    clear(kReportUnit);
    std::filesystem::remove(dir() / "mix1.KVL");
    MixerRun run(k.config());
    const std::string text = report(run);
    if (k.name == "none.txt") {
      EXPECT_EQ(text, "");
      mixer_expect_golden("none_kvalues.KVL", file_text((dir() / "mix1.KVL").string()));
    } else {
      mixer_expect_golden(k.name, text);
    }
    if (k.name == "mixed_kvalues.txt")
      mixer_expect_golden("mixed_kvalues.KVL", file_text((dir() / "mix1.KVL").string()));
  }
  std::filesystem::current_path(here);
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// KAV_MIXERRPT called by hand on the instance's plain configuration (two inlets listing the
// outlet's three components, PHASE 0, the K-value file mix1) with the error count the host hands
// in and a mass-flow unit.
std::string hand_report(MixerRun& run, qr_int& errors, qr_int massunit) {
  const qr_int nc = 3, maxin = 6, ldc = 4, rows = 2, phase = 0, nfw = 0, hbal = -1, volunit = 0, extra = 0;
  std::vector<qr_int> ncomp(static_cast<std::size_t>(rows * (maxin + 1)), 0);
  std::vector<qr_int> ids(static_cast<std::size_t>(ldc * rows * (maxin + 1)), 0);
  for (const qr_int j : {qr_int{1}, qr_int{2}, maxin + 1}) {
    ncomp[static_cast<std::size_t>((j - 1) * rows)] = 3;
    for (qr_int i = 0; i < 3; ++i) ids[static_cast<std::size_t>((j - 1) * rows * ldc + i)] = i + 1;
  }
  std::vector<qr_int> gen(64, 0), ipos(static_cast<std::size_t>(maxin) + 1, 0);
  std::string cnames(32 * static_cast<std::size_t>(ldc), ' '), descr = "Two feeds and a recycle", fmt = "FULL",
                                                               kvl = "mix1";
  fmt.resize(8, ' ');
  kvl.resize(16, ' ');
  std::vector<double> kwork(static_cast<std::size_t>(ldc), 0.0);
  const auto x = run.state(0.0);
  const qr_int nin = run.c.nin;
  KAV_MIXERRPT("MIX1", descr.data(), &nc, &nin, cnames.data(), ncomp.data(), ids.data(), &maxin, &ldc, ipos.data(),
               &hbal, run.opt().data(), &phase, &nfw, &massunit, &volunit, gen.data(), x.data(), fmt.data(),
               kvl.data(), kwork.data(), &extra, &kMessageUnit, &kReportUnit, &errors, 4,
               static_cast<qr_len>(descr.size()), 32, 8, 16);
  return qrorb::host::captured(kReportUnit);
}

// A count the host hands in stops nothing: the page and the K-values come as without it, and the
// count is only added to. An error this call counts (a mass-flow unit that does not exist) stops
// the page before anything is printed.
TEST_F(MixerReportTest, OnlyErrorsOfThisCallStopThePage) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  qrorb::host::set_int("STAT", 1);
  qrorb::host::set_int("KVL", 12);
  MixerReportCase k{"mixed_kvalues.txt", {}, "FULL", true};
  k.c.phase = 0, k.c.same_lists = true;
  MixerRun run(k.config());
  std::filesystem::remove(dir() / "mix1.KVL");
  clear(kReportUnit);
  qr_int none = 0;
  const std::string page = hand_report(run, none, unit_number("LB/H"));
  EXPECT_EQ(none, 0);
  const std::string kvalues = file_text((dir() / "mix1.KVL").string());
  EXPECT_NE(page, "");
  {
    std::filesystem::remove(dir() / "mix1.KVL");
    clear(kReportUnit);
    qr_int errors = 3;
    EXPECT_EQ(hand_report(run, errors, unit_number("LB/H")), page);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(file_text((dir() / "mix1.KVL").string()), kvalues);
  }
  {
    clear(kReportUnit);
    qr_int errors = 0;
    EXPECT_EQ(hand_report(run, errors, 99999), "");
    EXPECT_EQ(errors, 1);
  }
  std::filesystem::current_path(here);
}

}  // namespace
}  // namespace qrorb::test
