#include "kit/clipped_structure.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/twin_structure.h"
#include "qrorb/host_differences.hpp"

namespace qrorb::kit {

namespace {

// The position of a flash block's dot in "<...>FLASH.<word>" (the block's prefix ending in a dot
// or empty); npos for a label of no flash block.
std::size_t flash_block_dot(const std::string& label) {
  const auto dot = label.rfind('.');
  if (dot == std::string::npos || dot < 5 || label.compare(dot - 5, 5, "FLASH") != 0 ||
      (dot > 5 && label[dot - 6] != '.'))
    return std::string::npos;
  return dot;
}

}  // namespace

std::vector<ClippedFraction> flash_block_fractions(const std::vector<std::string>& labels, const std::string& prefix) {
  std::map<std::string, Int> at;
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i].compare(0, prefix.size(), prefix) == 0) at.emplace(labels[i], static_cast<Int>(i) + 1);
  std::vector<ClippedFraction> out;
  for (const auto& [label, position] : at) {
    const auto dot = flash_block_dot(label);
    if (dot == std::string::npos) continue;
    const std::string word = label.substr(dot + 1);
    if (word != "VFRAC" && word != "LFRAC" && word != "WFRAC") continue;
    const std::string block = label.substr(0, dot + 1);
    const auto word_at = [&](const char* w) {
      const auto it = at.find(block + w);
      return it == at.end() ? Int{0} : it->second;
    };
    ClippedFraction f{position, 0, 0, block};
    if (word == "VFRAC") {
      f.bound = word_at("MVAPF");
      // Three phases: the vapour's upper clip is 1 less the water-rich liquid's clipped fraction.
      if (f.bound == 0 && word_at("LFRAC") > 0) f.complement = word_at("WFRAC");
    }
    out.push_back(f);
  }
  return out;
}

std::vector<ClippedFraction> flash_block_salt_fractions(const std::vector<std::string>& labels,
                                                        const std::string& prefix) {
  std::vector<ClippedFraction> out;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string& label = labels[i];
    if (label.compare(0, prefix.size(), prefix) != 0) continue;
    const auto dot = flash_block_dot(label);
    if (dot == std::string::npos || label.compare(dot + 1, 6, "SFRAC(") != 0) continue;
    out.push_back({static_cast<Int>(i) + 1, 0, 0, label.substr(0, dot + 1)});
  }
  return out;
}

std::vector<ClippedFraction> flash_block_clipped_fractions(const std::vector<std::string>& labels,
                                                           const std::string& prefix) {
  std::vector<ClippedFraction> out = flash_block_fractions(labels, prefix);
  const std::vector<ClippedFraction> salts = flash_block_salt_fractions(labels, prefix);
  out.insert(out.end(), salts.begin(), salts.end());
  return out;
}

namespace {

// Holds the blocks' lookahead switches off for its life and gives them back as they were, also
// when a probe throws.
class PlainClipping {
 public:
  explicit PlainClipping(const std::vector<qr_logical*>& switches) : switches_(switches) {
    for (qr_logical* s : switches_) {
      saved_.push_back(*s);
      *s = 0;
    }
  }
  ~PlainClipping() {
    for (std::size_t i = 0; i < switches_.size(); ++i) *switches_[i] = saved_[i];
  }
  PlainClipping(const PlainClipping&) = delete;
  PlainClipping& operator=(const PlainClipping&) = delete;

 private:
  const std::vector<qr_logical*>& switches_;
  std::vector<qr_logical> saved_;
};

// The fractions in groups of distinct blocks, each group probed at once: a fraction's group is
// the first that holds no fraction of its block; a fraction of no known block has one of its own.
std::vector<std::vector<const ClippedFraction*>> groups_of_distinct_blocks(const std::vector<ClippedFraction>& fractions) {
  std::vector<std::vector<const ClippedFraction*>> groups;
  std::vector<std::set<std::string>> blocks;
  for (const ClippedFraction& f : fractions) {
    std::size_t g = 0;
    if (f.block.empty())
      g = groups.size();
    else
      while (g < groups.size() && (blocks[g].empty() || blocks[g].count(f.block) > 0)) ++g;
    if (g == groups.size()) {
      groups.emplace_back();
      blocks.emplace_back();
    }
    groups[g].push_back(&f);
    if (!f.block.empty()) blocks[g].insert(f.block);
  }
  return groups;
}

}  // namespace

