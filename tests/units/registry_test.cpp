// The registry as built: every unit at its documented number, the letter index, the unit sets,
// the matrices and the layout of the exported records.
#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qrorb_common/text_field.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "unit_calls.h"
#include "units/registry.h"
#include "units/unit_table.h"

namespace qrorb::test {
namespace {

using units::kBlocks;
using units::kClasses;
using units::kUnitRows;

class RegistryTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    KAV_EUCBD();
  }
  static std::string key(std::int64_t n) { return std::string(KAV_EUCDATA.key[n - 1], 16); }
};

std::string pad16(std::string_view s) { return padded(s, 16); }

TEST(UnitTable, ClassesHaveTheirUnitCountsAndBlocksTheirPositions) {
  std::map<int, int> per_class;
  std::map<int, std::set<int>> positions_of_block;
  std::map<std::pair<int, int>, double> factor_at;
  for (const auto& u : kUnitRows) {
    ++per_class[u.unit_class];
    ASSERT_GE(u.unit_class, 1);
    ASSERT_LE(u.unit_class, 31);
    EXPECT_EQ(u.block, kClasses[u.unit_class - 1].block) << u.name;
    if (u.block == 0) continue;
    positions_of_block[u.block].insert(u.position);
    // The two classes sharing blocks 6 and 9 must agree position by position.
    const auto [it, fresh] = factor_at.emplace(std::make_pair(u.block, u.position), u.factor);
    if (!fresh) {
      EXPECT_EQ(it->second, u.factor) << u.name;
    }
    if (!kBlocks[u.block - 1].has_offsets) {
      EXPECT_EQ(u.offset, 0.0) << u.name;
    }
    if (u.position == 1 && u.block != 6 && u.block != 9) {
      EXPECT_EQ(u.factor, 1.0) << u.name;
    }
  }
  for (int c = 1; c <= 31; ++c) EXPECT_EQ(per_class[c], kClasses[c - 1].units) << "class " << c;
  for (int b = 1; b <= 25; ++b) {
    const auto& p = positions_of_block[b];
    EXPECT_EQ(static_cast<int>(p.size()), kBlocks[b - 1].size) << "block " << b;
    EXPECT_EQ(*p.begin(), 1) << "block " << b;
    EXPECT_EQ(*p.rbegin(), kBlocks[b - 1].size) << "block " << b;
  }
}

TEST(UnitTable, NamesAndDocumentedNumbersAreUnique) {
  std::set<std::string> keys;
  std::set<int> numbers;
  for (const auto& u : kUnitRows) {
    EXPECT_TRUE(keys.insert(qrorb::text::upper(u.name)).second) << u.name;
    EXPECT_TRUE(numbers.insert(u.number).second) << u.name;
  }
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 276);
}

TEST_F(RegistryTest, EveryUnitSitsAtItsDocumentedNumber) {
  for (const auto& u : kUnitRows) {
    const std::int64_t n = u.number;
    EXPECT_EQ(key(n), pad16(qrorb::text::upper(u.name))) << u.name;
    EXPECT_EQ(std::string(KAV_EUCDATA.display_name[n - 1], 16), pad16(u.name));
    EXPECT_EQ(KAV_EUCDATA.unit_class[n - 1], u.unit_class) << u.name;
    EXPECT_EQ(KAV_EUCDATA.position[n - 1], u.position) << u.name;
    EXPECT_EQ(KAV_EUCDATA.name_length[n - 1], static_cast<std::int64_t>(u.name.size())) << u.name;
  }
}

TEST_F(RegistryTest, KeysAscendInByteOrderWithBlankBeforeEverything) {
  for (std::int64_t n = 1; n < 276; ++n) EXPECT_LT(key(n), key(n + 1)) << n;
  const std::vector<std::pair<std::int64_t, std::string>> documented = {{1, "ACFM"}, {2, "API"},     {3, "Atm"},
                                                                        {159, "m"},  {160, "M bbl"}, {192, "m/s"},
                                                                        {193, "m2"}, {276, "Yr"}};
  for (const auto& [n, name] : documented) EXPECT_EQ(display_name(n), name) << n;
  EXPECT_EQ(KAV_EUCDATA.name_length[unit_of("M Btu/lbmol R") - 1], 13);
  EXPECT_EQ(KAV_EUCDATA.name_length[unit_of("R") - 1], 1);
}

TEST_F(RegistryTest, LetterIndexEnclosesEachInitial) {
  const std::array<std::int64_t, 27> expected = {1,   4,   18,  33,  40,  40,  53,  76,  78,  85,  95,  144, 159, 244,
                                                 248, 248, 254, 254, 258, 261, 272, 273, 273, 276, 276, 276, 276};
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), KAV_EUCDATA.letter_index));
}

