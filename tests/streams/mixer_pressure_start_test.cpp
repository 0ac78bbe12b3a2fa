// The mixer's pressure minimum and its drop on the extended path start where their two rows hold:
// PMIN the rows' smoothed minimum of the inlets' pressures, DP_OUT from it to the outlet's, from
// the instance's own start and from a host's start that gives the feeds at pressures of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "streams/mixer_start_fixture.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/mixing_pressures.h"

namespace {

class MixerPressureStart : public qrorb::test::HostFixture {};

// Two and three inlets, smoothed (the default 0.5, and 1e-6) and exact, with a second substream
// that only the first inlet carries.
const std::vector<std::vector<std::string>>& cases() {
  static const std::vector<std::vector<std::string>> c = {
      {"EXTENDED=YES"},
      {"EXTENDED=YES", "NIN=3", "SMOOTHING=0"},
      {"EXTENDED=YES", "NIN=3", "SMOOTHING=1e-6"},
      {"EXTENDED=YES", "CLASS=MIXED,CISOLID", "LISTS2=4,5;;5,4"},
  };
  return c;
}

int inlets(const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (w.rfind("NIN=", 0) == 0) return std::stoi(w.substr(4));
  return 2;
}

// The own start puts inlet j at 35 + (j - 1) psia and the outlet at 35: PMIN at 35 and DP_OUT at 0
// missed PMIN's row by the smoothing (0.059 psia at 0.5).
TEST_F(MixerPressureStart, OwnStartMeetsItsRows) {
  for (const auto& words : cases()) {
    SCOPED_TRACE(::testing::PrintToString(words));
    std::optional<qrorb::test::MixerStart> at_start;
    ASSERT_NO_FATAL_FAILURE(
        qrorb::test::start_mixer("pressure_minimum", words, qrorb::test::mixer_held_feeds(inlets(words), {}), at_start));
    qrorb::test::expect_mixing_pressures_meet_their_rows(*at_start->c.instance, at_start->s.x, "PMIN", "DP_OUT");
  }
}

// A host's start from feeds at 60, 50 and 55 psia: the least feed pressure is not the first's.
// Left at the values the host started them at (generic 0.24 to 0.65 here), PMIN's row missed by
// some 50 psia.
TEST_F(MixerPressureStart, HostStartFromTheFeedsMeetsItsRows) {
  const double pressures[] = {60.0, 50.0, 55.0};
  for (const auto& words : cases()) {
    SCOPED_TRACE(::testing::PrintToString(words));
    qrorb::test::HarnessConfig hc = qrorb::test::word_config(
        "pressure_minimum", "MIXER", "MIX1", {"BENZENE", "TOLUENE", "WATER", "PROPANE", "EBENZENE"}, {}, words);
    hc.inlet_start = true;
    hc.generated = 0;
    for (int j = 1; j <= inlets(words); ++j) {
      const std::string in = "IN" + std::to_string(j);
      hc.held_start.insert(hc.held_start.end(),
                           {{in + ".FLOW", 10.0 * j}, {in + ".T", 150.0 + 10.0 * j}, {in + ".P", pressures[j - 1]}});
    }
    const qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    ASSERT_EQ(c.states.front().label, "inlets");
    qrorb::test::expect_mixing_pressures_meet_their_rows(*c.instance, c.states.front().x, "PMIN", "DP_OUT");
  }
}

}  // namespace
