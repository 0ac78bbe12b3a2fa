#include "support/central_difference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "qrorb/host_jacobian.hpp"

namespace qrorb::test {

Differences central_differences(const ResidualFn& f, const std::vector<double>& x, std::size_t nrows,
                                double rel_step) {
  std::vector<double> at, out;
  return host::central_differences(
      [&](std::span<const double> xs, std::span<double> fs) {
        at.assign(xs.begin(), xs.end());
        out.assign(fs.size(), 0.0);
        std::int64_t errors = 0;
        f(at, out, errors);
        std::copy(out.begin(), out.end(), fs.begin());
        return errors;
      },
      x, nrows, rel_step);
}

Differences differences_by_colour(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                                  const std::vector<std::vector<std::int64_t>>& vars_by_row, double rel_step) {
  const std::size_t nvar = x.size();
  std::vector<std::int64_t> rows, cols, colour(nvar, 0);
  for (std::size_t i = 0; i < vars_by_row.size() && i < nrows; ++i)
    for (std::int64_t v : vars_by_row[i])
      if (v >= 1 && static_cast<std::size_t>(v) <= nvar) rows.push_back(static_cast<std::int64_t>(i + 1)), cols.push_back(v);
  const std::int64_t ncolours = host::colour_columns(static_cast<std::int64_t>(nvar), rows, cols, colour);
  std::vector<std::vector<std::size_t>> members(static_cast<std::size_t>(std::max<std::int64_t>(ncolours, 0)));
  for (std::size_t v = 0; v < nvar; ++v) members[static_cast<std::size_t>(colour[v] - 1)].push_back(v);
  // Each colour's entries (row, variable; 0-based): at most one a row. Kept by colour rather than
  // as a row-by-colour table, which for a model of thousands of rows and colours would be as large
  // as the differences themselves.
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> entries_of(members.size());
  for (std::size_t k = 0; k < rows.size(); ++k)
    entries_of[static_cast<std::size_t>(colour[static_cast<std::size_t>(cols[k] - 1)] - 1)].emplace_back(
        static_cast<std::size_t>(rows[k] - 1), static_cast<std::size_t>(cols[k] - 1));
  // Each row's variable of the colour at hand, nvar for none.
  std::vector<std::size_t> read(nrows, nvar);

  Differences out;
  out.by_row.assign(nrows, std::vector<double>(nvar, 0.0));
  std::vector<double> xp(x), xm(x), fp(nrows), fm(nrows);
  // Moves the variables of colour g up (xp) and down (xm) by their steps, member j's step times
  // sign(j), and evaluates RES at both.
  auto evaluate = [&](std::size_t g, auto sign) {
    for (std::size_t j = 0; j < members[g].size(); ++j) {
      const std::size_t v = members[g][j];
      const double h = sign(j) * difference_step(x[v], rel_step);
      xp[v] = x[v] + h, xm[v] = x[v] - h;
    }
    const std::int64_t ep = f(xp, fp), em = f(xm, fm);
    for (auto [e, side] : {std::pair{ep, "+"}, std::pair{em, "-"}})
      if (e != 0)
        out.errors.push_back("RES counted " + std::to_string(e) + " error(s) at the variables of colour " +
                             std::to_string(g + 1) + " " + side + " their steps");
  };
  // A row that reads no variable of the colour must not move with it (a value that is not finite
  // counts as moved: one variable at a time its quotient is NaN).
  auto moved = [&](std::size_t i) { return !(fp[i] == fm[i]) || !std::isfinite(fp[i]); };
  std::vector<std::size_t> again;  // the variables to difference one at a time
  for (std::size_t g = 0; g < members.size(); ++g) {
    for (const auto& [i, v] : entries_of[g]) read[i] = v;
    evaluate(g, [](std::size_t) { return 1.0; });
    bool outside = false;
    for (std::size_t i = 0; i < nrows; ++i) {
      if (const std::size_t v = read[i]; v != nvar)
        out.by_row[i][v] = (fp[i] - fm[i]) / (xp[v] - xm[v]);
      else if (moved(i))
        outside = true;
    }
    // A row may also move with a variable of the colour besides the one it reads: its quotient
    // then holds both slopes. Each pair of the colour's variables is moved against each other in
    // one of these passes (member j down where bit b of j is set); a row moving with its own
    // variable alone gives the same quotient to the bit in every pass (x + -h is x - h exactly,
    // and both signs of the quotient flip), any other difference sends the colour one at a time.
    for (std::size_t bit = 1; !outside && bit < members[g].size(); bit <<= 1) {
      evaluate(g, [bit](std::size_t j) { return (j & bit) != 0 ? -1.0 : 1.0; });
      for (std::size_t i = 0; i < nrows && !outside; ++i) {
        if (const std::size_t v = read[i]; v != nvar)
          outside = !((fp[i] - fm[i]) / (xp[v] - xm[v]) == out.by_row[i][v]);
        else
          outside = moved(i);
      }
    }
    for (const auto& e : entries_of[g]) read[e.first] = nvar;
    if (outside) again.insert(again.end(), members[g].begin(), members[g].end());
    for (std::size_t v : members[g]) xp[v] = xm[v] = x[v];
  }
  // A row moved with a colour it reads nothing of: those colours' variables one at a time.
  for (std::size_t v : again) {
    const double h = difference_step(x[v], rel_step);
    xp[v] = x[v] + h, xm[v] = x[v] - h;
    const std::int64_t ep = f(xp, fp), em = f(xm, fm);
    for (auto [e, side] : {std::pair{ep, "+"}, std::pair{em, "-"}})
      if (e != 0)
        out.errors.push_back("RES counted " + std::to_string(e) + " error(s) at variable " + std::to_string(v + 1) +
                             " " + side + " its step");
    for (std::size_t i = 0; i < nrows; ++i) out.by_row[i][v] = (fp[i] - fm[i]) / (xp[v] - xm[v]);
    xp[v] = xm[v] = x[v];
  }
  return out;
}

OneSided one_sided_differences(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                               std::size_t i, std::size_t v, double rel_step) {
  const double h = difference_step(x[v], rel_step);
  std::vector<double> at = x, f0(nrows), f1(nrows), f2(nrows), b1(nrows), b2(nrows);
  f(at, f0);
  auto moved = [&](double t, std::vector<double>& out) {
    at[v] = x[v] + t;
    f(at, out);
  };
  moved(h, f1), moved(2 * h, f2), moved(-h, b1), moved(-2 * h, b2);
  return {(4 * f1[i] - f2[i] - 3 * f0[i]) / (2 * h), (3 * f0[i] - 4 * b1[i] + b2[i]) / (2 * h)};
}

bool follows_a_side_of_a_kink(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                              std::size_t i, std::size_t v, double rel_step, double value, double atol, double rtol) {
  const OneSided s = one_sided_differences(f, x, nrows, i, v, rel_step);
  auto near = [&](double a, double b) { return std::fabs(a - b) <= atol + rtol * std::max(std::fabs(a), std::fabs(b)); };
  return !near(s.above, s.below) && (near(value, s.above) || near(value, s.below));
}

bool agrees_at_a_resolved_step(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                               std::size_t i, std::size_t v, double rel_step, double value, double atol, double rtol) {
  constexpr int kBelow = 24, kSteps = kBelow + 15;  // rel_step * 2^m, m = -24 .. 14
  std::array<double, kSteps> d{}, h{};
  // Steps at which the row did not move (no errors counted, a finite value): the slope is below
  // what they resolve, their quotient 0 within their rounding.
  std::array<bool, kSteps> still{};
  std::vector<double> at = x, fp(nrows), fm(nrows);
  for (int m = 0; m < kSteps; ++m) {
    h[m] = difference_step(x[v], rel_step) * std::ldexp(1.0, m - kBelow);
    at[v] = x[v] + h[m];
    const std::int64_t ep = f(at, fp);
    at[v] = x[v] - h[m];
    const std::int64_t em = f(at, fm);
    const bool counted = ep == 0 && em == 0;
    still[m] = counted && fp[i] == fm[i] && std::isfinite(fp[i]);
    // NaN where the step cannot decide: errors counted, or a row that did not move.
    d[m] = counted && fp[i] != fm[i] ? (fp[i] - fm[i]) / ((x[v] + h[m]) - (x[v] - h[m])) : std::nan("");
  }
  // Each step's error: its rounding, the largest product of a narrower step's departure from it and
  // that step (the rounding of a quotient falls as 1 / step: the narrowest steps, where it rules,
  // give its size), over the step; and its truncation, bounded by its departure from the wider
  // step (the truncation grows as step^2: three times its own). Two narrower steps at least, so
  // that the rounding is seen twice. A narrower step at which the row did not move departs by the
  // whole quotient: without it the narrowest step that moves the row, by one unit of its rounding,
  // has nothing to measure that rounding by, and may agree with the next step (two units) to the
  // last digit.
  double best = std::numeric_limits<double>::infinity(), chosen = 0.0;
  for (int m = 2; m + 1 < kSteps; ++m) {
    if (!std::isfinite(d[m]) || !std::isfinite(d[m + 1])) continue;
    double noise = 0.0;
    for (int k = 0; k < m; ++k)
      if (const double dk = still[k] ? 0.0 : d[k]; std::isfinite(dk))
        noise = std::max(noise, std::fabs(dk - d[m]) * h[k]);
    const double error = noise / h[m] + std::fabs(d[m + 1] - d[m]);
    if (error < best) best = error, chosen = d[m];
  }
  if (!std::isfinite(best)) return false;
  return std::fabs(value - chosen) <= atol + rtol * std::max(std::fabs(value), std::fabs(chosen)) + best;
}

bool slope_agrees_beyond_the_step(const host::ResidualFunction& f, const std::vector<double>& x, std::size_t nrows,
                                  std::size_t i, std::size_t v, double rel_step, double value, double atol,
                                  double rtol) {
  return follows_a_side_of_a_kink(f, x, nrows, i, v, rel_step, value, atol, rtol) ||
         agrees_at_a_resolved_step(f, x, nrows, i, v, rel_step, value, atol, rtol);
}

double central_difference(const std::function<double(double)>& f, double x, double rel_step) {
  const double h = difference_step(x, rel_step);
  return (f(x + h) - f(x - h)) / ((x + h) - (x - h));
}

std::vector<double> directional_differences(const std::function<std::vector<double>(double t)>& at, double h) {
  const std::vector<double> up = at(h), down = at(-h);
  std::vector<double> out(up.size());
  for (std::size_t i = 0; i < up.size(); ++i) out[i] = (up[i] - down[i]) / (2 * h);
  return out;
}

std::vector<double> differences_in(double& v, const std::function<std::vector<double>()>& eval, double rel_step) {
  const double saved = v;
  return directional_differences(
      [&](double t) {
        v = saved + t;
        std::vector<double> out = eval();
        v = saved;
        return out;
      },
      difference_step(saved, rel_step));
}

}  // namespace qrorb::test