TEST_F(RegistryTest, UnitSetsHoldTheInternalAndSiUnitOfEveryClass) {
  for (int c = 1; c <= 31; ++c) {
    EXPECT_EQ(display_name(KAV_UNITSDEF[c]), kClasses[c - 1].internal) << "class " << c;
    EXPECT_EQ(display_name(KAV_UNITSDEF[KAV_UNITSDEF_SI_BASE + c]), kClasses[c - 1].si) << "class " << c;
  }
  EXPECT_EQ(KAV_UNITSDEF[KAV_UNITSDEF_SET_WORD], 0);
  EXPECT_EQ(KAV_UNITSDEF[63], 0);
  const std::vector<std::pair<int, std::int64_t>> words = {{1, 40},  {2, 252},  {6, 260}, {22, 156}, {31, 183},
                                                           {32, 95}, {37, 260}, {40, 85}, {41, 273}, {55, 273},
                                                           {57, 85}, {56, 88},  {62, 121}};
  for (const auto& [w, n] : words) EXPECT_EQ(KAV_UNITSDEF[w], n) << "word " << w;
}

TEST_F(RegistryTest, MatricesHoldTheDocumentedElements) {
  const auto at = [](int block, std::string_view to, std::string_view from) {
    return std::make_pair(units::factor_element(block, KAV_EUCDATA.position[unit_of(to) - 1],
                                                KAV_EUCDATA.position[unit_of(from) - 1]),
                          units::offset_element(block, KAV_EUCDATA.position[unit_of(to) - 1],
                                                KAV_EUCDATA.position[unit_of(from) - 1]));
  };
  struct Case {
    int block;
    const char* from;
    const char* to;
    double factor;
    double offset;
  };
  const Case cases[] = {
      {1, "C", "F", 1.8, 31.999999999999943},
      {1, "F", "C", 0.5555555555555556, -17.777777777777747},
      {2, "psig", "Pa", 6894.733260751225, 101325.0},
  };
  for (const auto& c : cases) {
    const auto [f, g] = at(c.block, c.to, c.from);
    EXPECT_NEAR(f, c.factor, 4e-16 * std::abs(c.factor)) << c.from << " to " << c.to;
    EXPECT_NEAR(g, c.offset, 1e-13 * std::abs(c.offset)) << c.from << " to " << c.to;
  }
  for (int b = 1; b <= 25; ++b) {
    for (int i = 1; i <= kBlocks[b - 1].size; ++i) {
      EXPECT_EQ(units::factor_element(b, i, i), 1.0) << "block " << b;
      if (kBlocks[b - 1].has_offsets) {
        EXPECT_EQ(units::offset_element(b, i, i), 0.0) << "block " << b;
      }
    }
  }
}

// Read straight from the exported words, as a host would: blocks one after another in the
// documented sizes, each matrix by columns, the offsets of blocks 1 and 2 after their factors.
// Every element must be f(j) / f(i) and (g(j) - g(i)) / f(i) of the table's rows.
TEST_F(RegistryTest, ExportedMatricesHoldEveryElementByColumns) {
  const int sizes[25] = {8, 21, 6, 14, 8, 8, 14, 13, 8, 5, 5, 4, 3, 5, 21, 32, 12, 3, 10, 30, 6, 6, 5, 4, 7};
  int start = 0;
  for (int b = 1; b <= 25; ++b) {
    const int n = sizes[b - 1];
    const double* f = KAV_EUCDATA.matrices + start;
    const double* g = b <= 2 ? f + n * n : nullptr;
    for (const auto& uj : kUnitRows) {
      if (uj.block != b) continue;
      for (const auto& ui : kUnitRows) {
        if (ui.block != b) continue;
        const int at = (uj.position - 1) * n + (ui.position - 1);
        const double factor = ui.position == uj.position ? 1.0 : uj.factor / ui.factor;
        EXPECT_NEAR(f[at], factor, 2.3e-16 * std::abs(factor))
            << "block " << b << ": " << uj.name << " to " << ui.name;
        if (g != nullptr) {
          const double offset = ui.position == uj.position ? 0.0 : (uj.offset - ui.offset) / ui.factor;
          EXPECT_NEAR(g[at], offset, 2.3e-16 * std::abs(offset))
              << "block " << b << ": " << uj.name << " to " << ui.name;
        }
      }
    }
    start += (g != nullptr ? 2 : 1) * n * n;
  }
  EXPECT_EQ(start, 4679);
}

TEST_F(RegistryTest, RecordLayoutFollowsTheWordOrder) {
  EXPECT_EQ(offsetof(kav_eucdata, matrices), 0u);
  EXPECT_EQ(offsetof(kav_eucdata, position), 4679u * 8);
  EXPECT_EQ(offsetof(kav_eucdata, unit_class), (4679u + 276) * 8);
  EXPECT_EQ(offsetof(kav_eucdata, name_length), (4679u + 2 * 276) * 8);
  EXPECT_EQ(offsetof(kav_eucdata, letter_index), (4679u + 3 * 276) * 8);
  EXPECT_EQ(offsetof(kav_eucdata, key), (4679u + 3 * 276 + 27) * 8);
  EXPECT_EQ(offsetof(kav_eucdata, display_name), (4679u + 3 * 276 + 27) * 8 + 276 * 16);
  EXPECT_EQ(offsetof(kav_eucdata, built), (4679u + 3 * 276 + 27) * 8 + 2 * 276 * 16);
  EXPECT_EQ(sizeof(KAV_UNITSDEF), 64u * 8);
  // The second block's matrices start after block 1's factor and offset matrices.
  EXPECT_EQ(units::kBlockStart[1], 128);
  EXPECT_EQ(units::kBlockStart[2], 128 + 2 * 441);
}

