#include "kit/defined_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

namespace qrorb::kit {
namespace {

// The twin carries at most this many directions: more asked variables take several passes.
constexpr std::size_t kMaxDirections = 100;

// One twin pass over the asked variables from `first` on (at most kMaxDirections of them): the
// residuals into f, and each row's slopes in those variables into slopes[row][k].
bool slopes_of(Instance& instance, const std::vector<double>& x, const std::vector<Int>& asked, std::size_t first,
               std::vector<double>& f, std::vector<std::vector<double>>& slopes) {
  const std::size_t nvar = x.size(), neq = f.size();
  const std::size_t ld = std::min(kMaxDirections, asked.size() - first);
  const auto g = static_cast<Int>(ld);
  std::vector<double> gx(nvar * ld, 0.0), gf(neq * ld, 0.0);
  for (std::size_t k = 0; k < ld; ++k) gx[static_cast<std::size_t>(asked[first + k] - 1) * ld + k] = 1.0;
  if (instance.twin(g, x.data(), gx.data(), g, f.data(), gf.data(), g) != 0) return false;
  for (std::size_t r = 0; r < neq; ++r)
    for (std::size_t k = 0; k < ld; ++k) slopes[r][first + k] = gf[r * ld + k];
  return true;
}

}  // namespace

std::vector<std::pair<Int, double>> values_rows_define(Instance& instance, std::vector<double> x,
                                                       const std::vector<Int>& positions) {
  const Sizes sz = instance.sizes();
  const auto nvar = static_cast<std::size_t>(std::max<Int>(sz.nvar, 0));
  const auto neq = static_cast<std::size_t>(std::max<Int>(sz.neq, 0));
  std::vector<Int> asked;
  for (Int p : positions)
    if (p >= 1 && static_cast<std::size_t>(p) <= nvar && std::find(asked.begin(), asked.end(), p) == asked.end())
      asked.push_back(p);
  if (asked.empty() || x.size() != nvar) return {};
  const std::size_t na = asked.size();
  std::vector<double> f(neq);
  std::vector<std::vector<double>> slopes(neq, std::vector<double>(na, 0.0));
  std::map<Int, double> solved;
  // Rows linear in their variable are met by the first step; the others (a logarithm's floor)
  // by the next.
  for (int step = 0; step < 3; ++step) {
    for (std::size_t first = 0; first < na; first += kMaxDirections)
      if (!slopes_of(instance, x, asked, first, f, slopes)) return {};
    for (std::size_t k = 0; k < na; ++k) {
      for (std::size_t r = 0; r < neq; ++r) {
        const std::vector<double>& s = slopes[r];
        if (s[k] != 1.0 || !std::isfinite(f[r])) continue;
        bool alone = true;
        for (std::size_t j = 0; j < na && alone; ++j) alone = j == k || s[j] == 0.0;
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
