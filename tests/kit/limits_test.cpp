// The physical limits instances declare (kit::Instance::limits): every stream's flow at or above 0
// by default, a family's own beside them (the control valve's position within 0 to 100 %, the
// splitter's fractions within 0 to 1, the compressor's efficiencies above 0 and at most 1, the
// turbine's isentropic efficiency and the motor's efficiency and power factor within 0 to 100 %;
// the UA exchanger's terminal and mean differences and duty not negative, its FT on the
// countercurrent mean within 0 to 1).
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
      {"VALVE", {"LIST=1,2,3", "PHASE=1", "XT=0,0.6,0.1;1,0.7,0.1"}, {"POS"}},
      {"SPLIT", {"RATIO=YES"}, {"OUT1.FRAC", "OUT2.FRAC"}},
      {"SPLIT", {"RATIO=NO", "CODES=2,1"}, {"OUT1.SPEC"}},
      {"SPLIT", {"RATIO=NO", "CODES=9,1"}, {}},
      // The compressor's temperatures and pressures are absolute: each stream's above 0.
      {"COMPR",
       {"COMPONENTS=1,2,3", "METHOD=4"},
       {"IN.T", "IN.P", "OUT.T", "OUT.P", "IN1.T", "IN1.P", "EFF", "MECH_EFF"}},
      {"TURB", {"LIST=3", "PHASE=1"}, {"EFF"}},
      {"MOTOR", {}, {"EFF", "PFACTOR"}},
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

// The UA exchanger rated on a mean difference: a cold outlet above the hot inlet (a temperature
// cross) meets the rows through the cube-root mean, and its solved state lies outside the limits,
// as does an FT above 1 on the countercurrent mean (a duty no arrangement reaches); on the
// cocurrent mean, the least of any arrangement, FT may lie above 1. The radiant section declares
// none. Configured from the files of the exchanger's own tests.
TEST_F(Limits, UaExchangerTemperatureCross) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
  const std::string folder = std::string(QRORB_TEST_DATA_DIR) + "/exchangers/uamtd";
  struct Case {
    std::string file;
    std::vector<std::string> words;
    std::vector<std::string> own;
  };
  const std::vector<Case> cases = {
      {"PLAIN", {}, {"DT_LEFT", "DT_RIGHT", "MTD", "Q_DUTY"}},
      {"PLAIN", {"FT=1"}, {"DT_LEFT", "DT_RIGHT", "MTD", "FT", "Q_DUTY"}},
      {"COCUR", {"FT=1"}, {"DT_LEFT", "DT_RIGHT", "MTD", "Q_DUTY"}},
      {"RADIANT", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.words.empty() ? "" : " " + c.words.front()));
    qrorb::kit::Int errors = 0;
    auto m = qrorb::kit::make({"UAMTD", c.file, folder, qrorb::kit::Options::parse(c.words)}, errors);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(errors, 0);
    const auto labels = m->labels();
    std::vector<std::string> own;
    for (const auto& l : m->limits()) own.push_back(labels[static_cast<std::size_t>(l.position - 1)]);
    EXPECT_EQ(own, c.own);
  }
  // Hot 350 -> 330 F, cold 250 -> 355 F countercurrent: a terminal difference of -5 F, the
  // cube-root mean 2.19 F and a duty of 0.175 MM Btu/h at U 120 and 664 ft2 meet the rows.
  qrorb::kit::Int errors = 0;
  auto m = qrorb::kit::make({"UAMTD", "PLAIN", folder, qrorb::kit::Options::parse({})}, errors);
  ASSERT_NE(m, nullptr);
  std::vector<double> x = {350.0, 330.0, 250.0, 355.0, -5.0, 80.0, 0.0, 120.0, 664.19648, 0.0};
  const double mean = std::pow((std::cbrt(-5.0) + std::cbrt(80.0)) / 2.0, 3.0);
  x[6] = mean;
  x[9] = 120.0 * 664.19648 * mean * 1e-6;
  std::vector<double> f(4, 1.0);
  ASSERT_EQ(m->residuals(x.data(), f.data()), 0);
  for (double r : f) EXPECT_NEAR(r, 0.0, 1e-9);
  bool outside = false;
  for (const auto& l : m->limits())
    if (l.side(x[static_cast<std::size_t>(l.position - 1)]) != qrorb::kit::Instance::Limit::Side::within)
      outside = true;
  EXPECT_TRUE(outside);

  // Hot 350 -> 330 F, cold 250 -> 290 F countercurrent (terminal differences 60 and 80 F) rated at
  // FT 1.2: the rows met, every difference and the duty within, FT alone above.
  errors = 0;
  auto ft = qrorb::kit::make({"UAMTD", "PLAIN", folder, qrorb::kit::Options::parse({"FT=1"})}, errors);
  ASSERT_NE(ft, nullptr);
  const double lm = 20.0 / std::log(80.0 / 60.0);
  std::vector<double> y = {350.0, 330.0, 250.0, 290.0, 60.0, 80.0, lm, 120.0, 1.2, 144.0, 500.0, 0.0};
  y[11] = 144.0 * 500.0 * lm * 1e-6;
  std::vector<double> g(5, 1.0);
  ASSERT_EQ(ft->residuals(y.data(), g.data()), 0);
  for (double r : g) EXPECT_NEAR(r, 0.0, 1e-9);
  const auto ft_labels = ft->labels();
  std::vector<std::string> beyond;
  for (const auto& l : ft->limits())
    if (l.side(y[static_cast<std::size_t>(l.position - 1)]) != qrorb::kit::Instance::Limit::Side::within)
      beyond.push_back(ft_labels[static_cast<std::size_t>(l.position - 1)]);
  EXPECT_EQ(beyond, std::vector<std::string>{"FT"});
}

// Rounding at a closed end lies within; an open end lies outside itself; not a number lies below.
TEST(LimitSide, WhereAValueLies) {
  using Limit = qrorb::kit::Instance::Limit;
  const Limit fraction{1, 0.0, 1.0, "a fraction"}, efficiency{1, 0.0, 1.0, "an efficiency", true};
  struct Case {
    const Limit* limit;
    double v;
    Limit::Side side;
  };
  const Case cases[] = {
      {&fraction, 0.0, Limit::Side::within},         {&fraction, -1e-13, Limit::Side::within},
      {&fraction, 1.0 + 1e-12, Limit::Side::within}, {&fraction, -1e-6, Limit::Side::below},
      {&fraction, 1.7, Limit::Side::above},          {&efficiency, 0.0, Limit::Side::below},
      {&efficiency, -1e-13, Limit::Side::below},     {&efficiency, 1e-3, Limit::Side::within},
      {&efficiency, 1.5, Limit::Side::above},        {&fraction, std::nan(""), Limit::Side::below},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.limit->side(c.v) == c.side) << c.limit->rule << " at " << c.v;
}

}  // namespace