TEST_F(RegistryTest, BuildsOnceEvenWhenTheBuiltFlagIsCleared) {
  EXPECT_EQ(KAV_EUCDATA.built, -1);
  KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE] = unit_of("K");  // what start-up might do
  KAV_EUCDATA.built = 0;
  KAV_EUCBD();
  std::string name(16, ' ');
  qr_int unit = 0;
  qr_int ierr = 0;
  KAV_EUCDEF("Deg C", name.data(), &unit, &ierr, 5, 16);
  EXPECT_EQ(unit, 95);  // a rebuild would have put "F" (40) back
  EXPECT_EQ(KAV_EUCDATA.built, 0);
}

TEST(RegistryBuild, FirstUnitCallBuildsTheRegistry) {
  EXPECT_EQ(KAV_EUCDATA.built, 0);
  EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], 0);
  qr_int unit = 0;
  qr_int cls = 0;
  qr_int ierr = 0;
  unit = 276;
  KAV_EUCCLASS(&unit, &cls, &ierr);
  EXPECT_EQ(cls, 5);
  EXPECT_EQ(KAV_EUCDATA.built, -1);
  EXPECT_EQ(KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE], 40);
}

// ---- the sort on its own

TEST_F(RegistryTest, SortMovesEveryFieldWithItsKey) {
  std::vector<std::string> keys = {"DELTA", "ALPHA", "m2", "M BBL", "M", "CHARLIE", "BRAVO", "ECHO"};
  const std::int64_t n = static_cast<std::int64_t>(keys.size());
  std::string key_field, name_field;
  std::vector<qr_int> first, second, lengths;
  for (std::int64_t i = 0; i < n; ++i) {
    key_field += padded(keys[i], 8);
    name_field += padded("n" + std::to_string(i), 4);
    first.push_back(i);
    second.push_back(100 + i);
    lengths.push_back(static_cast<qr_int>(keys[i].size()));
  }
  KAV_EUCSORT(key_field.data(), name_field.data(), first.data(), second.data(), lengths.data(), &n, 8, 4);
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string& a, const std::string& b) { return padded(a, 8) < padded(b, 8); });
  for (std::int64_t i = 0; i < n; ++i) {
    EXPECT_EQ(key_field.substr(i * 8, 8), padded(sorted[i], 8)) << i;
    const std::int64_t was = first[i];
    EXPECT_EQ(keys[was], sorted[i]);
    EXPECT_EQ(second[i], 100 + was);
    EXPECT_EQ(name_field.substr(i * 4, 4), padded("n" + std::to_string(was), 4));
    EXPECT_EQ(lengths[i], static_cast<qr_int>(sorted[i].size()));
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(RegistryTest, SortComparesKeysOnlyOverTheirLengths) {
  // Over one character "AZ" and "AA" are both "A": the shorter comparison keeps "AZ" first.
  std::string keys = padded("B", 2) + "AZ" + "AA";
  std::string names = "123";
  std::vector<qr_int> first = {1, 2, 3}, second = {0, 0, 0}, lengths = {1, 1, 2};
  const qr_int n = 3;
  KAV_EUCSORT(keys.data(), names.data(), first.data(), second.data(), lengths.data(), &n, 2, 1);
  EXPECT_EQ(keys, "AZAAB ");
}

TEST_F(RegistryTest, SortStackExhaustedWritesTheBoxAndStops) {
  std::string keys;
  std::vector<qr_int> first, second, lengths;
  for (int i = 0; i < 64; ++i) {
    keys += padded(std::to_string(1000 + (i * 37) % 64), 4);
    first.push_back(i);
    second.push_back(i);
    lengths.push_back(4);
  }
  std::string names(64, 'x');
  const units::SortEntries e{keys.data(), 4, names.data(), 1, first.data(), second.data(), lengths.data(), 64};
  EXPECT_FALSE(units::sort_entries(e, 1));
  EXPECT_TEXT(lines({"", "     +--------------------- ERROR ----------------------+", "",
                     "       Sorting engineering units during initialization.", "       Maximum stack size exceeded.",
                     "       Contact Quillmark for assistance.", "",
                     "     +--------------------------------------------------+"}),
              messages());
  // With the usual stack the same entries sort completely.
  clear(kMessageUnit);
  EXPECT_TRUE(units::sort_entries(e));
  for (int i = 0; i + 1 < 64; ++i) EXPECT_LT(keys.substr(i * 4, 4), keys.substr(i * 4 + 4, 4));
  EXPECT_EQ(messages(), "");
}

}  // namespace
}  // namespace qrorb::test
