#include "thermo/pass_plan.h"

#include <algorithm>
#include <cmath>

namespace qrorb::thermo {
namespace {

std::vector<std::int64_t> rounded_groups(std::int64_t n, std::int64_t p) {
  const float ratio = static_cast<float>(n) / static_cast<float>(p);
  const auto u = static_cast<std::int64_t>(std::lround(ratio));
  std::vector<std::int64_t> g(static_cast<std::size_t>(p), u);
  g.back() = n - (p - 1) * u;
  return g;
}

std::vector<std::int64_t> even_groups(std::int64_t n, std::int64_t p) {
  std::vector<std::int64_t> g(static_cast<std::size_t>(p), n / p);
  for (std::int64_t i = 0; i < n % p; ++i) g[static_cast<std::size_t>(i)] += 1;
  return g;
}

bool fits(const std::vector<std::int64_t>& g, std::int64_t max_group) {
  for (std::int64_t s : g)
    if (s < 1 || s > max_group) return false;
  return true;
}

}  // namespace

std::vector<std::int64_t> pass_groups(std::int64_t n, std::int64_t p, std::int64_t max_group) {
  if (n < 1) return {0};
  p = std::clamp<std::int64_t>(p, 1, n);
  std::vector<std::int64_t> g = rounded_groups(n, p);
  if (!fits(g, max_group)) g = even_groups(n, p);
  return g;
}

std::int64_t smallest_pass_count(std::int64_t n, std::int64_t max_group) {
  if (n < 1 || max_group < 1) return 1;
  // Judged on the rounded split alone: an even split may fit where it does not (n = 497 fits
  // five even groups of at most 100, but its rounded groups are 99, 99, 99, 99 and 101).
  for (std::int64_t p = 1; p <= n; ++p) {
    const std::vector<std::int64_t> g = rounded_groups(n, p);
    if (*std::max_element(g.begin(), g.end()) <= max_group) return p;
  }
  return n;
}

}  // namespace qrorb::thermo
