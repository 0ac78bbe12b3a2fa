// How the n directions of a derivative request are split into passes of at most `max_group`.
#pragma once

#include <cstdint>
#include <vector>

namespace qrorb::thermo {

// Group sizes of p passes: p - 1 groups of U = NINT(n / p) (single precision, halves away from
// zero) and a last group of the remainder. Where that rounding would leave the last group empty
// or negative, or any group above max_group, the directions are shared out evenly instead
// (sizes differing by at most one, larger groups first).
std::vector<std::int64_t> pass_groups(std::int64_t n, std::int64_t p, std::int64_t max_group);

// The largest group of pass_groups(n, p, max_group), without building the list.
std::int64_t largest_group(std::int64_t n, std::int64_t p, std::int64_t max_group);

// The smallest pass count whose rounded groups are all at most max_group.
std::int64_t smallest_pass_count(std::int64_t n, std::int64_t max_group);

}  // namespace qrorb::thermo
