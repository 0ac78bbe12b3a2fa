#include "support/central_difference.h"

#include <algorithm>
#include <cmath>

namespace qrorb::test {

double difference_step(double x, double rel_step) { return rel_step * std::max(1.0, std::fabs(x)); }

std::vector<std::vector<std::int64_t>> Differences::moved(double tol) const {
  std::vector<std::vector<std::int64_t>> rows(by_row.size());
  for (std::size_t i = 0; i < by_row.size(); ++i)
    for (std::size_t v = 0; v < by_row[i].size(); ++v)
      if (std::fabs(by_row[i][v]) > tol) rows[i].push_back(static_cast<std::int64_t>(v + 1));
  return rows;
}

Differences central_differences(const ResidualFn& f, const std::vector<double>& x, std::size_t nrows,
                                double rel_step) {
  Differences out;
  out.by_row.assign(nrows, std::vector<double>(x.size(), 0.0));
  std::vector<double> fp(nrows), fm(nrows);
  for (std::size_t v = 0; v < x.size(); ++v) {
    const double h = difference_step(x[v], rel_step);
    std::vector<double> xp = x, xm = x;
    xp[v] += h;
    xm[v] -= h;
    std::int64_t ep = 0, em = 0;
    f(xp, fp, ep);
    f(xm, fm, em);
    for (auto [e, side] : {std::pair{ep, "+"}, std::pair{em, "-"}})
      if (e != 0)
        out.errors.push_back("RES counted " + std::to_string(e) + " error(s) at variable " + std::to_string(v + 1) +
                             " " + side + " its step");
    for (std::size_t i = 0; i < nrows; ++i) out.by_row[i][v] = (fp[i] - fm[i]) / (xp[v] - xm[v]);
  }
  return out;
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
