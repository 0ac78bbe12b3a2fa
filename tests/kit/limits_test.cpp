// The physical limits instances declare (kit::Instance::limits): every stream's flow at or above 0
// by default, a family's own beside them (the control valve's position within 0 to 100 %).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

class Limits : public qrorb::test::HostFixture {};

TEST_F(Limits, EveryStreamFlowAndTheFamilysOwn) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
  struct Case {
    std::string type;
    std::vector<std::string> words;
    std::vector<std::string> own;  // labels of the family's own limits
  };
  const std::vector<Case> cases = {
      {"MIXER", {"NIN=2", "LISTS=1,2,3;1,2,3;1,2,3"}, {}},
      {"VALVE", {"LIST=1,2,3", "PHASE=1"}, {"POS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    qrorb::kit::Int errors = 0;
    auto m = qrorb::kit::make({c.type, "M1", "", qrorb::kit::Options::parse(c.words)}, errors);
    ASSERT_NE(m, nullptr);
    const auto labels = m->labels();
    std::set<qrorb::kit::Int> flows;
    for (const auto& s : m->streams()) flows.insert(s.flow);
    std::set<qrorb::kit::Int> limited;
    std::vector<std::string> own;
    for (const auto& l : m->limits()) {
      ASSERT_GE(l.position, 1);
      ASSERT_LE(l.position, static_cast<qrorb::kit::Int>(labels.size()));
      EXPECT_FALSE(l.rule.empty());
      if (flows.count(l.position) != 0) {
        EXPECT_EQ(l.low, 0.0) << labels[static_cast<std::size_t>(l.position - 1)];
        EXPECT_TRUE(std::isinf(l.high));
        limited.insert(l.position);
      } else {
        own.push_back(labels[static_cast<std::size_t>(l.position - 1)]);
      }
    }
    EXPECT_EQ(limited, flows);
    EXPECT_EQ(own, c.own);
  }
}

}  // namespace
