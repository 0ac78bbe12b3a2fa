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
