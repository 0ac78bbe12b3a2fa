#include "thermo/pass_plan.h"

#include <algorithm>
#include <cmath>

namespace qrorb::thermo {
namespace {

// The rounded split of n directions into p passes: p - 1 groups of u and a last group.
struct Rounded {
  std::int64_t u, last;
};

Rounded rounded(std::int64_t n, std::int64_t p) {
  const float ratio = static_cast<float>(n) / static_cast<float>(p);
  const auto u = static_cast<std::int64_t>(std::lround(ratio));
  return {u, n - (p - 1) * u};
}

bool fits(const Rounded& r, std::int64_t p, std::int64_t max_group) {
  auto ok = [&](std::int64_t s) { return s >= 1 && s <= max_group; };
  return (p == 1 || ok(r.u)) && ok(r.last);
}

std::int64_t rounded_largest(const Rounded& r, std::int64_t p) { return p == 1 ? r.last : std::max(r.u, r.last); }

}  // namespace

std::vector<std::int64_t> pass_groups(std::int64_t n, std::int64_t p, std::int64_t max_group) {
  if (n < 1) return {0};
  p = std::clamp<std::int64_t>(p, 1, n);
  const Rounded r = rounded(n, p);
  if (fits(r, p, max_group)) {
    std::vector<std::int64_t> g(static_cast<std::size_t>(p), r.u);
    g.back() = r.last;
    return g;
  }
  std::vector<std::int64_t> g(static_cast<std::size_t>(p), n / p);
  for (std::int64_t i = 0; i < n % p; ++i) g[static_cast<std::size_t>(i)] += 1;
  return g;
}

std::int64_t largest_group(std::int64_t n, std::int64_t p, std::int64_t max_group) {
  if (n < 1) return 0;
  p = std::clamp<std::int64_t>(p, 1, n);
  const Rounded r = rounded(n, p);
  if (fits(r, p, max_group)) return rounded_largest(r, p);
  return n / p + (n % p != 0 ? 1 : 0);
}

std::int64_t smallest_pass_count(std::int64_t n, std::int64_t max_group) {
  if (n < 1 || max_group < 1) return 1;
  // Judged on the rounded split alone: an even split may fit where it does not (n = 497 fits
  // five even groups of at most 100, but its rounded groups are 99, 99, 99, 99 and 101).
  for (std::int64_t p = 1; p <= n; ++p)
    if (rounded_largest(rounded(n, p), p) <= max_group) return p;
  return n;
}

}  // namespace qrorb::thermo
