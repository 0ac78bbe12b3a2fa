// The checks both harnesses make of a derivative twin: values and derivatives along every
// variable, and the stop above 100 directions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "qrorb/host_differences.hpp"

namespace qrorb::test {

// The twin at one point with g_p directions seeded by g_x (leading dimension ld): its values into
// f, derivatives into g_f (leading dimension ld); returns the errors it counted.
using TwinAt =
    std::function<std::int64_t(std::int64_t g_p, const double* g_x, std::int64_t ld, double* f, double* g_f)>;

// Along every variable in passes of at most 100 identity directions, three rows more than g_p_ in
// each derivative column: the values bit-identical with f0, the errors counted as RES counted
// them, the derivatives against the central differences fd within atol + rtol * size, and
// nothing written beyond g_p_. With a quotient step (the relative step of one-sided quotients the
// twin takes itself, support/quotient_rounding.h) and the point x, each derivative's tolerance
// adds its row's rounding over that step.
// With the residual function, a derivative at a kink of its row may follow either side of it, and
// one of a row its rounding keeps the step from resolving may agree at a wider step
// (support/central_difference.h, slope_agrees_beyond_the_step).
void expect_twin_matches_differences(const TwinAt& twin, std::size_t nvar, const std::vector<double>& f0,
                                     std::int64_t errors, const host::Differences& fd, double atol, double rtol,
                                     double quotient_step = 0.0, const std::vector<double>& x = {},
                                     const host::ResidualFunction& residuals = nullptr, double rel_step = 1e-6);

// With 101 directions the guard stops the call (one stop) and nothing is written.
void expect_twin_stops_above_100_directions(const TwinAt& twin, std::size_t nvar, std::size_t neq);

}  // namespace qrorb::test
