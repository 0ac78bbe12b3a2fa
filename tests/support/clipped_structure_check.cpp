#include "support/clipped_structure_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kit/clipped_structure.h"
#include "qrorb/host.hpp"
#include "qrorb/host_differences.hpp"
#include "support/host_fixture.h"

namespace qrorb::test {

namespace {

// Whether the nonzero central difference the host's probe finds for entry near x is the row's
// slope, not a jump within the step: at one of the states the probe takes (x shifted as it
// shifts it), the row's change across a quarter of the probe's step is a quarter of its change
// across the whole step, within a quarter of that and the rounding of the values. A switch the
// residuals take from the values moves a row by a jump that does not shrink with the step (a
// flash block's lookahead deciding from a Newton step of the phase split that is all rounding
// where every K-value is 1 within 1e-8: the phase then absent or not by the last digits of any
// variable its K-values read): no derivative, and no entry the Jacobian writes.
bool difference_is_a_slope(kit::Instance& m, const std::vector<double>& x,
                           const std::pair<kit::Int, kit::Int>& entry) {
  const auto row = static_cast<std::size_t>(entry.first - 1), column = static_cast<std::size_t>(entry.second - 1);
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  const auto value_at = [&](std::vector<double>& y, double moved) {
    const double kept = y[column];
    y[column] = moved;
    m.residuals(y.data(), f.data());
    y[column] = kept;
    return f[row];
  };
  bool changed = false;
  for (double shift : host::default_probe_shifts()) {
    std::vector<double> y = host::shifted_probe_state(x, shift);
    const double at = y[column], h = host::difference_step(at, 1e-6);
    const double up = value_at(y, at + h), down = value_at(y, at - h);
    const double up4 = value_at(y, at + h / 4.0), down4 = value_at(y, at - h / 4.0);
    const double whole = up - down, quarter = up4 - down4;
    if (whole == 0.0) continue;
    changed = true;
    const double rounding = 64.0 * std::numeric_limits<double>::epsilon() *
                            (std::fabs(up) + std::fabs(down) + std::fabs(up4) + std::fabs(down4));
    if (std::fabs(quarter - whole / 4.0) <= std::fabs(whole) / 16.0 + rounding) return true;
  }
  return !changed;  // not reproduced: kept as the probe found it
}

}  // namespace

void expect_clipped_structure_holds(kit::Instance& m, LabelledState& s, const std::vector<std::string>& fractions,
                                    const std::vector<std::string>& temperatures, const std::vector<double>& shifts) {
  kit::Int errors = 0;
  // The structure a host solves with: the model's own pattern, else the one it probes at the start.
  std::vector<std::pair<kit::Int, kit::Int>> probed;
  if (m.has_pattern())
    EXPECT_EQ(m.pattern(probed), 0) << "the pattern routine counted errors";
  else
    probed = m.probed_structure(s.x, errors);
  std::sort(probed.begin(), probed.end());
  // A host sizes its arrays by the count: the distinct entries it probes must fit in it.
  probed.erase(std::unique(probed.begin(), probed.end()), probed.end());
  EXPECT_LE(static_cast<kit::Int>(probed.size()), m.sizes().nnz) << "the structure exceeds the nonzero count";
  const std::vector<double> start = s.x;
  for (double dt : shifts)
    for (const std::string& fraction : fractions)
      for (double value : {-0.3, 0.05, 0.4, 1.3}) {
        s.x = start;
        for (const std::string& slot : temperatures)
          if (s.position(slot) > 0) s[slot] += dt;
        s[fraction] = value;
        for (const auto& entry : probed_outside(m, probed, s.x))
          if (difference_is_a_slope(m, s.x, entry))
            ADD_FAILURE() << "at " << fraction << " = " << value << ", temperatures + " << dt << ": row "
                          << entry.first << ", " << s.labels[static_cast<std::size_t>(entry.second - 1)]
                          << " not in the structure";
      }
  s.x = start;
}

void expect_clipped_structure_holds(const HarnessConfig& c, const std::string& name,
                                    const std::vector<std::string>& fractions,
                                    const std::vector<std::string>& temperatures, const std::vector<double>& shifts,
                                    bool own_start) {
  kit::Int errors = 0;
  auto instance = make_instance(c, name, errors);
  ASSERT_EQ(errors, 0) << host::captured(kMessageUnit);
  LabelledState s(*instance, 0.0);
  s.x = generic_state(s.labels, 0.0);
  if (own_start) instance->start(s.x);
  expect_clipped_structure_holds(*instance, s, fractions.empty() ? flash_fraction_labels(s.labels) : fractions,
                                 temperatures, shifts);
}

std::vector<std::string> flash_fraction_labels(const std::vector<std::string>& labels) {
  std::vector<std::string> out;
  for (const std::string& l : labels)
    for (const char* word : {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}) {
      const std::string w = word;
      // The block's own word: the label is the word, or ends in it after a dot.
      if (l == w || (l.size() > w.size() && l.compare(l.size() - w.size(), w.size(), w) == 0 &&
                     l[l.size() - w.size() - 1] == '.'))
        out.push_back(l);
    }
  return out;
}

void check_clipped_structure(Configured& c, std::string& why_not) {
  kit::Instance& m = *c.instance;
  LabelledState s(m, 0.0);
  const std::vector<std::string> fractions = flash_fraction_labels(s.labels);
  if (fractions.empty() || c.states.empty()) {
    why_not = "no flash block";
    return;
  }
  s.x = c.states.front().x;
  expect_clipped_structure_holds(m, s, fractions);
}

void expect_blocks_probed_together_reach_each_alone(const HarnessConfig& c, const std::string& name,
                                                    bool own_start) {
  kit::Int errors = 0;
  auto m = make_instance(c, name, errors);
  ASSERT_EQ(errors, 0) << host::captured(kMessageUnit);
  LabelledState s(*m, 0.0);
  s.x = generic_state(s.labels, 0.0);
  if (own_start) m->start(s.x);
  const std::vector<kit::ClippedFraction> together = kit::flash_block_fractions(s.labels, "");
  std::set<std::string> blocks;
  for (const kit::ClippedFraction& f : together) blocks.insert(f.block);
  ASSERT_GE(blocks.size(), 2U) << "the case has fewer than two flash blocks";
  std::vector<kit::ClippedFraction> alone = together;
  for (kit::ClippedFraction& f : alone) f.block.clear();
  const auto probed = [&](const std::vector<kit::ClippedFraction>& fractions) {
    std::vector<std::pair<kit::Int, kit::Int>> entries = host::probe_structure(
        [&m](std::span<const double> y, std::span<double> f) { return m->residuals(y.data(), f.data()); }, s.x,
        static_cast<std::size_t>(m->sizes().neq), errors);
    kit::add_clipped_structure(*m, s.x, fractions, {}, entries);
    return std::set<std::pair<kit::Int, kit::Int>>(entries.begin(), entries.end());
  };
  const auto each_alone = probed(alone), by_blocks = probed(together);
  for (const auto& [row, column] : each_alone)
    if (by_blocks.count({row, column}) == 0)
      ADD_FAILURE() << "row " << row << ", " << s.labels[static_cast<std::size_t>(column - 1)]
                    << " probed with each fraction alone, not with the blocks together";
  for (const auto& [row, column] : by_blocks)
    if (each_alone.count({row, column}) == 0)
      ADD_FAILURE() << "row " << row << ", " << s.labels[static_cast<std::size_t>(column - 1)]
                    << " probed with the blocks together, not with each fraction alone";
}

}  // namespace qrorb::test
