/*
 * Finds a model's Jacobian pattern from exact derivatives: each pass seeds up to 64 variables as
 * directions, runs the twin once and records the rows that respond.
 */
#include "kit/twin_structure.h"

#include <algorithm>
#include <cstddef>

namespace qrorb::kit {

void add_twin_structure(Instance& m, const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) {
  const Sizes s = m.sizes();
  if (s.nvar <= 0 || s.neq <= 0 || static_cast<Int>(x.size()) != s.nvar) return;
  // Directions per pass: the seeds and derivatives of one pass stay small for a model of thousands
  // of variables.
  constexpr Int kWidth = 64;
  const auto nvar = static_cast<std::size_t>(s.nvar), neq = static_cast<std::size_t>(s.neq);
  std::vector<double> f(neq), gx, gf;
  for (Int first = 1; first <= s.nvar; first += kWidth) {
    // The last pass takes what is left: 130 variables make passes of 64, 64 and 2.
    const Int g_p = std::min(kWidth, s.nvar - first + 1);
    const auto w = static_cast<std::size_t>(g_p);
    gx.assign(w * nvar, 0.0);
    gf.assign(w * neq, 0.0);
    // The direction index runs fastest in gx and gf, so direction d of this pass moves variable
    // first + d alone.
    for (std::size_t d = 0; d < w; ++d) gx[(static_cast<std::size_t>(first - 1) + d) * w + d] = 1.0;
    m.twin(g_p, x.data(), gx.data(), g_p, f.data(), gf.data(), g_p);
    for (std::size_t r = 0; r < neq; ++r)
      for (std::size_t d = 0; d < w; ++d)
        if (gf[r * w + d] != 0.0) entries.emplace_back(static_cast<Int>(r + 1), first + static_cast<Int>(d));
  }
}

}  // namespace qrorb::kit
