// The Jacobian checker every model test uses: runs the model's JAC entry point on a pattern and
// compares it, entry by entry, with central differences of its RES entry point; entries whose
// column has no direction in 1..N must keep what they held; every nonzero of the differences
// must lie inside the pattern; the residuals JAC returns must equal those of RES bit for bit;
// every residual must be written (rows start as NaN), and errors RES counts at the point or at
// a perturbed point fail the check.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qrorb/host_differences.hpp"

namespace qrorb::test {

// The Jacobian pattern as the host hands it to a JAC entry point.
struct JacobianPattern {
  std::vector<std::int64_t> row_starts;  // M + 1 entries, beginning at 1
  std::vector<std::int64_t> columns;     // the host's global column of each entry
  std::int64_t col_offset = 0;           // column - offset = model variable number
  std::vector<std::int64_t> dir_map;     // direction of each model variable (0: none)
  std::int64_t ndir = 0;

  // A dense pattern over all variables, one direction per variable.
  static JacobianPattern dense(std::int64_t nvar, std::int64_t nrows, std::int64_t col_offset = 0);
  // A pattern from the (row, variable) pairs of each row, with the given direction map.
  static JacobianPattern from_rows(const std::vector<std::vector<std::int64_t>>& vars_by_row,
                                   std::vector<std::int64_t> dir_map, std::int64_t ndir, std::int64_t col_offset = 0);
  // The same pattern with the host's colouring of its columns.
  static JacobianPattern coloured(const std::vector<std::vector<std::int64_t>>& vars_by_row, std::int64_t nvar,
                                  std::int64_t col_offset = 0);
  // The same pattern with one direction per variable.
  static JacobianPattern one_each(const std::vector<std::vector<std::int64_t>>& vars_by_row, std::int64_t nvar,
                                  std::int64_t col_offset = 0);
};

struct JacobianModel {
  std::int64_t nvar = 0;
  std::int64_t nrows = 0;
  // The model's RES at x: fills f (nrows values), counts errors.
  std::function<void(const std::vector<double>& x, std::vector<double>& f, std::int64_t& errors)> residual;
  // The model's JAC at x: fills f and the values (pattern order) using the work array.
  std::function<void(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                     const JacobianPattern& pattern, std::vector<double>& work, std::int64_t& errors)>
      jacobian;
};

struct CheckOptions {
  double rel_step = 1e-6;  // central-difference step: rel_step * max(1, |x|)
  double rtol = 1e-6;      // tolerance of an entry: atol + rtol * max(|jac|, |diff|)
  double atol = 1e-8;
  // Relative step of one-sided quotients the model's derivatives take themselves (0: none): an
  // entry's tolerance adds its row's rounding over that step (support/quotient_rounding.h).
  double quotient_step = 0.0;
  double nonzero_tol = 1e-7;      // a difference above this counts as a nonzero of the Jacobian
  std::int64_t work_len = 0;      // derivative work space; 0: enough for one pass of all directions
  std::int64_t other_active = 0;  // lengths of the model's other active arrays, for the default work_len
  // The central differences of RES at x with rel_step, where the caller has them already (several
  // checks at one point share them); nullptr: taken here.
  const host::Differences* differences = nullptr;
};

// Marker that JAC must leave in entries without a direction.
inline constexpr double kUntouched = -7.25e77;

::testing::AssertionResult jacobian_matches(const JacobianModel& model, const JacobianPattern& pattern,
                                            const std::vector<double>& x, const CheckOptions& options = {});

}  // namespace qrorb::test
