#include "kit/clipped_structure.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "qrorb/host_differences.hpp"

namespace qrorb::kit {

void add_clipped_structure(Instance& m, const std::vector<double>& x, const std::vector<Int>& fractions,
                           std::vector<std::pair<Int, Int>>& entries) {
  const auto neq = static_cast<std::size_t>(std::max<Int>(m.sizes().neq, 0));
  for (Int at : fractions) {
    if (at < 1 || at > static_cast<Int>(x.size())) continue;
    // Inside the clip as well as past either end: a host that probes at a state with the fraction
    // already past an end (a solve restarted at a root without free water) sees it only in the
    // row that takes its excursion.
    for (double past : {-0.25, 0.5, 1.25}) {
      std::vector<double> moved = x;
      moved[static_cast<std::size_t>(at - 1)] = past;
      Int errors = 0;
      const auto seen = host::probe_structure(
          [&m](std::span<const double> y, std::span<double> f) { return m.residuals(y.data(), f.data()); }, moved,
          neq, errors);
      entries.insert(entries.end(), seen.begin(), seen.end());
    }
  }
}

}  // namespace qrorb::kit
