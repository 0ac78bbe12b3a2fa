// A model's start of its solid block from its stream (kit::start_solid_block): the block's values
// as its rows make them from the stream, at the block's positions, and nothing where the stream
// gives no solid state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/solid_block_start.h"
#include "kit/thermo_defaults.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;
using qrorb::kit::SolidBlockPositions;
using qrorb::kit::SolidStartStream;

class SolidBlockStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"METHANE", "WATER"});
  }
  const std::vector<Int> ids{1, 2}, solid{2};
  const std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 2);  // F and psia
  // The stream at 1..5 (flow, T, P, two fractions), the block at 6..13.
  const SolidStartStream in{1, 2, 3, 4};
  const SolidBlockPositions block{6, 7, 8, 9, 10, 11, 12, 13};

  std::map<Int, double> start(const std::vector<double>& x, const SolidBlockPositions& b) const {
    std::vector<std::pair<Int, double>> out;
    qrorb::kit::start_solid_block(x, opt, solid, ids, in, b, out);
    std::map<Int, double> m;
    for (const auto& [pos, v] : out) EXPECT_TRUE(m.emplace(pos, v).second) << "position " << pos << " twice";
    return m;
  }
};

TEST_F(SolidBlockStart, FillsTheBlockAsItsRowsMakeIt) {
  const std::vector<double> x{2.0, 20.0, 50.0, 0.6, 0.4, 0, 0, 0, 0, 0, 0, 0, 0};
  const qrorb::kit::SolidBlockState ice = qrorb::kit::solid_block_state(opt, solid, ids, {0.6, 0.4}, 2.0, 20.0, 50.0);
  ASSERT_EQ(ice.errors, 0);
  const std::map<Int, double> m = start(x, block);
  const std::map<Int, double> want{{6, 0.4},   {7, 0.8},   {8, 20.0}, {9, 50.0},
                                   {10, ice.h}, {11, ice.v}, {12, 1.0}, {13, 1.0}};
  EXPECT_EQ(m, want);
}

// No positive pressure, none of the solid in the stream, or positions past the variables: nothing
// (or nothing there) written.
TEST_F(SolidBlockStart, WritesNothingTheStreamDoesNotGive) {
  const std::vector<double> x{2.0, 20.0, 50.0, 0.6, 0.4, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<double> no_pressure = x, no_solid = x;
  no_pressure[2] = 0.0;
  no_solid[3] = 1.0, no_solid[4] = 0.0;
  EXPECT_TRUE(start(no_pressure, block).empty());
  EXPECT_TRUE(start(no_solid, block).empty());
  SolidBlockPositions past = block;
  past.sum = 14, past.comp = 0;
  const std::map<Int, double> m = start(x, past);
  EXPECT_EQ(m.size(), 6u);
  EXPECT_EQ(m.count(14), 0u);
  EXPECT_EQ(m.count(0), 0u);
}

// The fluid beside a solid as a flashed stream's block splits it: the solid's components out, the
// rest normalised over the fluid's share; the whole stream without a solid of its components, and
// no fluid where the solid takes it all, or all but a share of no more than 1e-10, which the rows'
// property call of the fluid takes as none too.
TEST_F(SolidBlockStart, FluidWithoutTheSolid) {
  struct Case {
    std::vector<Int> solid;
    std::vector<double> z;
    double share;
    std::vector<double> fluid;
  };
  for (const Case& c : std::vector<Case>{{{2}, {0.6, 0.4}, 0.6, {1.0, 0.0}},
                                         {{}, {0.6, 0.4}, 1.0, {0.6, 0.4}},
                                         {{3}, {0.6, 0.4}, 1.0, {0.6, 0.4}},
                                         {{1, 2}, {0.6, 0.4}, 0.0, {0.0, 0.0}},
                                         {{1}, {0.25, 0.25}, 0.5, {0.0, 1.0}},
                                         {{1}, {1.0 - 1e-11, 1e-11}, 0.0, {0.0, 0.0}},
                                         {{1}, {1.0 - 1e-9, 1e-9}, 1e-9, {0.0, 1.0}}}) {
    const qrorb::kit::FluidPart f = qrorb::kit::fluid_without_solid(c.solid, ids, c.z);
    EXPECT_DOUBLE_EQ(f.share, c.share) << c.z[0] << " " << c.solid.size();
    EXPECT_EQ(f.z, c.fluid) << c.z[0] << " " << c.solid.size();
  }
}

}  // namespace
