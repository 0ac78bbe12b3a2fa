// The polytropic and entropy-based blocks: rows against the property system asked directly and
// the formulas worked by hand, the documented exponents and floors, and, for every method block,
// split states writing the rows the size routine counts with THERMO_OPT unchanged; the twin
// against central differences.
#include "compressors/compr_block_fixture.h"

namespace qrorb::compr::test {
namespace {

constexpr double kR = 8314.33;

// Polytropic rows for the heat-capacity options: the inlet ratio alone (KOPT 0, 1, -1), or both
// ratios and their mean with the head row's mean P V (KOPT -2, 2).
TEST_F(ComprBlocks, PolytropicRowsByOption) {
  struct Case {
    Int method, kopt;
  };
  for (const Case c : {Case{2, 0}, Case{6, 1}, Case{8, -1}, Case{2, -2}, Case{8, 2}}) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " kopt " << c.kopt);
    Instance s(c.method, 0, 1, 1, c.kopt);
    const std::vector<Int> topt_before = s.topt;
    const std::vector<double> rows = s.run(Block::polytropic);
    EXPECT_EQ(s.topt, topt_before);
    auto X = [&s](int k) { return s.X(k); };
    auto kappa = [&](const std::vector<double>& r) { return c.kopt < 0 ? r[6] / (r[6] - kR) : r[8]; };
    const bool both = c.kopt == 2 || c.kopt == -2;
    std::vector<double> want{X(118) - kappa(s.record(1, 6, 2, 3))};
    if (both) {
      want.push_back(X(120) - kappa(s.record(1, 23, 19, 20)));
      want.push_back(X(121) - 0.5 * (X(120) + X(118)));
    }
    const double k = both ? X(121) : X(118), m = X(122), p = std::pow(X(20) / X(3), m);
    want.push_back(c.method == 8 ? k * m + 1 - k : k * m * X(61) + 1 - k);
    want.push_back(both ? m * X(86) * X(45) - 0.5 * (X(3) * X(5) * X(45) + X(20) * X(22)) * (p - 1)
                        : m * X(86) - X(3) * X(5) * (p - 1));
    for (double v :
         {X(61) * X(87) - X(86), X(87) - X(21) + X(4), X(43) - X(87) * X(18), X(61) * X(43) - X(55) * X(17)})
      want.push_back(v);
    expect_rows(rows, want);
    EXPECT_EQ(s.counted_rows(Block::polytropic), static_cast<Int>(want.size()));
  }
}

// m = (k - 1) / (k eff) for methods 2 and 6, (k - 1) / k for method 8: 5/14 and 2/7 at k = 1.4,
// eff = 0.8; and the head row's ratio through the pressure floor: 5 / 0.005 continues as 550.
TEST_F(ComprBlocks, PolytropicExponentAndPressureFloor) {
  for (const auto& [method, m] : {std::pair<Int, double>{2, 5.0 / 14.0}, {6, 5.0 / 14.0}, {8, 2.0 / 7.0}}) {
    Instance s(method, 0, 1, 1, 0);
    s.set(118, 1.4), s.set(61, 0.8), s.set(122, m);
    EXPECT_NEAR(s.run(Block::polytropic)[1], 0.0, 1e-15) << method;
  }
  Instance s(2, 0, 1, 1, 0);
  s.set(3, 0.005), s.set(20, 5.0);
  const double m = s.X(122);
  EXPECT_NEAR(s.run(Block::polytropic)[2], m * s.X(86) - 0.005 * s.X(5) * (std::pow(550.0, m) - 1), 1e-12);
}

double dlogr(double x, double y, double ymin) {
  const double r = y < ymin ? x / ymin - (y - ymin) / (ymin * ymin) : x / y;
  return r < 1.0001 ? std::log(1.0001) + (r - 1.0001) / 1.0001 : std::log(r);
}

