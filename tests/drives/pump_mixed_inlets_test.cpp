// The pump with mixed inlets: "IN" is the stream its mixing block forms inside, not a feed, so a
// host starting the pump from its feeds ("IN1", "IN2") starts it as their mix (the flows added,
// the fractions weighed by flow), as it starts the outlet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

std::size_t mixed_position(const std::vector<std::string>& labels, const std::string& label) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == label) return i;
  ADD_FAILURE() << "no variable " << label;
  return 0;
}

class PumpMixedInlets : public qrorb::test::HostFixture {};

TEST_F(PumpMixedInlets, MixedStreamIsNoFeedAndStartsAsTheFeedsMix) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config("mixed_inlets", "PUMP", "P1", {"NHEXANE", "NHEPTANE"},
                                                           {"COMPONENTS=NHEXANE,NHEPTANE", "MIX=2"}, {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN1.FLOW", 30.0}, {"IN1.T", 100.0}, {"IN1.P", 50.0}, {"IN1.X(NHEXANE)", 0.9},
                   {"IN1.X(NHEPTANE)", 0.1}, {"IN2.FLOW", 70.0}, {"IN2.T", 100.0}, {"IN2.P", 60.0},
                   {"IN2.X(NHEXANE)", 0.2}, {"IN2.X(NHEPTANE)", 0.8}};
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  for (const qrorb::kit::Stream& s : c.instance->streams())
    EXPECT_EQ(s.inlet, s.name == "IN1" || s.name == "IN2") << s.name;
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<double>& x = c.states.front().x;
  EXPECT_DOUBLE_EQ(x[mixed_position(labels, "IN.FLOW")], 100.0);
  EXPECT_NEAR(x[mixed_position(labels, "IN.X(NHEXANE)")], 0.3 * 0.9 + 0.7 * 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(x[mixed_position(labels, "IN.P")], 50.0) << "the lower pressure";
  EXPECT_DOUBLE_EQ(x[mixed_position(labels, "OUT.FLOW")], 100.0);
}

}  // namespace
