#include "support/central_difference.h"

#include <algorithm>
#include <cmath>
#include <span>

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
