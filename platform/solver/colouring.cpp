// Greedy column colouring of a sparsity pattern (structurally orthogonal columns share a colour).
#include <algorithm>
#include <vector>

#include "qrorb/host_jacobian.hpp"

namespace qrorb::host {

std::int64_t colour_columns(std::int64_t nvar, std::span<const std::int64_t> rows, std::span<const std::int64_t> cols,
                            std::span<std::int64_t> colours) {
  if (nvar <= 0 || colours.size() < static_cast<std::size_t>(nvar)) return 0;
  const std::size_t n = std::min(rows.size(), cols.size());
  // Equations of each variable, and variables of each equation.
  std::vector<std::vector<std::int64_t>> eqs_of(static_cast<std::size_t>(nvar));
  std::int64_t neq = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (cols[k] < 1 || cols[k] > nvar || rows[k] < 1) continue;
    eqs_of[static_cast<std::size_t>(cols[k] - 1)].push_back(rows[k]);
    neq = std::max(neq, rows[k]);
  }
  std::vector<std::vector<std::int64_t>> vars_of(static_cast<std::size_t>(neq));
  for (std::int64_t v = 1; v <= nvar; ++v)
    for (std::int64_t e : eqs_of[static_cast<std::size_t>(v - 1)])
      vars_of[static_cast<std::size_t>(e - 1)].push_back(v);

  std::fill(colours.begin(), colours.begin() + nvar, 0);
  std::vector<std::int64_t> used_by(static_cast<std::size_t>(nvar) + 2,
                                    0);  // colour -> last variable that ruled it out
  std::int64_t count = 0;
  for (std::int64_t v = 1; v <= nvar; ++v) {
    // Colours of the variables already coloured that share an equation with v.
    for (std::int64_t e : eqs_of[static_cast<std::size_t>(v - 1)])
      for (std::int64_t u : vars_of[static_cast<std::size_t>(e - 1)]) {
        const std::int64_t c = colours[static_cast<std::size_t>(u - 1)];
        if (c > 0) used_by[static_cast<std::size_t>(c)] = v;
      }
    std::int64_t c = 1;
    while (used_by[static_cast<std::size_t>(c)] == v) ++c;
    colours[static_cast<std::size_t>(v - 1)] = c;
    count = std::max(count, c);
  }
  return count;
}

}  // namespace qrorb::host
