// Conversions between the units the host's lists print: the registry's factor and offset,
// scaled units, and the words that are no unit.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/unit_conversion.h"

namespace {

using qrorb::kit::unit_conversion;

TEST(UnitConversion, FactorsOffsetsAndScales) {
  struct Case {
    const char* from;
    const char* to;
    double scale, offset;
  };
  const Case cases[] = {
      {"K", "F", 1.8, -459.67},
      {"F", "K", 1.0 / 1.8, 459.67 / 1.8},
      {"K", "R", 1.8, 0.0},
      {"M Btu/lbmol", "Btu/lbmol", 1000.0, 0.0},
      {"Btu/lbmol", "M Btu/lbmol", 1e-3, 0.0},
      {"100 m", "m", 100.0, 0.0},
      {"MM Btu/h", "M Btu/h", 1000.0, 0.0},
      {"kmol/s", "lbmol/h", 3600.0 / 0.4535924, 0.0},  // the registry's pound-mole: 0.4535924 kmol
      {"psia", "psia", 1.0, 0.0},
      {"m", "Ft Lbf/Lbm", 1.0 / 0.3048, 0.0},  // a length as a head, which the registry converts
      {"kW", "MM Btu/h", 3412.1411564883757 / 1e6, 0.0},  // a power as a duty (the registry's Btu)
  };
  for (const Case& c : cases) {
    const auto conv = unit_conversion(c.from, c.to);
    ASSERT_TRUE(conv.has_value()) << c.from << " to " << c.to;
    EXPECT_NEAR(conv->scale, c.scale, 1e-9 * c.scale) << c.from << " to " << c.to;
    EXPECT_NEAR(conv->offset, c.offset, 1e-9) << c.from << " to " << c.to;
  }
  // A conversion after another: K to F to R is K to R.
  const auto kr = unit_conversion("F", "R")->after(*unit_conversion("K", "F"));
  EXPECT_NEAR(kr(300.0), 540.0, 1e-10);
}

TEST(UnitConversion, WordsThatAreNoUnitOrDoNotConvert) {
  for (const auto& [from, to] : {std::pair{"-", "F"}, std::pair{"(unit not known)", "K"}, std::pair{"", "K"},
                                 std::pair{"K", "psia"}, std::pair{"lbmol/h", "lb/h"}, std::pair{"x m", "m"},
                                 // gravities convert by a formula no factor and offset give
                                 std::pair{"SPGR", "API"}, std::pair{"API", "SPGR"}})
    EXPECT_FALSE(unit_conversion(from, to).has_value()) << from << " to " << to;
}

}  // namespace
