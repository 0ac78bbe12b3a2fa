// The view the library's routines take of a model's thermodynamic option record (75 integers
// counted from 1, its words named THERMO_OPT_* in the public header) and the words of a property
// result record.
#pragma once

#include <cstdint>

#include "qrorb/option_words.h"

namespace qrorb::thermo {

inline constexpr int kOptWords = 75;
inline constexpr int kResWords = 20;

// Word n of a record (n counted from 1).
inline std::int64_t word(const std::int64_t* opt, int n) { return opt[n - 1]; }
inline std::int64_t& word(std::int64_t* opt, int n) { return opt[n - 1]; }

// Words of a property result record (counted from 1).
inline constexpr int kZ = 1, kVolume = 2, kEnthalpy = 3, kEntropy = 5, kCp = 7, kCv = 8, kRatio = 9, kVisc = 10,
                     kCond = 11, kTens = 12;

// A range of positions (from 1) of a property call's component list.
struct ListRange {
  std::int64_t first, last;
};

// The ranges a property call reads from words 11 to 14 for a list of nc components: the
// composition-dependent one, and the distributing one (the vapour carries positions 1 to its
// last, the liquid its first to nc). A word below 1 stands for the end of the list; a reversed or
// out-of-list range is the whole list, and so is the distributing range when the
// composition-dependent one is not the whole list.
inline void list_ranges(const std::int64_t* opt, std::int64_t nc, ListRange& comp, ListRange& dist) {
  comp = {word(opt, THERMO_OPT_COMP_FIRST), word(opt, THERMO_OPT_COMP_LAST)};
  if (comp.first < 1) comp.first = 1;
  if (comp.last < 1) comp.last = nc;
  if (comp.first > comp.last) comp = {1, nc};
  if (comp.first < 1 || comp.first > nc) comp.first = 1;
  if (comp.last < 1 || comp.last > nc) comp.last = nc;
  dist = {word(opt, THERMO_OPT_DIST_FIRST), word(opt, THERMO_OPT_DIST_LAST)};
  if (dist.first < 1) dist.first = 1;
  if (dist.last < 1) dist.last = nc;
  if (comp.first != 1 || comp.last != nc) {
    dist = {1, nc};
    return;
  }
  if (dist.first > dist.last) dist = {1, nc};
  if (dist.first < 1 || dist.first > nc) dist.first = 1;
  if (dist.last < 1 || dist.last > nc) dist.last = nc;
}

}  // namespace qrorb::thermo
