// What a host's Jacobian check says of a model's JAC at one state: the rows that are not finite
// (named, not measured), the largest gap of the other rows' entries to central differences at or
// above a threshold, and whether a kink or the rounding of the differences explains it (a gap
// neither explains is named beside it). Every host door that checks a Jacobian prints these lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"
#include "kit/jacobian_gaps.h"
#include "qrorb/host_differences.hpp"

namespace qrorb::kit {

struct JacobianVerdict {
  RowsNotFinite not_finite;
  JacobianGaps gaps;
  bool none_measured = false;  // every row is not finite: nothing left to compare
};

// entries (row, variable) of the pattern with JAC's values; residuals at x; differences the
// central differences at x. Rows not finite are left out of the gaps.
JacobianVerdict jacobian_verdict(const host::ResidualFunction& f, const std::vector<double>& x,
                                 const std::vector<double>& residuals,
                                 const std::vector<std::pair<Int, Int>>& entries, const std::vector<double>& values,
                                 const host::Differences& differences, double threshold, Int& errors);

// The verdict as lines of text (without their leading indent; an explanation continues on an
// indented line of its own), the variables named by labels.
std::vector<std::string> verdict_lines(const JacobianVerdict& v, const std::vector<std::string>& labels,
                                       double threshold);

}  // namespace qrorb::kit
