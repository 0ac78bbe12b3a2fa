/*
 * Solves one equation of an instance for one variable by Newton steps, changing only that entry of
 * x and taking value and slope from the same twin call.
 */
#include "kit/row_solve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qrorb::kit {

bool solve_row_for(Instance& m, std::vector<double>& x, Int row, Int var) {
  const Sizes s = m.sizes();
  if (row < 1 || row > s.neq || var < 1 || var > s.nvar || static_cast<Int>(x.size()) < s.nvar) return false;
  const auto r = static_cast<std::size_t>(row - 1), v = static_cast<std::size_t>(var - 1);
  // One direction: the seed is the unit vector of the variable, the rows' derivatives along it.
  std::vector<double> seed(x.size(), 0.0), f(static_cast<std::size_t>(s.neq)), df(f.size());
  seed[v] = 1.0;
  for (int it = 0; it < 50; ++it) {
    if (m.twin(1, x.data(), seed.data(), 1, f.data(), df.data(), 1) != 0) return false;
    if (!std::isfinite(f[r]) || !std::isfinite(df[r]) || df[r] == 0.0) return false;
    const double step = f[r] / df[r];
    x[v] -= step;
    if (!std::isfinite(x[v])) return false;
    // The step is already applied when it is tested. The limit is relative above 1 and absolute
    // below: at 500 a step of 5e-10 settles, at 0.01 one of 1e-12.
    if (std::fabs(step) <= 1e-12 * std::max(1.0, std::fabs(x[v]))) return true;
  }
  return false;
}

}  // namespace qrorb::kit
