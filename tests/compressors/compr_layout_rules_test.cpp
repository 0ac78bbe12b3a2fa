// The compressor's sizing rules: the phase property block's slots and counts, and the curve rule
// for the speed, speed-line and diameter variables.
#include <gtest/gtest.h>

#include <array>

#include "models/compressors/compr_curve_counts.h"
#include "models/compressors/compr_property_block.h"

namespace qrorb::test {
namespace {

using compr::Int;
using compr::PhaseProperty;

struct PropertyCase {
  const char* what;
  const char* name;
  Int phase, water;
  Int nvar, neq, nnz;  // for nc = 4
};

TEST(ComprPropertyBlock, SizesFollowTheSlots) {
  constexpr Int nc = 4;
  const PropertyCase cases[] = {
      {"ENTR vapour-liquid", "ENTR", 0, 0, 3, 3, 2 * nc + 12},
      {"CPRR vapour-liquid", "CPRR", 0, 0, 5, 5, 4 * nc + 20},
      {"CPRR padded name", "CPRR  ", 0, 0, 5, 5, 4 * nc + 20},
      {"CPRA vapour only", "CPRA", 1, 0, 2, 2, nc + 7},
      {"unknown name counts as width 1", "XYZ", 1, 0, 2, 2, nc + 7},
      // free water: one component, so 4n + 1 nonzeros for its slot
      {"ENTR vapour-liquid with free water", "ENTR", 0, 2, 4, 4, 2 * nc + 12 + 5},
      {"CPRR liquid with free water", "CPRR", -1, 3, 5, 5, 2 * (nc + 4) + 1 + 9 + 2},
      {"free-water index below 1 is none", "ENTR", -1, -1, 2, 2, nc + 7},
      {"free-water index beyond the components is none", "ENTR", -1, nc + 1, 2, 2, nc + 7},
      // free water wherever the flash block places it, whatever the code's own phase count
      {"two liquids with free water", "ENTR", -2, 2, 4, 4, 2 * nc + 12 + 5},
      {"a code laid out as vapour-liquid, with free water", "ENTR", 5, 2, 2, 2, 2 + 5},
      // a third-liquid state has one third slot: of all components, or with a water index the
      // free water its flash block places there (one component)
      {"third liquid", "ENTR", 3, 0, 4, 4, 3 * (nc + 5) + 2},
      {"third liquid with a water index", "ENTR", 3, 2, 4, 4, 2 * (nc + 5) + 5 + 2},
      {"CPRR third liquid with a water index", "CPRR", 3, 2, 7, 7, 2 * (2 * (nc + 4) + 1) + 9 + 2},
  };
  for (const PropertyCase& c : cases) {
    const compr::Sizes z = compr::property_block_sizes(nc, compr::phase_property(c.name), c.phase, c.water, 0, 0);
    EXPECT_EQ(z.nvar, c.nvar) << c.what;
    EXPECT_EQ(z.neq, c.neq) << c.what;
    EXPECT_EQ(z.nnz, c.nnz) << c.what;
  }
}

TEST(ComprPropertyBlock, NamesIgnoreTrailingBlanksOnly) {
  EXPECT_EQ(compr::phase_property("CP    "), PhaseProperty::heat_capacity);
  EXPECT_EQ(compr::phase_property("CPRA"), PhaseProperty::ideal_ratio);
  EXPECT_EQ(compr::phase_property(" CP"), PhaseProperty::other);
  EXPECT_EQ(compr::phase_property("CPR"), PhaseProperty::other);
}

// Records: form, flow, result, -, coefficients, scale, lines, table.
using Record = std::array<Int, compr::kCurveWords>;

struct CountCase {
  const char* what;
  Record head, eff, surge;
  Int loss_form;
  Int s, m, d;
};

TEST(ComprCurveCounts, SpeedLinesAndDiameter) {
  const Record none{};
  const CountCase cases[] = {
      {"nothing", none, none, none, 0, 0, 0, 0},
      {"loss only", none, none, none, 1, 1, 0, 0},
      {"head polynomial", {1, 1, 1, 0, 6, 0, 1, 0}, none, none, 0, 1, 0, 0},
      {"head cubic, one line, no scaling", {2, 1, 1, 0, 4, 0, 1, 0}, none, none, 0, 0, 0, 0},
      {"head cubic, one scaled line", {2, 1, 1, 0, 4, 1, 1, 0}, none, none, 0, 1, 1, 0},
      {"head table, three lines, flow 3", {3, 3, 1, 0, 4, 0, 3, 0}, none, none, 0, 1, 3, 1},
      {"efficiency with two lines replaces the head's three",
       {3, 1, 1, 0, 4, 0, 3, 0},
       {2, 1, 0, 0, 4, 0, 2, 0},
       none,
       0,
       1,
       2,
       0},
      {"surge form 2 scaled sets one line after several",
       {3, 1, 1, 0, 4, 0, 3, 0},
       none,
       {2, 1, 0, 0, 1, 1, 0, 0},
       0,
       1,
       1,
       0},
      {"surge form 2, flow 3", none, none, {2, 3, 0, 0, 1, 0, 0, 0}, 0, 1, 0, 1},
      {"surge form 3 adds nothing", none, none, {3, 1, 0, 0, 2, 0, 0, 0}, 0, 0, 0, 0},
      // the head coefficient relation needs speed and diameter whatever the head form
      {"result 2, cubic head", {2, 1, 2, 0, 4, 0, 1, 0}, none, none, 0, 1, 0, 1},
      {"result 2, polynomial head", {1, 1, 2, 0, 6, 0, 1, 0}, none, none, 0, 1, 0, 1},
      {"result 2 without a head curve", {0, 0, 2, 0, 0, 0, 0, 0}, none, none, 0, 1, 0, 1},
  };
  for (const CountCase& c : cases) {
    const Int loss[5] = {c.loss_form, 0, 0, 0, 2};
    const compr::CurveCounts k = compr::curve_counts({c.head.data()}, {c.eff.data()}, {c.surge.data()}, loss);
    EXPECT_EQ(k.speed, c.s) << c.what;
    EXPECT_EQ(k.line_speeds, c.m) << c.what;
    EXPECT_EQ(k.diameter, c.d) << c.what;
  }
}

}  // namespace
}  // namespace qrorb::test
