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

void expect_golden(const std::string& name, const std::string& actual) {
  expect_golden_file("streams/golden/" + name, actual);
}

struct ReportCase {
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
    MixerRun run(k.config());
    const std::string text = report(run);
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
