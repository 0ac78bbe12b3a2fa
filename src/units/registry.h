// The units registry as the unit routines read it: the exported records KAV_EUCDATA and
// KAV_UNITSDEF, built once on first use. Readers go through these accessors, which never
// read outside the records whatever the host has written into them.
#pragma once

#include "qrorb_common/text_field.h"

#include <cstdint>
#include <string_view>

#include "qrorb/units.h"
#include "units/unit_table.h"

namespace qrorb::units {

// Builds the registry unless its built flag is already set.
inline void ensure_built() {
  if ((KAV_EUCDATA.built & 1) == 0) KAV_EUCBD();
}

inline bool valid_unit(std::int64_t n) { return n >= 1 && n <= kUnitCount; }
inline bool valid_class(std::int64_t c) { return c >= 1 && c <= kClassCount; }

// Class of a unit; 0 for a number outside 1 to 276.
inline std::int64_t class_of(std::int64_t n) { return valid_unit(n) ? KAV_EUCDATA.unit_class[n - 1] : 0; }
inline std::int64_t position_of(std::int64_t n) { return valid_unit(n) ? KAV_EUCDATA.position[n - 1] : 0; }

// The 16-character key and display name of a unit; all blanks outside 1 to 276.
std::string_view key_of(std::int64_t n);
std::string_view display_of(std::int64_t n);
// The key over its name length (the part that takes part in comparisons).
std::string_view significant_key(std::int64_t n);

// Words of KAV_UNITSDEF for a class (0 for a class outside 1 to 31).
inline std::int64_t default_unit(std::int64_t c) {
  return valid_class(c) ? KAV_UNITSDEF[KAV_UNITSDEF_DEFAULT_BASE + c] : 0;
}
inline std::int64_t si_unit(std::int64_t c) { return valid_class(c) ? KAV_UNITSDEF[KAV_UNITSDEF_SI_BASE + c] : 0; }

// Element (i, j) of a block's factor and offset matrices (1-based, stored by columns).
inline double factor_element(int block, std::int64_t i, std::int64_t j) {
  const int n = kBlocks[block - 1].size;
  return KAV_EUCDATA.matrices[kBlockStart[block - 1] + (j - 1) * n + (i - 1)];
}
inline double offset_element(int block, std::int64_t i, std::int64_t j) {
  const int n = kBlocks[block - 1].size;
  return KAV_EUCDATA.matrices[kBlockStart[block - 1] + n * n + (j - 1) * n + (i - 1)];
}

using qrorb::text::compare_padded;

// The entries KAV_EUCSORT sorts: n keys and names of fixed lengths with three integers each.
struct SortEntries {
  char* keys;
  std::size_t key_len;
  char* names;
  std::size_t name_len;
  std::int64_t* first;
  std::int64_t* second;
  std::int64_t* lengths;
  std::int64_t n;
};

inline constexpr int kSortStackPairs = 20;

// Sorts the entries by key, ascending; returns false (after writing the error box) when the
// pending ranges would exceed stack_pairs, leaving the sort unfinished.
bool sort_entries(const SortEntries& e, int stack_pairs = kSortStackPairs);

}  // namespace qrorb::units
