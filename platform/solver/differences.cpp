// Central differences and the structure probed from them (see qrorb/host_differences.hpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qrorb/host_differences.hpp"

namespace qrorb::host {

double difference_step(double x, double rel_step) { return rel_step * std::max(1.0, std::fabs(x)); }

std::vector<std::vector<std::int64_t>> Differences::moved(double tol) const {
  std::vector<std::vector<std::int64_t>> rows(by_row.size());
  for (std::size_t i = 0; i < by_row.size(); ++i)
    for (std::size_t v = 0; v < by_row[i].size(); ++v)
      if (std::fabs(by_row[i][v]) > tol) rows[i].push_back(static_cast<std::int64_t>(v + 1));
  return rows;
}

namespace {

// The central difference quotients of RES, one variable's column at a time: column(v, quotients)
// with the rows' quotients along variable v, and errors(v, e, side) where RES counts errors.
template <class Column, class Errors>
void difference_columns(const ResidualFunction& f, std::span<const double> x, std::size_t nrows, double rel_step,
                        Column&& column, Errors&& errors) {
  std::vector<double> xp(x.begin(), x.end()), xm = xp, fp(nrows), fm(nrows), q(nrows);
  for (std::size_t v = 0; v < x.size(); ++v) {
    const double h = difference_step(x[v], rel_step);
    xp[v] = x[v] + h;
    xm[v] = x[v] - h;
    const std::int64_t ep = f(xp, fp), em = f(xm, fm);
    if (ep != 0) errors(v, ep, "+");
    if (em != 0) errors(v, em, "-");
    // The step actually taken (x + h and x - h rounded), so the quotient is exact for linear rows.
    const double step = xp[v] - xm[v];
    for (std::size_t i = 0; i < nrows; ++i) q[i] = (fp[i] - fm[i]) / step;
    column(v, q);
    xp[v] = xm[v] = x[v];
  }
}

}  // namespace

Differences central_differences(const ResidualFunction& f, std::span<const double> x, std::size_t nrows,
                                double rel_step) {
  Differences out;
  out.by_row.assign(nrows, std::vector<double>(x.size(), 0.0));
  difference_columns(
      f, x, nrows, rel_step,
      [&](std::size_t v, const std::vector<double>& q) {
        for (std::size_t i = 0; i < nrows; ++i) out.by_row[i][v] = q[i];
      },
      [&](std::size_t v, std::int64_t e, const char* side) {
        out.errors.push_back("RES counted " + std::to_string(e) + " error(s) at variable " + std::to_string(v + 1) +
                             " " + side + " its step");
      });
  return out;
}

std::span<const double> default_probe_shifts() {
  static const double kShifts[] = {0.013, -0.021};
  return kShifts;
}

std::vector<double> shifted_probe_state(std::span<const double> x, double shift) {
  std::vector<double> at(x.begin(), x.end());
  for (std::size_t i = 0; i < at.size(); ++i)
    at[i] += shift * (1.0 + 0.1 * static_cast<double>(i % 7)) * std::max(1.0, std::fabs(at[i]));
  return at;
}

std::vector<std::pair<std::int64_t, std::int64_t>> probe_structure(const ResidualFunction& f,
                                                                   std::span<const double> x, std::size_t nrows,
                                                                   std::int64_t& errors,
                                                                   std::span<const double> shifts, double rel_step) {
  if (shifts.empty()) shifts = default_probe_shifts();
  std::vector<std::set<std::int64_t>> rows(nrows);
  const ResidualFunction counted = [&](std::span<const double> at, std::span<double> out) {
    const std::int64_t e = f(at, out);
    errors += e;
    return e;
  };
  // Column by column: a model of thousands of variables would otherwise hold a dense matrix of
  // quotients for each shift only to read which are nonzero.
  for (double shift : shifts) {
    const std::vector<double> at = shifted_probe_state(x, shift);
    difference_columns(
        counted, at, nrows, rel_step,
        [&](std::size_t v, const std::vector<double>& q) {
          for (std::size_t i = 0; i < nrows; ++i)
            if (q[i] != 0.0) rows[i].insert(static_cast<std::int64_t>(v + 1));
        },
        [](std::size_t, std::int64_t, const char*) {});
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> entries;
  for (std::size_t i = 0; i < nrows; ++i)
    for (std::int64_t v : rows[i]) entries.emplace_back(static_cast<std::int64_t>(i + 1), v);
  return entries;
}

}  // namespace qrorb::host
