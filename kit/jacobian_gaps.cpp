#include "kit/jacobian_gaps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace qrorb::kit {
namespace {

// Gaps at which the kink test is tried before the next entry counts as unexplained unseen.
constexpr std::size_t kKinkTrials = 50;

bool near_value(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// The 1-based rows of a set of row indices, ascending.
std::vector<Int> ascending(const std::set<std::size_t>& rows) {
  std::vector<Int> out;
  for (const std::size_t i : rows) out.push_back(static_cast<Int>(i) + 1);
  return out;
}

}  // namespace

std::vector<Int> RowsNotFinite::all() const {
  std::vector<Int> out = residuals;
  out.insert(out.end(), jacobian.begin(), jacobian.end());
  out.insert(out.end(), differences.begin(), differences.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

RowsNotFinite rows_not_finite(const std::vector<double>& residuals, const std::vector<std::pair<Int, Int>>& entries,
                              const std::vector<double>& values, const host::Differences& differences) {
  std::set<std::size_t> f, jac, diff;
  for (std::size_t i = 0; i < residuals.size(); ++i)
    if (!std::isfinite(residuals[i])) f.insert(i);
  for (std::size_t k = 0; k < entries.size() && k < values.size(); ++k)
    if (!std::isfinite(values[k]) && entries[k].first >= 1) jac.insert(static_cast<std::size_t>(entries[k].first - 1));
  for (std::size_t i = 0; i < differences.by_row.size(); ++i)
    for (const double d : differences.by_row[i])
      if (!std::isfinite(d)) {
        diff.insert(i);
        break;
      }
  return {ascending(f), ascending(jac), ascending(diff)};
}

JacobianGaps jacobian_gaps(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                           const std::vector<std::pair<Int, Int>>& entries, const std::vector<double>& values,
                           const host::Differences& differences, double threshold, Int& errors) {
  std::vector<JacobianGap> gaps;
  for (std::size_t k = 0; k < entries.size() && k < values.size(); ++k) {
    const auto [r, v] = entries[k];
    const double a = values[k], b = differences.by_row[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(v - 1)];
    const double g = std::fabs(a - b) / std::max({1.0, std::fabs(a), std::fabs(b)});
    if (g >= threshold) gaps.push_back({r, v, g, a, b});
  }
  std::stable_sort(gaps.begin(), gaps.end(), [](const JacobianGap& p, const JacobianGap& q) { return p.gap > q.gap; });
  JacobianGaps out;
  if (gaps.empty()) return out;

  // One-sided differences along a variable at steps h and 2h, every row at once, kept for the
  // entries after.
  std::vector<double> f0(nrows);
  errors += f(x, f0);
  std::map<Int, std::vector<std::vector<double>>> sides;  // f at x + h, x - h, x + 2h, x - 2h
  auto classify = [&](JacobianGap& g) {
    auto it = sides.find(g.var);
    const auto k = static_cast<std::size_t>(g.var - 1);
    const double h = host::difference_step(x[k], 1e-6);
    if (it == sides.end()) {
      std::vector<std::vector<double>> at_steps;
      for (double step : {h, -h, 2 * h, -2 * h}) {
        std::vector<double> at = x, fs(nrows);
        at[k] = x[k] + step;
        errors += f(at, fs);
        at_steps.push_back(std::move(fs));
      }
      it = sides.emplace(g.var, std::move(at_steps)).first;
    }
    const auto i = static_cast<std::size_t>(g.row - 1);
    const auto& fs = it->second;
    g.above = (fs[0][i] - f0[i]) / h;
    g.below = (f0[i] - fs[1][i]) / h;
    const double above2 = (fs[2][i] - f0[i]) / (2 * h), below2 = (f0[i] - fs[3][i]) / (2 * h);
    // Each side's derivative from its differences at h and 2h (a curved row's one-sided
    // differences move with the step, its derivative does not). A kink: the two sides'
    // derivatives differ and the value follows one of them closely, both as a number and against
    // their spread (a small kink's sides lie closer than any fixed tolerance). A curved row
    // without a kink has one derivative on both sides, and its gap stays unexplained.
    const double d_above = 2 * g.above - above2, d_below = 2 * g.below - below2;
    // What rounding leaves a one-sided difference: a few units of the last place of the row's
    // values, and of the variable's, over the step.
    double size = std::fabs(f0[i]);
    for (const auto& at : fs) size = std::max(size, std::fabs(at[i]));
    g.rounding = 8 * std::numeric_limits<double>::epsilon() *
                 (size + std::fabs(x[k]) * std::max(std::fabs(g.above), std::fabs(g.below))) / h;
    // A kink: the two sides' derivatives differ beyond rounding, and the value follows one side
    // closely (one of its differences or its derivative), both as a number and against the
    // spread (a small kink's sides lie closer than any fixed tolerance; another kink within 2h
    // bends a side's differences). A curved row without a kink has one derivative on both
    // sides, and an entry that is one of its one-sided differences stays unexplained.
    const double spread = std::fabs(d_above - d_below);
    double off = HUGE_VAL, side = 0.0;
    for (const double e : {d_above, g.above, above2, d_below, g.below, below2})
      if (std::fabs(g.value - e) < off) off = std::fabs(g.value - e), side = e;
    g.follows_above = side == d_above || side == g.above || side == above2;
    g.kink = spread > 6 * g.rounding && off <= 0.1 * spread + 3 * g.rounding && near_value(g.value, side);
    // A gap within the rounding of the central difference says nothing of the entry.
    g.within_rounding = !g.kink && std::fabs(g.value - g.central) <= g.rounding;
  };
  classify(gaps.front());
  out.largest = gaps.front();
  if (!out.largest.kink && !out.largest.within_rounding) return out;
  for (std::size_t k = 1; k < gaps.size(); ++k) {
    if (k <= kKinkTrials) classify(gaps[k]);
    if (!gaps[k].kink && !gaps[k].within_rounding) {
      out.unexplained = gaps[k];
      break;
    }
  }
  return out;
}

}  // namespace qrorb::kit
