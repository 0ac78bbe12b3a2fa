// The data manager's component records, read back the way the library's component loader reads
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "props_call.h"
#include "qrorb/wksmgr.h"

namespace qrorb::test {
namespace {

// Returns all 8 bytes of the word, so callers either compare with a name padded to 8 or keep the
// first 4 characters.
std::string four(std::int64_t w) {
  char b[8];
  std::memcpy(b, &w, 8);
  return std::string(b, 8);
}

// Word j of the block behind a handle. Both the position and j count from 1 while the array counts
// from 0, hence the - 2: position 100 and word 1 give index 99.
std::int64_t integer_word(std::int64_t handle, std::int64_t j) {
  const std::int64_t pos = WKS_LOCATI(&handle);
  EXPECT_NE(pos, 0) << "handle " << handle;
  return WKS_PLEX[pos + j - 2].i;
}

struct Directory {
  std::int64_t pos, values, z;
  // Offset and values per component of a named entry; -1 when absent.
  std::pair<std::int64_t, std::int64_t> entry(const std::string& w1, const std::string& w2) const {
    // The first directory word holds the number of entries, which bounds the search.
    const std::int64_t n = WKS_PLEX[pos - 1].i;
    for (std::int64_t e = 0; e < n; ++e) {
      const std::int64_t at = pos + 3 + 11 * e - 1;  // entry word 1 is directory word 4 + 11 e
      if (four(WKS_PLEX[at].i) == (w1 + std::string(8 - w1.size(), ' ')) &&
          four(WKS_PLEX[at + 1].i) == (w2 + std::string(8 - w2.size(), ' ')))
        return {WKS_PLEX[at + 7].i, WKS_PLEX[at + 2].i};
    }
    return {-1, 0};
  }
  // Reads a word of the values block, also counted from 1. Offsets from entry() are added to a
  // component number to form it.
  double real(std::int64_t word) const { return WKS_PLEX[values + word - 2].r; }
};

// Follows the chain of handles: word 23 of block 2 gives the directory, word 3 of the directory
// gives the values block, and word 198 gives the offset z. Call it after load(), which sets up the
// records it reads.
Directory directory() {
  const std::int64_t dir_handle = integer_word(2, 23);
  Directory d{};
  d.pos = WKS_LOCATI(&dir_handle);
  const std::int64_t values_handle = WKS_PLEX[d.pos + 3 - 2].i;
  d.values = WKS_LOCATR(&values_handle);
  d.z = WKS_PLEX[d.pos + 198 - 2].i;
  return d;
}

TEST(PropsComponentRecords, LoaderFindsConstantsFormulasAndIdentifiers) {
  load({"methane", "WATER", "CARBON DIOXIDE", "NDECANE"});
  EXPECT_EQ(WKS_NCOMP[0], 4);
  EXPECT_NE(WKS_NCOMP[11], 0);
  const Directory d = directory();
  const std::int64_t n = WKS_PLEX[d.pos - 1].i;
  EXPECT_LE(n, 17);
  // 4 + 11 n is the first word after the entries, and it may not pass word 198, which holds z.
  // With 17 entries it is 191.
  EXPECT_LE(4 + 11 * n, 198);
  struct Param {
    const char *w1, *w2;
    double water;
  };
  const Param params[] = {{"TC", "", 647.14},        {"PC", "", 220.64e5},
                          {"VC", "", 0.05595},       {"OMEG", "A", 0.344},
                          {"TB", "", 373.15},        {"MW", "", 18.01528},
                          {"SG", "", 1.0},           {"VLST", "D", 18.01528 / 999.016},
                          {"DHFO", "RM", -241.818e6}};
  for (const auto& p : params) {
    const auto [o, k] = d.entry(p.w1, p.w2);
    ASSERT_GE(o, 0) << p.w1 << p.w2;
    EXPECT_EQ(k, 1);
    // WATER is second in the list, so its single value is at offset o + 2. The tolerance is
    // relative because the values run from about 0.02 to 2e8.
    EXPECT_NEAR(d.real(o + 2), p.water, 1e-9 * std::fabs(p.water)) << p.w1 << p.w2;
  }
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(d.real(d.z + i), 1.0);
  // Formula of water: H 2, O 1, padded with zeros to the longest formula.
  const auto [oa, ka] = d.entry("ATOM", "NO");
  const auto [on, kn] = d.entry("NOAT", "OM");
  ASSERT_GE(oa, 0);
  ASSERT_GE(on, 0);
  EXPECT_EQ(ka, 2);
  // Values are stored component by component, ka to each, so skipping ka * 1 words passes methane.
  // Water's atomic numbers 1 and 8 are then at oa + 3 and oa + 4, with the matching counts 2 and 1
  // at the same places after on.
  EXPECT_EQ(d.real(oa + ka * 1 + 1), 1.0);
  EXPECT_EQ(d.real(on + ka * 1 + 1), 2.0);
  EXPECT_EQ(d.real(oa + ka * 1 + 2), 8.0);
  EXPECT_EQ(d.real(on + ka * 1 + 2), 1.0);
  // Component table: 8-character identifiers, four characters to a word.
  const std::int64_t table = WKS_PPCTBL[0];
  // Component c takes words 2c - 1 and 2c, so the third is in words 5 and 6. The table holds the
  // identifier and not the name given: "CARBON DIOXIDE" becomes CO2.
  EXPECT_EQ(four(integer_word(table, 1)).substr(0, 4) + four(integer_word(table, 2)).substr(0, 4), "METHANE ");
  EXPECT_EQ(four(integer_word(table, 5)).substr(0, 4) + four(integer_word(table, 6)).substr(0, 4), "CO2     ");
  // Component types: all 0 (vapour-liquid components).
  const std::int64_t types = integer_word(3, 101);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(integer_word(types, i), 0);
}

TEST(PropsComponentRecords, BadListsChangeNothing) {
  load({"METHANE", "ETHANE"});
  EXPECT_THROW(qrorb::host::load_components({"METHANE", "KRYPTONITE"}), std::invalid_argument);
  // Names are compared without regard to case, so this is a duplicate.
  EXPECT_THROW(qrorb::host::load_components({"METHANE", "methane"}), std::invalid_argument);
  EXPECT_THROW(qrorb::host::load_components(std::vector<std::string>(651, "METHANE")), std::invalid_argument);
  EXPECT_EQ(WKS_NCOMP[0], 2);
  EXPECT_EQ(WKS_NCOMP[11], 0);
  // A calculation after the refused lists shows that the earlier records still work, not only that
  // the count is still 2.
  const auto r = calprp({1, 2}, 300, 1e5, {{0.5, 0.5}}, {"V"}, {"VMX"});
  EXPECT_EQ(r.ierr, 0);
  // Only two components are loaded, so there is no pair 1-3.
  EXPECT_THROW(qrorb::host::set_kij(1, 3, 0.1), std::invalid_argument);
}

// A binary interaction parameter changes the mixture and leaves the pure components alone.
TEST(PropsComponentRecords, InteractionParameterActsOnMixturesOnly) {
  load({"METHANE", "CO2"});
  // The second state is pure METHANE, with fractions 1 and 0. The base must be computed before
  // set_kij, since the parameter stays in force for later calls.
  const auto base = calprp({1, 2}, 250, 5e6, {{0.5, 0.5}, {1.0, 0.0}}, {"V", "V"}, {"VMX", "PHIMX"});
  qrorb::host::set_kij(1, 2, 0.1);
  const auto kij = calprp({1, 2}, 250, 5e6, {{0.5, 0.5}, {1.0, 0.0}}, {"V", "V"}, {"VMX", "PHIMX"});
  EXPECT_GT(kij.value(0, 0), base.value(0, 0));  // less attraction, larger volume
  EXPECT_DOUBLE_EQ(kij.value(1, 0), base.value(1, 0));
}

}  // namespace
}  // namespace qrorb::test
