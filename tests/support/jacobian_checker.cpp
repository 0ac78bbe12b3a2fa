/*
 * Checks a model's analytic Jacobian against central differences of its own residuals, entry by
 * entry through a sparse pattern. The builders turn a list of variables per row into one-based row
 * starts, offset columns and a map from variable to derivative direction. The check then evaluates
 * the residuals, the Jacobian on that pattern and the differences at the same point, and compares
 * them both ways: stored entries against slopes, and slopes against the pattern's coverage.
 * Mismatched sizes end it at once, while other failures are gathered into one message.
 */
#include "support/jacobian_checker.h"

#include "qrorb/host_jacobian.hpp"
#include "support/central_difference.h"
#include "support/quotient_rounding.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <sstream>
#include <utility>

namespace qrorb::test {

// Every row holds every variable, so no two columns could share a direction: the map is the
// identity and there are as many directions as variables.
JacobianPattern JacobianPattern::dense(std::int64_t nvar, std::int64_t nrows, std::int64_t col_offset) {
  std::vector<std::vector<std::int64_t>> rows(static_cast<std::size_t>(nrows));
  std::vector<std::int64_t> map;
  for (std::int64_t v = 1; v <= nvar; ++v) map.push_back(v);
  for (auto& r : rows)
    for (std::int64_t v = 1; v <= nvar; ++v) r.push_back(v);
  return from_rows(rows, map, nvar, col_offset);
}

// Variables that never meet in a row can share one direction. With rows {1,2} and {2,3}, variables
// 1 and 3 can take the same colour, so two directions serve three variables. The number of colours
// becomes the pattern's direction count.
JacobianPattern JacobianPattern::coloured(const std::vector<std::vector<std::int64_t>>& vars_by_row,
                                          std::int64_t nvar, std::int64_t col_offset) {
  std::vector<std::int64_t> r, c;
  for (std::size_t i = 0; i < vars_by_row.size(); ++i)
    for (std::int64_t v : vars_by_row[i]) r.push_back(static_cast<std::int64_t>(i + 1)), c.push_back(v);
  std::vector<std::int64_t> colours(static_cast<std::size_t>(nvar), 0);
  const std::int64_t n = host::colour_columns(nvar, r, c, colours);
  return from_rows(vars_by_row, colours, n, col_offset);
}

// Keeps the sparse rows but gives variable v direction v, so no entry depends on columns being
// separated by colour.
JacobianPattern JacobianPattern::one_each(const std::vector<std::vector<std::int64_t>>& vars_by_row,
                                          std::int64_t nvar, std::int64_t col_offset) {
  std::vector<std::int64_t> map(static_cast<std::size_t>(nvar));
  for (std::int64_t v = 1; v <= nvar; ++v) map[static_cast<std::size_t>(v - 1)] = v;
  return from_rows(vars_by_row, map, nvar, col_offset);
}

// Row starts are one-based and one longer than the rows, the last being one past the final entry.
// Rows {1,3} and {2} with offset 10 give columns 11, 13, 12 and starts 1, 3, 4; an empty row
// repeats its start.
JacobianPattern JacobianPattern::from_rows(const std::vector<std::vector<std::int64_t>>& vars_by_row,
                                           std::vector<std::int64_t> dir_map, std::int64_t ndir,
                                           std::int64_t col_offset) {
  JacobianPattern p;
  p.row_starts.push_back(1);
  for (const auto& row : vars_by_row) {
    for (auto v : row) p.columns.push_back(v + col_offset);
    p.row_starts.push_back(p.row_starts.back() + static_cast<std::int64_t>(row.size()));
  }
  p.col_offset = col_offset;
  p.dir_map = std::move(dir_map);
  p.ndir = ndir;
  return p;
}

namespace {

// At a kink of the row along the variable the derivative follows one side; where the row's
// rounding swamps the step it agrees at a wider one (support/central_difference.h).
bool agrees_beyond_the_step(const JacobianModel& model, const std::vector<double>& x, std::size_t i, std::size_t v,
                    double jac, double rounding, const CheckOptions& o) {
  // Adapts the model's vector-based residual to the spans the slope routine passes, handing the
  // error count back as the result.
  const auto f = [&](std::span<const double> xs, std::span<double> fs) {
    std::vector<double> at(xs.begin(), xs.end()), out(fs.size());
    std::int64_t errors = 0;
    model.residual(at, out, errors);
    std::copy(out.begin(), out.end(), fs.begin());
    return errors;
  };
  return slope_agrees_beyond_the_step(f, x, static_cast<std::size_t>(model.nrows), i, v, o.rel_step, jac,
                                  o.atol + rounding, o.rtol);
}

}  // namespace

::testing::AssertionResult jacobian_matches(const JacobianModel& model, const JacobianPattern& pattern,
                                            const std::vector<double>& x, const CheckOptions& o) {
  const auto nvar = static_cast<std::size_t>(model.nvar), nrows = static_cast<std::size_t>(model.nrows);
  std::ostringstream why;
  bool ok = true;
  auto fail = [&](const std::string& s) {
    ok = false;
    why << "\n  " << s;
  };
  // Everything below indexes by these sizes, so a misfit returns here instead of joining the
  // gathered failures.
  if (x.size() != nvar || pattern.row_starts.size() != nrows + 1 || pattern.dir_map.size() != nvar)
    return ::testing::AssertionFailure() << "sizes of x, row starts or direction map do not fit the model";

  std::int64_t errors = 0;
  // A NaN fill exposes any row the routine leaves unwritten.
  const double unwritten = std::nan("");
  std::vector<double> f0(nrows, unwritten);
  model.residual(x, f0, errors);
  if (errors != 0) fail("RES counted " + std::to_string(errors) + " error(s) at the point");
  for (std::size_t i = 0; i < nrows; ++i)
    if (std::isnan(f0[i])) fail("RES left residual " + std::to_string(i + 1) + " unwritten (or NaN)");

  const std::int64_t s = model.nvar + model.nrows + o.other_active;
  // Without a requested length the work space holds every direction at once: 3 variables, 2 rows,
  // no other actives and 2 directions give 5 * 2 = 10. A requested length is passed on as it is.
  const std::int64_t work_len = o.work_len > 0 ? o.work_len : std::max<std::int64_t>(1, s * pattern.ndir);
  std::vector<double> work(static_cast<std::size_t>(work_len), 0.0);
  // The sentinel shows later whether an entry without a direction was written.
  std::vector<double> values(pattern.columns.size(), kUntouched);
  std::vector<double> fj(nrows, unwritten);
  errors = 0;
  model.jacobian(x, fj, values, pattern, work, errors);
  if (errors != 0) fail("JAC counted " + std::to_string(errors) + " error(s)");
  for (std::size_t i = 0; i < nrows; ++i)
    if (!(fj[i] == f0[i] || (std::isnan(fj[i]) && std::isnan(f0[i]))))
      fail("residual " + std::to_string(i + 1) + " from JAC " + std::to_string(fj[i]) + " differs from RES " +
           std::to_string(f0[i]));

  // Differences supplied by the caller are reused, which saves evaluating the residuals again for
  // each pattern checked at the same point.
  const Differences taken = o.differences ? Differences{} : central_differences(model.residual, x, nrows, o.rel_step);
  const Differences& diff = o.differences ? *o.differences : taken;
  if (diff.by_row.size() != nrows || (nrows > 0 && diff.by_row.front().size() != nvar))
    return ::testing::AssertionFailure() << "the differences given do not fit the model";
  for (const auto& e : diff.errors) fail(e);
  const auto& fd = diff.by_row;

  std::set<std::pair<std::size_t, std::size_t>> in_pattern;
  // Runs on across rows, since entries are stored row after row.
  std::size_t p = 0;
  for (std::size_t i = 0; i < nrows; ++i) {
    const auto n = pattern.row_starts[i + 1] - pattern.row_starts[i];
    for (std::int64_t e = 0; e < n; ++e, ++p) {
      const std::int64_t v = pattern.columns[p] - pattern.col_offset;
      std::ostringstream at;
      at << "entry " << p + 1 << " (row " << i + 1 << ", variable " << v << ")";
      if (v < 1 || v > model.nvar) {
        fail(at.str() + ": column outside the model's variables");
        continue;
      }
      // Recorded before the direction test, so an entry without a direction still counts as
      // covered in the sweep after this loop.
      in_pattern.insert({i, static_cast<std::size_t>(v - 1)});
      const std::int64_t d = pattern.dir_map[static_cast<std::size_t>(v - 1)];
      if (d < 1 || d > pattern.ndir) {
        if (values[p] != kUntouched) fail(at.str() + ": has no direction but was written");
        continue;
      }
      const double jac = values[p], diff = fd[i][static_cast<std::size_t>(v - 1)];
      const double rounding =
          entry_rounding(o.quotient_step, o.rel_step, f0[i], x[static_cast<std::size_t>(v - 1)]);
      // The larger magnitude scales the relative part: with atol 1e-8, rtol 1e-6, a slope near 200
      // and no rounding, about 2.0001e-4 is allowed.
      const double tol = o.atol + o.rtol * std::max(std::fabs(jac), std::fabs(diff)) + rounding;
      // The negated comparison makes a NaN fail. The further residual evaluations for kinks and
      // rounding are made only once the plain comparison has failed.
      if (!(std::fabs(jac - diff) <= tol) &&
          !agrees_beyond_the_step(model, x, i, static_cast<std::size_t>(v - 1), jac, rounding, o)) {
        std::ostringstream m;
        m.precision(17);
        m << at.str() << ": JAC " << jac << ", central difference " << diff;
        fail(m.str());
      }
    }
  }
  // The converse check: a dependence the pattern omits has no stored entry, so the loop above
  // cannot notice it.
  for (std::size_t i = 0; i < nrows; ++i)
    for (std::size_t v = 0; v < nvar; ++v)
      // NaN counts: the row has no value once the variable moves, so it reads it.
      if (!(std::fabs(fd[i][v]) <= o.nonzero_tol) && in_pattern.count({i, v}) == 0) {
        std::ostringstream m;
        m << "row " << i + 1 << " depends on variable " << v + 1 << " (difference " << fd[i][v]
          << ") outside the pattern";
        fail(m.str());
      }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "Jacobian check failed:" << why.str();
}

}  // namespace qrorb::test
