/*
 * Builds a mixer from option words and hands it back with its labelled start through `out`. The
 * builders return void because a fatal gtest assertion can only return from a void function; `out`
 * is filled last, so a configuration that counts errors leaves it as the caller passed it.
 */
#include "streams/mixer_start_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/options.h"
#include "qrorb/host.hpp"
#include "support/host_fixture.h"

namespace qrorb::test {

std::vector<std::string> mixer_held_feeds(int inlets, const std::vector<std::string>& more) {
  std::vector<std::string> held = {"IN*"};
  // The loop starts at 2, so one inlet adds no exclusion; three inlets with Q_DUTY give IN*,
  // !IN2.DP, !IN3.DP, Q_DUTY.
  for (int j = 2; j <= inlets; ++j) held.push_back("!IN" + std::to_string(j) + ".DP");
  held.insert(held.end(), more.begin(), more.end());
  return held;
}

void start_mixer(const std::string& label, const std::vector<std::string>& words,
                 const std::vector<std::string>& held, std::optional<MixerStart>& out) {
  HarnessConfig hc = word_config(label, "MIXER", "MIX1", {"BENZENE", "TOLUENE", "WATER", "PROPANE", "EBENZENE"}, {},
                                 words);
  hc.start_state = true;
  // With no generated states, the instance's start is the state that front() reads below.
  hc.generated = 0;
  hc.fixed = held;
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0);
  // Labelled while `c` still owns the instance, which the last line moves away.
  LabelledState s(*c.instance);
  s.x = c.states.front().x;
  out.emplace(MixerStart{std::move(hc), std::move(c), std::move(s)});
}

void start_free_water_mixer(const std::vector<std::string>& lists, const std::vector<std::string>& more,
                            std::optional<StartedInstance>& out) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  std::vector<std::string> words = {"PHASE=-1", "NFW=3", "EXTENDED=YES"};
  words.insert(words.end(), more.begin(), more.end());
  HarnessConfig c = word_config("liquid_free_water", "MIXER", "MIX1", components, lists, words);
  kit::Int errors = 0;
  std::unique_ptr<kit::Instance> m = make_instance(c, "MIX1", errors);
  ASSERT_EQ(errors, 0) << qrorb::host::captured(kMessageUnit);
  LabelledState s(*m, 0.0);
  // Fills the zeroed state in place.
  m->start(s.x);
  out.emplace(StartedInstance{std::move(m), std::move(s)});
}

}  // namespace qrorb::test
