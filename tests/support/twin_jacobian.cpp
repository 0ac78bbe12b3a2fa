/*
 * Drives a twin over all variables in blocks of identity directions and hands each block's
 * derivatives to a visitor. The dense matrix and the non-zero column lists are two visitors on
 * that one loop. Column lists may be gathered over several points into the same rows, then sorted
 * and stripped of repeats at the end. The error count is only added to, so the caller sets its
 * start.
 */
#include "support/twin_jacobian.h"

#include <algorithm>
#include <cstddef>

namespace qrorb::test {

void for_each_twin_pass(std::int64_t nvar, std::int64_t nrows, const TwinPass& pass, std::vector<double>& f,
                        std::int64_t& errors, std::int64_t pad, const PassDerivatives& visit) {
  const std::size_t held = static_cast<std::size_t>(nrows + pad);
  // The seeds and the derivatives are made once for the widest pass and cleared between passes:
  // made afresh for each pass of a model of thousands of variables, they cost more than the twin.
  std::vector<double> gx, gf;
  // For nvar = 250 the passes start at 1, 101 and 201 with 100, 100 and 50 directions; for nvar =
  // 0 there is none, and f stays as it was.
  for (std::int64_t first = 1; first <= nvar; first += 100) {
    const std::int64_t g_p = std::min<std::int64_t>(100, nvar - first + 1), ld = g_p;
    const std::size_t w = static_cast<std::size_t>(ld);
    // The size changes only on the first pass and on a shorter last one, where the new stride
    // needs a fresh zero fill.
    if (gx.size() != w * static_cast<std::size_t>(nvar)) gx.assign(w * static_cast<std::size_t>(nvar), 0.0);
    gf.assign(w * held, 0.0);
    f.assign(held, 0.0);
    auto seed = [&](double v) {
      for (std::int64_t d = 0; d < g_p; ++d)
        gx[static_cast<std::size_t>(first - 1 + d) * w + static_cast<std::size_t>(d)] = v;
    };
    seed(1.0);
    errors += pass(g_p, ld, gx, f, gf);
    // Takes back just the g_p ones, leaving gx all zero for the next pass; otherwise old
    // directions would mix into it.
    seed(0.0);
    visit(first, g_p, gf);
  }
}

std::vector<std::vector<double>> twin_dense_jacobian(std::int64_t nvar, std::int64_t nrows, const TwinPass& pass,
                                                     std::vector<double>& f, std::int64_t& errors, std::int64_t pad) {
  const std::size_t rows = static_cast<std::size_t>(nrows);
  // The passes run over the variables in order, so each row is its passes' derivatives appended:
  // every entry written once, none zeroed first.
  std::vector<std::vector<double>> J(rows);
  // The clamp keeps a negative nvar from becoming a huge unsigned size.
  for (auto& row : J) row.reserve(static_cast<std::size_t>(std::max<std::int64_t>(nvar, 0)));
  for_each_twin_pass(nvar, nrows, pass, f, errors, pad,
                     [&](std::int64_t, std::int64_t g_p, const std::vector<double>& gf) {
                       const std::size_t w = static_cast<std::size_t>(g_p);
                       // Stops at rows, so the pad rows are computed but left out of J.
                       for (std::size_t r = 0; r < rows; ++r)
                         J[r].insert(J[r].end(), gf.begin() + static_cast<std::ptrdiff_t>(r * w),
                                     gf.begin() + static_cast<std::ptrdiff_t>(r * w + w));
                     });
  return J;
}

void add_twin_nonzero_columns(std::vector<std::vector<std::int64_t>>& rows, std::int64_t nvar, std::int64_t nrows,
                              const TwinPass& pass, std::vector<double>& f, std::int64_t& errors) {
  const std::size_t n = static_cast<std::size_t>(std::max<std::int64_t>(nrows, 0));
  // Grows but never shrinks, so entries from earlier points survive.
  rows.resize(std::max(rows.size(), n));
  for_each_twin_pass(nvar, nrows, pass, f, errors, 0,
                     [&](std::int64_t first, std::int64_t g_p, const std::vector<double>& gf) {
                       const std::size_t w = static_cast<std::size_t>(g_p);
                       for (std::size_t r = 0; r < n; ++r)
                         for (std::size_t d = 0; d < w; ++d)
                           if (gf[r * w + d] != 0.0) rows[r].push_back(first + static_cast<std::int64_t>(d));
                     });
}

void add_nonzero_columns(std::vector<std::vector<std::int64_t>>& rows, const std::vector<std::vector<double>>& J) {
  rows.resize(std::max(rows.size(), J.size()));
  // The test is exact: a NaN counts as an entry, while a derivative that happens to vanish at this
  // point does not.
  for (std::size_t r = 0; r < J.size(); ++r)
    for (std::size_t v = 0; v < J[r].size(); ++v)
      if (J[r][v] != 0.0) rows[r].push_back(static_cast<std::int64_t>(v + 1));
}

void sorted_columns(std::vector<std::vector<std::int64_t>>& rows) {
  for (auto& r : rows) {
    std::sort(r.begin(), r.end());
    // unique drops only neighbouring repeats, hence the sort first: {3, 1, 3} becomes {1, 3}.
    r.erase(std::unique(r.begin(), r.end()), r.end());
  }
}

std::vector<std::vector<std::int64_t>> nonzero_columns(
    const std::vector<std::vector<std::vector<double>>>& jacobians) {
  std::vector<std::vector<std::int64_t>> rows;
  for (const auto& J : jacobians) add_nonzero_columns(rows, J);
  sorted_columns(rows);
  return rows;
}

}  // namespace qrorb::test
