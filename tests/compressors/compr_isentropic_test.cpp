// The isentropic block and the reference-state block of MODE 2: rows against the property
// system asked directly, the efficiency and head forms by method and mode, the rows each
// branch writes against the counts of the size routine, THERMO_OPT unchanged, and the twin
// against central differences.
#include "compressors/compr_block_fixture.h"

namespace qrorb::compr::test {
namespace {

// Vapour in and out, no chemistry: words 10, 24, 27 and 77 are the aliases 4, 18, 21 and 80.
TEST_F(ComprBlocks, IsentropicVapourRowsByMethodAndMode) {
  struct Case {
    Int method, mode;
    bool expansion;
  };
  for (const Case c : {Case{4, 0, false}, Case{3, 0, true}, Case{4, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " mode " << c.mode);
    Instance s(c.method, c.mode, 1, 1);
    const std::vector<Int> topt_before = s.topt;
    const std::vector<double> rows = s.run(Block::isentropic);
    EXPECT_EQ(s.topt, topt_before);
    const auto in = s.props(1, 6, 2, 3), out = s.props(1, 23, 73, 20);
    auto X = [&s](int k) { return s.X(k); };
    const double eff = c.expansion ? X(87) - X(86) * X(61) : X(87) * X(61) - X(86);
    const double head = c.expansion ? X(43) - X(55) * X(17) * X(61) : X(61) * X(43) - X(55) * X(17);
    expect_rows(rows, {X(72) - in[2], X(85) - X(72), X(85) - out[2], X(80) - out[0], X(86) - X(80) + X(4), eff,
                       X(87) - X(21) + X(4), X(43) - X(87) * X(18), head});
    EXPECT_EQ(s.counted_rows(Block::isentropic), 9);
  }
}

TEST_F(ComprBlocks, ReferenceStateRows) {
  Instance s(4, 2, 1, 1);
  const std::vector<Int> topt_before = s.topt;
  const std::vector<double> rows = s.run(Block::reference);
  EXPECT_EQ(s.topt, topt_before);
  const auto in = s.props(1, 6, 88, 89), out = s.props(1, 23, 102, 103);
  auto X = [&s](int k) { return s.X(k); };
  expect_rows(rows, {X(90) - in[0], X(91) - in[1], X(101) - in[2], X(115) - X(101), X(110) - out[0], X(111) - out[1],
                     X(115) - out[2], X(116) - X(110) + X(90), X(59) - X(86) / X(116)});
  EXPECT_EQ(s.counted_rows(Block::reference), 9);
}

// The twin's rows against central differences by every position, split states included.
TEST_F(ComprBlocks, IsentropicTwinAgainstDifferences) {
  for (const Block b : {Block::isentropic, Block::reference}) {
    SCOPED_TRACE(b == Block::reference ? "reference state" : "isentropic");
    Instance s(4, b == Block::reference ? 2 : 0, 0, 0);
    s.expect_twin_matches_differences(b);
  }
}

}  // namespace
}  // namespace qrorb::compr::test
