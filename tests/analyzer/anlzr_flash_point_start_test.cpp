// The analyzer's start of its TAG cup flash-point slot for a stream of methane, n-pentane and
// water (anlzr_cases/VLWRF1.CFG), at divisors below, inside and beyond the range where a
// temperature meets the condition. Methane's K-value is the constant 900 / D, so at D below
// 900 x(methane) = 315 no temperature brings the weighted sum down to 1; far above it n-pentane's
// K-value cannot climb high enough. In both the start takes 100 F and the divisor that brings the
// sum to 1 there, and hands that divisor to the host; in between it keeps the divisor and takes
// the flash point.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class AnalyzerFlashPointStart : public HostFixture {};

TEST_F(AnalyzerFlashPointStart, DivisorIsKeptWhereAFlashPointExistsAndFoundWhereNone) {
  const std::vector<std::string> comps = {"METHANE", "NPENTANE", "WATER"};
  const std::vector<double> x_stream = {0.35, 0.35, 0.3};
  const struct {
    double divisor;
    bool kept;  // a flash point exists at it: the divisor stays, the temperature is found
  } cases[] = {{0.44, false}, {400.0, true}, {1000.0, false}};
  start_harness_host({"METHANE", "NPENTANE", "WATER", "NITROGEN", "OXYGEN", "ARGON"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.divisor);
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(
        kit::make({"ANLZR", "VLWRF1", std::string(QRORB_TEST_DATA_DIR) + "/analyzer/anlzr_cases", {}}, errors));
    ASSERT_EQ(errors, 0) << messages();
    std::vector<double> x = sheet.stack({&m}).x;
    std::map<std::string, std::size_t> at;
    for (std::size_t v = 0; v < m.labels.size(); ++v) at[m.labels[v]] = v;
    for (std::size_t i = 0; i < comps.size(); ++i) x[at.at("IN1.X(" + comps[i] + ")")] = x_stream[i];
    x[at.at("FP1.D")] = c.divisor;

    std::map<std::string, double> started;
    for (const auto& [pos, value] : m.instance->implied_start(x))
      started[m.labels[static_cast<std::size_t>(pos - 1)]] = value;
    ASSERT_EQ(started.count("FP1.D"), 1U);
    const double d = started["FP1.D"], t = started.at("FP1.T");
    if (c.kept) {
      EXPECT_EQ(d, c.divisor);
      EXPECT_GT(t, 110.0);
    } else {
      EXPECT_GT(d, 900.0 * x_stream[0]);
      EXPECT_NE(d, c.divisor);
      EXPECT_NEAR(t, 100.0, 1e-9);
    }
    // The rows the start meets: methane's K-value at the constant over the divisor, water's 0,
    // and the weighted sum at 1 (within the iteration's tolerance where it found the flash point).
    EXPECT_NEAR(d * started.at("FP1.Q(1)"), 900.0, 1e-9);
    EXPECT_EQ(started.at("FP1.Q(3)"), 0.0);
    double sum = 0.0;
    for (std::size_t i = 0; i < comps.size(); ++i) sum += x_stream[i] * started.at("FP1.Q(" + std::to_string(i + 1) + ")");
    EXPECT_NEAR(sum, 1.0, c.kept ? 1e-4 : 1e-12);
  }
}

}  // namespace
}  // namespace qrorb::test
