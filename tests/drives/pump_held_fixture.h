// What the pump tests that solve a held pump from a host's start share: the feed of n-hexane,
// n-heptane and water their inlets hold, the pump at the start the harness makes with its
// variables by label, and the host's held solve from that start.
#pragma once

#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/instance_harness.h"

namespace qrorb::test {

// Each of `inlets` (IN, or IN1.. behind mixed inlets) held at 100 F and 50 psia, 0.35 n-hexane,
// 0.22 n-heptane and 0.43 water, an even share of 100 lbmol.
void hold_water_feed(HarnessConfig& hc, const std::vector<std::string>& inlets);

// A pump configured as a harness configuration says, at the start the harness makes of it.
class StartedPump {
 public:
  explicit StartedPump(const HarnessConfig& hc);

  Configured configured;  // its errors; its instance until solve() hands it to the flowsheet
  std::vector<std::string> labels;
  std::vector<double> start;  // empty where the configuration made no state

  // The value of a label in x; a test failure (and 0) for a label the instance lacks.
  double at(const std::vector<double>& x, const std::string& label) const;
  // Solved by the host's Newton method from the start with `held` held (kit/held_words.h); the
  // solution in member().x.
  host::NewtonResult solve(const std::vector<std::string>& held);
  kit::Member& member() { return *member_; }

 private:
  kit::Flowsheet sheet_;
  kit::Member* member_ = nullptr;
};

}  // namespace qrorb::test
