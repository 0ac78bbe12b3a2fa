// Atom-presence texts from formula counts: an outlet component taking atoms from the inlet
// components lumped into it, one with its own only, the union, and the switch left off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/components/cmap_atoms.h"

namespace qrorb::components::cmap {
namespace {

// C, H, O, N, S counts.
const std::vector<double> kMethane = {1, 4, 0, 0, 0}, kWater = {0, 2, 1, 0, 0}, kH2S = {0, 2, 0, 0, 1},
                          kNitrogen = {0, 0, 0, 2, 0};

std::vector<double> counts(const std::vector<std::vector<double>>& comps) {
  std::vector<double> v;
  for (const auto& c : comps) v.insert(v.end(), c.begin(), c.end());
  return v;
}

TEST(CmapAtomsTest, OutletTextsTakeTheAtomsOfTheirSources) {
  // Inlets methane, H2S, nitrogen; outlet 1 (methane) takes methane and H2S, outlet 2 (water)
  // takes nothing, outlet 3 (nitrogen) takes nitrogen.
  const std::vector<qr_int> ids = {1, 2, 3};
  const Lists lists{3, 3, ids.data(), ids.data()};
  std::vector<qr_int> rows = {1, 3, 3, 4}, sources = {1, 2, 3}, split = {0, 0, 0};
  const auto in = counts({kMethane, kH2S, kNitrogen}), out = counts({kMethane, kWater, kNitrogen});
  std::string texts(3 * 8, '?'), all(6, '?');
  std::vector<qr_int> opt(13, 0);
  opt[6] = 1;
  build_atom_flags(lists, {rows.data(), sources.data(), split.data()}, in.data(), out.data(), texts.data(), 8,
                   all.data(), 6, opt.data());
  EXPECT_EQ(texts.substr(0, 8), std::string("**  *") + '\3' + "  ");
  EXPECT_EQ(texts.substr(8, 8), std::string(" ** ") + " " + '\2' + "  ");
  EXPECT_EQ(texts.substr(16, 8), std::string("   * ") + '\1' + "  ");
  EXPECT_EQ(all, std::string("*****") + '\5');
  EXPECT_EQ(opt[6], 3 + 2 + 1);
}

TEST(CmapAtomsTest, NothingWrittenWithoutTheSwitch) {
  const std::vector<qr_int> ids = {1};
  const Lists lists{1, 1, ids.data(), ids.data()};
  std::vector<qr_int> rows = {1, 2}, sources = {1}, split = {0};
  std::string text(6, '?'), all(6, '?');
  std::vector<qr_int> opt(13, 0);
  build_atom_flags(lists, {rows.data(), sources.data(), split.data()}, kMethane.data(), kMethane.data(), text.data(),
                   6, all.data(), 6, opt.data());
  EXPECT_EQ(text, "??????");
  EXPECT_EQ(opt[6], 0);
}

}  // namespace
}  // namespace qrorb::components::cmap
