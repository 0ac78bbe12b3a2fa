#include "kit/defined_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

namespace qrorb::kit {

std::vector<std::pair<Int, double>> values_rows_define(Instance& instance, std::vector<double> x,
                                                       const std::vector<Int>& positions) {
  const Sizes sz = instance.sizes();
  const auto nvar = static_cast<std::size_t>(std::max<Int>(sz.nvar, 0));
  const auto neq = static_cast<std::size_t>(std::max<Int>(sz.neq, 0));
  std::vector<Int> asked;
  for (Int p : positions)
    if (p >= 1 && static_cast<std::size_t>(p) <= nvar && std::find(asked.begin(), asked.end(), p) == asked.end())
      asked.push_back(p);
  // The twin carries at most 100 directions: one per asked variable.
  if (asked.empty() || asked.size() > 100 || x.size() != nvar) return {};
  const auto g = static_cast<Int>(asked.size());
  const std::size_t ld = asked.size();
  std::vector<double> gx(nvar * ld, 0.0), f(neq), gf(neq * ld);
  for (std::size_t k = 0; k < ld; ++k) gx[static_cast<std::size_t>(asked[k] - 1) * ld + k] = 1.0;
  std::map<Int, double> solved;
  // Rows linear in their variable are met by the first step; the others (a logarithm's floor)
  // by the next.
  for (int step = 0; step < 3; ++step) {
    std::fill(gf.begin(), gf.end(), 0.0);
    if (instance.twin(g, x.data(), gx.data(), g, f.data(), gf.data(), g) != 0) return {};
    for (std::size_t k = 0; k < ld; ++k) {
      for (std::size_t r = 0; r < neq; ++r) {
        const double* slopes = &gf[r * ld];
        if (slopes[k] != 1.0 || !std::isfinite(f[r])) continue;
        bool alone = true;
        for (std::size_t j = 0; j < ld && alone; ++j) alone = j == k || slopes[j] == 0.0;
        if (!alone) continue;
        double& v = x[static_cast<std::size_t>(asked[k] - 1)];
        v -= f[r];
        solved[asked[k]] = v;
        break;
      }
    }
  }
  return {solved.begin(), solved.end()};
}

}  // namespace qrorb::kit
