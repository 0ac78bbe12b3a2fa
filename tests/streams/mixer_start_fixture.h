// What the mixer's start tests share: a mixer configured from option words and labelled at the
// instance's own start, fatal where the configuration counts an error.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/instance.h"
#include "support/instance_harness.h"

namespace qrorb::test {

// The variables a start test holds: every inlet's (their feeds, and the first inlet's pressure
// drop; inlets 2 to `inlets` keep theirs free), and `more`.
std::vector<std::string> mixer_held_feeds(int inlets, const std::vector<std::string>& more);

// A mixer's configuration, configured, and its first state (the instance's own start) labelled.
struct MixerStart {
  HarnessConfig hc;
  Configured c;
  LabelledState s;
};

// The mixer of benzene, toluene, water, propane and ethylbenzene with the words given, its one
// state the instance's start, holding `held`. Call it inside ASSERT_NO_FATAL_FAILURE.
void start_mixer(const std::string& label, const std::vector<std::string>& words,
                 const std::vector<std::string>& held, std::optional<MixerStart>& out);

// An instance and its state from the instance's start over a state of zeros.
struct StartedInstance {
  std::unique_ptr<kit::Instance> m;
  LabelledState s;
};

// The liquid mixer of benzene, toluene and water with free water (WATER's place, 3) on the
// extended path, its inlets' lists and further words given, in a host of those components. Call
// it inside ASSERT_NO_FATAL_FAILURE.
void start_free_water_mixer(const std::vector<std::string>& lists, const std::vector<std::string>& more,
                            std::optional<StartedInstance>& out);

}  // namespace qrorb::test
