// A Jacobian against central differences of its residuals, as a host checks it: the entry with
// the largest relative gap and whether a kink of its row explains it (at a kink the derivative
// follows one branch and the central difference averages the two) or the rounding of the row's
// values over the step. Such a gap is expected; it must not hide a gap neither explains, which
// is named beside it.
#pragma once

#include <utility>
#include <vector>

#include "kit/instance.h"
#include "qrorb/host_differences.hpp"

namespace qrorb::kit {

struct JacobianGap {
  Int row = 0, var = 0;  // 1-based; 0 when no entry reaches the threshold
  double gap = 0.0, value = 0.0, central = 0.0;  // the gap, the entry, its central difference
  bool kink = false;                // the row has a kink along var and the value follows one side
  bool follows_above = false;       // the side it follows: the derivative above, else below
  double above = 0.0, below = 0.0;  // the one-sided differences at the central differences' step,
                                    // where a kink was looked for
  double rounding = 0.0;            // what rounding leaves those differences
  bool within_rounding = false;     // no kink, and the gap is within that rounding
};

struct JacobianGaps {
  JacobianGap largest;      // the largest gap at or above the threshold
  JacobianGap unexplained;  // when a kink or rounding explains the largest: the largest gap
                            // neither explains
};

// Rows (1-based, ascending) that are NaN or infinite where the check looks: the residual at x,
// an entry of the Jacobian, a central difference. No gap is measured on such a row (a gap of NaN
// reaches no threshold): a host names them instead.
struct RowsNotFinite {
  std::vector<Int> residuals, jacobian, differences;
  bool any() const { return !residuals.empty() || !jacobian.empty() || !differences.empty(); }
  // Every row named above, once each, ascending.
  std::vector<Int> all() const;
};

RowsNotFinite rows_not_finite(const std::vector<double>& residuals, const std::vector<std::pair<Int, Int>>& entries,
                              const std::vector<double>& values, const host::Differences& differences);

// entries (row, variable) with their values; differences.by_row[i][v] the central differences
// at x. A gap is |value - difference| / max(1, |value|, |difference|).
JacobianGaps jacobian_gaps(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                           const std::vector<std::pair<Int, Int>>& entries, const std::vector<double>& values,
                           const host::Differences& differences, double threshold, Int& errors);

}  // namespace qrorb::kit
