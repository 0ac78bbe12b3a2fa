/*
 * Turns a comparison of a Jacobian with central differences into a record, then into printable
 * lines. jacobian_verdict gathers the rows that hold a NaN or infinity, drops their entries and
 * hands the rest to jacobian_gaps. verdict_lines only formats that record and evaluates no
 * residuals. The record does not keep the threshold, so the caller must pass the same one to both
 * functions for the printed limit to be true.
 */
#include "kit/jacobian_verdict.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace qrorb::kit {
namespace {

// One gap: where it lies, and why when the row has a kink there (the derivative matches the
// difference on one side, the central difference averages the two branches) or the gap is
// within the rounding of the differences.
std::string gap_text(const std::vector<std::string>& labels, const JacobianGap& g) {
  char buf[320];
  const auto v = static_cast<std::size_t>(g.var - 1);
  std::snprintf(buf, sizeof buf, "%.3g, row %lld along %s", g.gap, static_cast<long long>(g.row),
                v < labels.size() ? labels[v].c_str() : "?");
  // Copied out here because a kink or rounding explanation reuses buf.
  std::string text = buf;
  // At most one explanation applies: jacobian_gaps sets within_rounding only where it found no
  // kink.
  if (g.kink) {
    std::snprintf(buf, sizeof buf,
                  ":\n    expected, the row has a kink at this state: one-sided differences %.6g above and %.6g "
                  "below,\n    the derivative %.6g follows the branch %s, the central difference averages the two",
                  g.above, g.below, g.value, g.follows_above ? "above" : "below");
    text += buf;
  } else if (g.within_rounding) {
    std::snprintf(buf, sizeof buf,
                  ":\n    expected, within what rounding leaves the differences of this row at this state (%.3g)",
                  g.rounding);
    text += buf;
  }
  return text;
}

// "rows not finite ...: residuals 2, 5; Jacobian entries 2; central differences 2, 5".
std::string not_finite_text(const RowsNotFinite& rows) {
  std::string text = "rows not finite (NaN or infinite), no gap measured on them:";
  const char* sep = " ";
  for (const auto& [what, list] : {std::pair<const char*, const std::vector<Int>*>{"residuals", &rows.residuals},
                                   {"Jacobian entries", &rows.jacobian},
                                   {"central differences", &rows.differences}}) {
    if (list->empty()) continue;
    text += sep + std::string(what);
    for (std::size_t i = 0; i < list->size(); ++i) text += (i == 0 ? " " : ", ") + std::to_string((*list)[i]);
    // Only lists after the first non-empty one get the semicolon, so a lone Jacobian row 2 gives
    // "them: Jacobian entries 2".
    sep = "; ";
  }
  return text;
}

}  // namespace

JacobianVerdict jacobian_verdict(const host::ResidualFunction& f, const std::vector<double>& x,
                                 const std::vector<double>& residuals,
                                 const std::vector<std::pair<Int, Int>>& entries, const std::vector<double>& values,
                                 const host::Differences& differences, double threshold, Int& errors) {
  JacobianVerdict out;
  out.not_finite = rows_not_finite(residuals, entries, values, differences);
  // Ascending and without repeats, which the binary search and the size comparison below both rely
  // on.
  const std::vector<Int> unmeasured = out.not_finite.all();
  // The any() test keeps an empty residual vector, where 0 == 0, from counting as none measured.
  // With 3 residuals, bad rows {2} and {1, 3} merge to 3 rows, so nothing is left.
  out.none_measured = out.not_finite.any() && unmeasured.size() == residuals.size();
  std::vector<std::pair<Int, Int>> measured_entries;
  std::vector<double> measured;
  // A row is dropped whole: one NaN entry also removes its finite entries. Both vectors grow
  // together, so index k still pairs an entry with its value.
  for (std::size_t k = 0; k < entries.size() && k < values.size(); ++k)
    if (!std::binary_search(unmeasured.begin(), unmeasured.end(), entries[k].first)) {
      measured_entries.push_back(entries[k]);
      measured.push_back(values[k]);
    }
  out.gaps = jacobian_gaps(f, x, residuals.size(), measured_entries, measured, differences, threshold, errors);
  return out;
}

std::vector<std::string> verdict_lines(const JacobianVerdict& v, const std::vector<std::string>& labels,
                                       double threshold) {
  std::vector<std::string> lines;
  char limit[16];
  // One significant digit: 1e-4 prints as "1e-04", 1.6e-3 as "2e-03".
  std::snprintf(limit, sizeof limit, "%.0e", threshold);
  const std::string over = v.not_finite.any() ? " on the other rows" : "";
  const std::string gap = "largest relative gap to central differences" + over + " ";
  if (v.not_finite.any()) lines.push_back(not_finite_text(v.not_finite));
  // none_measured has to be tested before row == 0: with no entry measured the row is 0 too, and
  // the text would claim a gap below the limit.
  const JacobianGap& largest = v.gaps.largest;
  if (v.none_measured)
    lines.push_back("no other row to compare with central differences");
  else if (largest.row == 0)
    lines.push_back(gap + "below " + limit);
  else if (largest.kink || largest.within_rounding)
    lines.push_back(gap + gap_text(labels, largest));
  else
    lines.push_back(gap + gap_text(labels, largest) + " (above " + limit +
                    ", and neither a kink nor the differences' rounding explains it)");
  // Set only when a kink or rounding explains the largest gap, so this line never repeats the one
  // above.
  if (v.gaps.unexplained.row != 0)
    lines.push_back("largest relative gap neither a kink nor rounding explains " +
                    gap_text(labels, v.gaps.unexplained));
  return lines;
}

}  // namespace qrorb::kit