void add_clipped_structure(Instance& m, const std::vector<double>& x, const std::vector<ClippedFraction>& fractions,
                           const std::vector<qr_logical*>& lookaheads, std::vector<std::pair<Int, Int>>& entries) {
  // The lookahead picks from the state's coefficients whether a fraction past its clip is
  // clipped (and which form the free water's partial-pressure row takes), so a fraction set past
  // its clip beside the start's coefficients need not reach the form the solve reaches later:
  // plain clipping takes each form the lookahead can pick from the fraction alone.
  const PlainClipping plain(lookaheads);
  const auto within = [&x](Int at) { return at >= 1 && at <= static_cast<Int>(x.size()); };
  const auto slot = [](Int at) { return static_cast<std::size_t>(at - 1); };
  for (const auto& all : groups_of_distinct_blocks(fractions)) {
    std::vector<const ClippedFraction*> group;
    for (const ClippedFraction* f : all)
      if (within(f->position)) group.push_back(f);
    if (group.empty()) continue;
    // The start's other values, and where a fraction has a complement once more with that inside
    // its own clip, where the fraction's clip holds the probes inside it whatever the start's
    // complement (only those fractions move in that round).
    std::vector<std::vector<double>> rounds = {x};
    std::vector<std::vector<const ClippedFraction*>> moved_in = {group};
    std::vector<const ClippedFraction*> complemented;
    for (const ClippedFraction* f : group)
      if (within(f->complement)) complemented.push_back(f);
    if (!complemented.empty()) {
      rounds.push_back(x);
      for (const ClippedFraction* f : complemented) rounds.back()[slot(f->complement)] = 0.25;
      moved_in.push_back(complemented);
    }
    // Each bounded fraction's own rows: those its bound enters with the fraction below its clip.
    std::map<const ClippedFraction*, std::set<Int>> own;
    for (std::size_t round = 0; round < rounds.size(); ++round)
      // Inside the clip as well as past either end: a host that probes at a state with the
      // fraction already past an end (a solve restarted at a root without free water) sees it
      // only in the row that takes its excursion. Below 0 first: the bound's own rows then.
      for (double value : {-0.25, 0.05, 0.5, 1.25}) {
        std::vector<double> moved = rounds[round];
        for (const ClippedFraction* f : moved_in[round]) moved[slot(f->position)] = value;
        // The twin's derivatives at the moved state shifted as the host's probe shifts a state: a
        // few passes of dozens of directions where differences take one residual evaluation per
        // variable, and every probe value lies inside one piece of every clip, so the derivatives
        // there are the piece's entries. Shifted, not at the state itself: a start with a phase's
        // flow at 0 gives that flow's row no slope in its fraction there, though it has one at
        // every flow the solve takes.
        std::vector<std::pair<Int, Int>> seen;
        for (double shift : host::default_probe_shifts()) add_twin_structure(m, host::shifted_probe_state(moved, shift), seen);
        entries.insert(entries.end(), seen.begin(), seen.end());
        for (const ClippedFraction* f : moved_in[round]) {
          if (!within(f->bound)) continue;
          std::set<Int>& rows = own[f];
          for (const auto& [row, column] : seen) {
            if (value < 0.0) {
              if (column == f->bound) rows.insert(row);
              continue;
            }
            // Past the upper clip the bound stands for the fraction in its rows, and for its
            // clipped copy in the rows the fraction enters inside; the fraction, inside, enters
            // the rows the bound enters for it past the clip (a clip too narrow for a probe
            // inside).
            if (column == f->position) entries.emplace_back(row, f->bound);
            if (column == f->bound && rows.count(row) == 0) entries.emplace_back(row, f->position);
          }
        }
      }
  }
}

}  // namespace qrorb::kit