// Entropy-based rows, vapour in and out: 13 rows for method 7, 15 for method 5.
TEST_F(ComprBlocks, EntropyMethodRows) {
  for (const Int method : {7, 5}) {
    SCOPED_TRACE(method);
    Instance s(method, 0, 1, 1);
    const std::vector<Int> topt_before = s.topt;
    const std::vector<double> rows = s.run(Block::entropy);
    EXPECT_EQ(s.topt, topt_before);
    auto X = [&s](int k) { return s.X(k); };
    const auto in = s.props(1, 6, 2, 3), out = s.props(1, 23, 73, 20);
    const double lv = dlogr(X(5), X(81), 1e-6), lp = dlogr(X(20), X(3), 0.01);
    std::vector<double> want{X(72) - in[2],
                             X(85) - X(72),
                             X(85) - out[2],
                             X(80) - out[0],
                             X(81) - out[1],
                             X(123) * lv - lp,
                             X(123) * X(124) + 1 - X(123)};
    if (method == 5) {
      want.push_back(X(125) * dlogr(X(5), X(22), 1e-6) - lp);
      want.push_back(X(125) * X(126) + 1 - X(125));
    }
    const double m = method == 5 ? X(126) : X(124);
    for (double v : {(X(20) * X(81) - X(3) * X(5)) * X(127) - (X(80) - X(4)) * X(124),
                     m * X(128) - X(127) * X(3) * X(5) * (std::pow(X(20) / X(3), m) - 1), X(87) * X(61) - X(128),
                     X(87) - X(21) + X(4), X(43) - X(87) * X(18), X(61) * X(43) - X(55) * X(17)})
      want.push_back(v);
    expect_rows(rows, want);
    EXPECT_EQ(static_cast<Int>(rows.size()), method == 5 ? 15 : 13);
    EXPECT_EQ(s.counted_rows(Block::entropy), static_cast<Int>(rows.size()));
  }
}

// A pressure ratio of exactly 1 lies below the ratio floor: L_P is about 5.0e-9, not 0.
TEST_F(ComprBlocks, EntropyMethodPressureRatioOne) {
  Instance s(7, 0, 1, 1);
  s.set(20, s.X(3));
  const double lv = dlogr(s.X(5), s.X(81), 1e-6);
  const double lp = std::log(1.0001) - 0.0001 / 1.0001;
  EXPECT_NEAR(lp, 5.0e-9, 1e-10);
  EXPECT_NEAR(s.run(Block::entropy)[5], s.X(123) * lv - lp, 1e-15);
}

// Split states (a two-phase inlet, an outlet of phase code 0 or a liquid with free water) in
// every method block: the rows written are the rows counted, THERMO_OPT is left as it came in.
TEST_F(ComprBlocks, SplitStatesWriteTheCountedRows) {
  struct Case {
    Block block;
    Int method, mode, kopt, phase, mix_phase;
  };
  const Case cases[] = {{Block::isentropic, 4, 0, 0, 0, 1},  {Block::isentropic, 4, 0, 0, 1, 0},
                        {Block::isentropic, 3, 0, 0, 0, 0},  {Block::reference, 4, 2, 0, 0, 1},
                        {Block::reference, 4, 2, 0, 1, 0},   {Block::reference, 2, 2, 0, -1, 0},
                        {Block::polytropic, 2, 0, 0, 0, 0},  {Block::polytropic, 6, 0, 2, 0, 0},
                        {Block::polytropic, 8, 0, -2, 0, 1}, {Block::polytropic, 2, 0, -1, 1, 0},
                        {Block::entropy, 5, 0, 0, 0, 0},     {Block::entropy, 7, 0, 0, 1, 0},
                        {Block::entropy, 7, 0, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " mode " << c.mode << " kopt " << c.kopt << " outlet "
                                    << c.phase << " inlet " << c.mix_phase);
    Instance s(c.method, c.mode, c.phase, c.mix_phase, c.kopt);
    const std::vector<Int> topt_before = s.topt;
    const std::vector<double> rows = s.run(c.block);
    EXPECT_EQ(s.topt, topt_before);
    EXPECT_EQ(static_cast<Int>(rows.size()), s.counted_rows(c.block));
    for (double r : rows) EXPECT_TRUE(std::isfinite(r));
  }
}

TEST_F(ComprBlocks, MethodTwinsAgainstDifferences) {
  {
    SCOPED_TRACE("polytropic, both ratios, split states");
    Instance s(2, 0, 0, 0, -2);
    s.expect_twin_matches_differences(Block::polytropic);
  }
  {
    SCOPED_TRACE("entropy-based, method 5, flashed outlet");
    Instance s(5, 0, 0, 1);
    s.expect_twin_matches_differences(Block::entropy);
  }
}

}  // namespace
}  // namespace qrorb::compr::test
