/*
 * Raises the small smoothing words in place, probes the instance's residual structure at x,
 * appends the pairs found to the caller's list and writes the saved words back.
 */
#include "models/exchangers/smoothed_structure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "models/exchangers/side_instance.h"
#include "qrorb/guarded.h"
#include "qrorb/host_differences.hpp"

namespace qrorb::kit {

void add_smoothed_structure(Instance& m, const std::vector<double>& x, const std::vector<SmoothingWord>& words,
                            double least, std::vector<std::pair<Int, Int>>& entries) {
  std::vector<Int> kept;
  bool narrow = false;
  for (const SmoothingWord& w : words) {
    std::vector<Int>& gen = *w.gen;
    kept.push_back(gen[static_cast<std::size_t>(w.word)]);
    // The test is on magnitude: with least 1e-6, a word of -1e-8 becomes +1e-6 while -1e-3 stays.
    // A word equal to least also stays.
    if (std::fabs(KAV_INT2REAL(&gen[static_cast<std::size_t>(w.word)])) < least)
      put_real(gen, w.word, least), narrow = true;
  }
  if (narrow) {
    Int errors = 0;
    const auto smoothed = host::probe_structure(
        [&m](std::span<const double> at, std::span<double> f) { return m.residuals(at.data(), f.data()); }, x,
        static_cast<std::size_t>(std::max<Int>(m.sizes().neq, 0)), errors);
    // Appended without a check for duplicates, so a pair already in entries may occur twice.
    entries.insert(entries.end(), smoothed.begin(), smoothed.end());
  }
  for (std::size_t i = 0; i < words.size(); ++i) (*words[i].gen)[static_cast<std::size_t>(words[i].word)] = kept[i];
}

}  // namespace qrorb::kit
