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
};

class MixerReportTest : public MixerFixture {
 protected:
  // Runs the report of the case at a generic state; returns the report unit's text.
  std::string report(const ReportCase& k, MixerRun& run) {
    run.gen[GEN_OPT_INLET_HEAT] = k.heat_in;
    run.gen[GEN_OPT_OUTLET_HEAT] = k.heat_out;
    run.sizes();
    const auto x = run.state(0.0);
    const qr_int nc = 3, massunit = unit_number("LB/H");
    std::string cnames(32 * static_cast<std::size_t>(run.ldc), ' ');
    std::vector<qr_int> ipos(static_cast<std::size_t>(run.maxin) + 1, 0);
    std::vector<double> kwork(static_cast<std::size_t>(run.ldc), 0.0);
    std::string descr = "Two feeds and a recycle";
    std::string fmt = k.format;
    fmt.resize(8, ' ');
    std::string kvl = k.kvalues ? "mix1" : "";
    kvl.resize(16, ' ');
    qr_int errors = 0;
    const qr_int extra = 0;
    KAV_MIXERRPT("MIX1", descr.data(), &nc, &run.c.nin, cnames.data(), run.ncomp.data(), run.ids.data(), &run.maxin,
                 &run.ldc, ipos.data(), &run.c.hbal, run.opt.data(), &run.c.phase, &run.nfw, &massunit, &run.volunit,
                 run.gen.data(), x.data(), fmt.data(), kvl.data(), kwork.data(), &extra, &kMessageUnit, &kReportUnit,
                 &errors, 4, static_cast<qr_len>(descr.size()), 32, 8, 16);
    EXPECT_EQ(errors, 0);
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
