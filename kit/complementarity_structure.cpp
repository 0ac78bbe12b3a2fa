#include "kit/complementarity_structure.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/clipped_structure.h"
#include "kit/twin_structure.h"
#include "qrorb/host_differences.hpp"

namespace qrorb::kit {

std::vector<ComplementaritySlacks> complementarity_slacks(const std::vector<std::string>& labels) {
  static const char* const kSlacks[3] = {"SLACKV", "SLACKL", "SLACKW"};
  static const char* const kFractions[3] = {"VFRAC", "LFRAC", "WFRAC"};
  std::map<std::string, Int> at;
  for (std::size_t i = 0; i < labels.size(); ++i) at.emplace(labels[i], static_cast<Int>(i) + 1);
  // The blocks as the clipped probe finds them, by their fractions; a block's slacks beside them
  // (the two-phase liquid's slack has no fraction of its own: its fraction is 1 less the others).
  std::map<std::string, ComplementaritySlacks> blocks;
  for (const ClippedFraction& f : flash_block_fractions(labels, "")) {
    const std::string word = labels[static_cast<std::size_t>(f.position - 1)].substr(f.block.size());
    for (int k = 0; k < 3; ++k)
      if (word == kFractions[k]) blocks[f.block].fraction[k] = f.position;
  }
  // A salt's slack beside its split, "SLACKS(k)" beside "SFRAC(k)": an electrolyte block of one
  // liquid has salts but no phase fractions.
  for (const ClippedFraction& f : flash_block_salt_fractions(labels, "")) {
    const std::string index = labels[static_cast<std::size_t>(f.position - 1)].substr(f.block.size() + 5);
    if (const auto it = at.find(f.block + "SLACKS" + index); it != at.end())
      blocks[f.block].salts.push_back({it->second, f.position});
  }
  std::vector<ComplementaritySlacks> out;
  for (auto& [block, b] : blocks) {
    for (int k = 0; k < 3; ++k)
      if (const auto it = at.find(block + kSlacks[k]); it != at.end()) b.slack[k] = it->second;
    if (b.slack[0] > 0 || b.slack[1] > 0 || b.slack[2] > 0 || !b.salts.empty()) out.push_back(b);
  }
  return out;
}

void add_complementarity_structure(Instance& m, const std::vector<double>& x,
                                   std::vector<std::pair<Int, Int>>& entries) {
  const std::vector<ComplementaritySlacks> blocks = complementarity_slacks(m.labels());
  if (blocks.empty()) return;
  const auto within = [&x](Int at) { return at >= 1 && at <= static_cast<Int>(x.size()); };
  const auto slot = [](Int at) { return static_cast<std::size_t>(at - 1); };
  for (double side : {1.0, -1.0}) {
    std::vector<double> moved = x;
    for (const ComplementaritySlacks& b : blocks) {
      // Past every switch whatever the fractions: a row's operand is its slack less a fraction
      // (the liquid's, 1 less the others), so a slack beyond 2 and the fractions' sizes clears it.
      // A salt's row, slack - max(slack - split, 0), switches at its split, whose size counts too.
      double reach = 2.0;
      for (Int f : b.fraction)
        if (within(f)) reach += std::fabs(x[slot(f)]);
      for (const SaltSlack& s : b.salts)
        if (within(s.split)) reach += std::fabs(x[slot(s.split)]);
      for (int k = 0; k < 3; ++k)
        if (within(b.slack[k])) moved[slot(b.slack[k])] = side * (reach + 0.25 * k);
      for (const SaltSlack& s : b.salts)
        if (within(s.slack)) moved[slot(s.slack)] = side * reach;
    }
    for (double shift : host::default_probe_shifts())
      add_twin_structure(m, host::shifted_probe_state(moved, shift), entries);
  }
}

}  // namespace qrorb::kit
