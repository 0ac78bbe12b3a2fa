/*
 * Configures a pump, keeps its labels and first state, then hands the instance to a flowsheet for
 * a held solve. solve() moves the instance out, so call it once, and member() only after it.
 */
#include "drives/pump_held_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "support/held_solve.h"

namespace qrorb::test {

void hold_water_feed(HarnessConfig& hc, const std::vector<std::string>& inlets) {
  // Two inlets get 50 each; an empty list adds nothing, as the loop never runs.
  const double share = 100.0 / static_cast<double>(inlets.size());
  for (const std::string& in : inlets) {
    hc.held_start.insert(hc.held_start.end(), {{in + ".FLOW", share},
                                               {in + ".T", 100.0},
                                               {in + ".P", 50.0},
                                               {in + ".X(NHEXANE)", 0.35},
                                               {in + ".X(NHEPTANE)", 0.22},
                                               {in + ".X(WATER)", 0.43}});
    hc.fixed.insert(hc.fixed.end(), {in + ".*", in + "/*"});
  }
}

StartedPump::StartedPump(const HarnessConfig& hc) : configured(configure(hc)) {
  // Copied now because at() still needs the labels once solve() has moved the instance away.
  if (configured.instance) labels = configured.instance->labels();
  if (!configured.states.empty()) start = configured.states.front().x;
}

double StartedPump::at(const std::vector<double>& x, const std::string& label) const {
  // Bounding by x as well makes an empty start end in the failure below, not a read past its end.
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i)
    if (labels[i] == label) return x[i];
  // ADD_FAILURE lets the test run on, so a value must still be returned.
  ADD_FAILURE() << "no variable " << label;
  return 0.0;
}

host::NewtonResult StartedPump::solve(const std::vector<std::string>& held) {
  member_ = &sheet_.add(std::move(configured.instance));
  member_->x = start;
  return solve_held(sheet_, *member_, held);
}

}  // namespace qrorb::test
