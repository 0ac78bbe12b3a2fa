// Generic states of the multistream exchanger with physical profiles (HarnessConfig::
// generic_values). At the plain generic values a profile's temperatures are in no order: the
// monotone copy the grid reads flattens each step against its direction, and a flat step neither
// moves the points after it nor gives their interval a slope, so most of an entry's profile
// points (which no other row reads) enter no row there. Here each entry's duties rise point by
// point and each profile's temperatures run the way its grid reads them, and the interior grid
// temperatures sit half a step inside the profiles' intervals: below each point in the first
// generic state (intervals 1 to N - 1), above it in every other one (intervals 2 to N). Two
// generic states thus read every interval of every profile; one cannot, since a grid of N
// intervals has N - 1 interior temperatures.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "support/instance_harness.h"

namespace qrorb::test::mheatx_profiles {

// Position of label in labels, or labels.size().
inline std::size_t find_label(const std::vector<std::string>& labels, const std::string& l) {
  std::size_t i = 0;
  while (i < labels.size() && labels[i] != l) ++i;
  return i;
}

inline std::string point(const std::string& prefix, int k) { return prefix + "(" + std::to_string(k) + ")"; }

// Sets the variable labelled l where the instance places one; false where it places none.
inline bool set_value(const std::vector<std::string>& labels, std::vector<double>& x, const std::string& l,
                      double v) {
  const std::size_t i = find_label(labels, l);
  if (i >= labels.size() || i >= x.size()) return false;
  x[i] = v;
  return true;
}

// The generic values for a configuration's words (CODE, FLOW and ENTRIES set which way each
// entry's grid reads its temperatures).
inline std::function<void(const std::vector<std::string>&, std::vector<double>&)> generic_values(
    const kit::Options& o) {
  kit::Int code = 1;
  bool counter = true;
  std::vector<kit::Int> entries;
  try {
    code = o.integer("CODE", 1);
    counter = o.integer("FLOW", 1) == 1;
    if (o.has("ENTRIES")) entries = o.integers("ENTRIES");
  } catch (const std::exception&) {
    return nullptr;  // words the instance refuses: no state is made
  }
  return [code, counter, entries](const std::vector<std::string>& labels, std::vector<double>& x) {
    int m = 0;  // the grid's points
    while (find_label(labels, point("HOT.T", m + 1)) < labels.size()) ++m;
    if (m < 2) return;  // no grid
    const int N = m - 1;
    // The first generic state is the one whose grid temperatures still hold generic_state's
    // first values.
    const std::size_t probe = find_label(labels, point("HOT.T", 2));
    if (probe >= x.size()) return;
    const bool first = x[probe] == generic_state(labels, 0.0)[probe];
    const double lo = 100.0, span = 200.0, step = span / N;
    // Both grids' ends rise, so each grid's direction is the one its side's flow gives it: on a
    // countercurrent exchanger the side other than the own streams' runs against them.
    const int g_hot = code != 1 && counter ? -1 : 1, g_cold = code != -1 && counter ? -1 : 1;
    for (const char* grid : {"HOT.T", "COLD.T"}) {
      set_value(labels, x, point(grid, 1), lo);
      set_value(labels, x, point(grid, m), lo + span);
      for (int k = 2; k <= N; ++k)
        set_value(labels, x, point(grid, k), lo + step * (k - 1) + (first ? -0.5 : 0.5) * step);
    }
    // The own streams' profiles the same way, each a twentieth of a step from the others and
    // between the first two entries' (their ends' extremes without smoothing then take an entry's
    // end, which no other row reads on a grid of one interval, and no two ends tie at a kink).
    const int g_own = code == 1 ? g_hot : g_cold;
    for (int i = 1;; ++i) {
      const std::string p = "S" + std::to_string(i) + ".PROFILE.T";
      const double shift = (first ? 1.0 : -1.0) * (0.1 + 0.05 * static_cast<double>(i - 1)) * step;
      bool placed = false;
      for (int k = 1; k <= m; ++k)
        placed = set_value(labels, x, point(p, k), lo + step * (g_own == 1 ? k - 1 : m - k) + shift) || placed;
      if (!placed) break;
    }
    for (std::size_t j = 1; j <= entries.size(); ++j) {
      const std::string e = "ENTRY" + std::to_string(j);
      const int g = entries[j - 1] == 1 ? g_hot : g_cold;
      // Entries three tenths of a step apart, the later ones above in the first state and below in
      // the others: where the composite's ends take the smoothed extreme of the entries' ends
      // without smoothing, each of two entries' ends is the extreme in one of the states.
      const double shift = (first ? 0.3 : -0.3) * step * static_cast<double>(j - 1);
      for (int k = 1; k <= m; ++k) {
        const int along = g == 1 ? k - 1 : m - k;
        set_value(labels, x, point(e + ".T", k), lo + step * along + shift);
        set_value(labels, x, point(e + ".Q", k), 1000.0 * (k - 1) + 10.0 * static_cast<double>(j));
      }
      // The clipping reads an entry's last duty where a grid duty passes it: past it in the
      // states after the first, within the profile in the first.
      if (!first)
        for (int k = 1; k <= m; ++k) set_value(labels, x, point(e + ".GRID_Q", k), 1000.0 * N + 500.0);
    }
  };
}

}  // namespace qrorb::test::mheatx_profiles
