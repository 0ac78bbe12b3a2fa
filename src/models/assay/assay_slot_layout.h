// The layout of a distillation-assay slot: which kinds of cut are on, their counts, and the first
// position of each block (TBP, D86, D1160, D2887, then the volatility pair).
#pragma once

#include <algorithm>
#include <cstdint>

namespace qrorb::assay {

// Kinds in the order the slot's variables and rows take them.
enum Kind : int { kTbp = 0, kD86 = 1, kD1160 = 2, kD2887 = 3, kKinds = 4 };

struct SlotLayout {
  bool on[kKinds]{};
  std::int64_t count[kKinds]{};
  bool volatility = false;

  // Cuts of a kind that has variables (0 when it is off).
  std::int64_t cuts(int k) const { return on[k] ? std::max<std::int64_t>(count[k], 0) : 0; }
  // First position of kind k's block (k = kKinds: the volatility percentage) from p0.
  std::int64_t first(std::int64_t p0, int k) const {
    for (int j = 0; j < k; ++j) p0 += cuts(j);
    return p0;
  }
  std::int64_t cut_total() const {
    std::int64_t v = 0;
    for (int k = 0; k < kKinds; ++k) v += cuts(k);
    return v;
  }
};

// From the argument order TBP, D2887, D86, D1160 (flag 1 on).
inline SlotLayout slot_layout(std::int64_t tbp, std::int64_t tbp_n, std::int64_t d2887, std::int64_t d2887_n,
                              std::int64_t d86, std::int64_t d86_n, std::int64_t d1160, std::int64_t d1160_n,
                              std::int64_t vol) {
  SlotLayout s;
  s.on[kTbp] = tbp == 1, s.count[kTbp] = tbp_n;
  s.on[kD86] = d86 == 1, s.count[kD86] = d86_n;
  s.on[kD1160] = d1160 == 1, s.count[kD1160] = d1160_n;
  s.on[kD2887] = d2887 == 1, s.count[kD2887] = d2887_n;
  s.volatility = vol == 1;
  return s;
}

}  // namespace qrorb::assay
