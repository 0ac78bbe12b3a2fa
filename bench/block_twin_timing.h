// The timing the twin benchmarks share: one pass of a block's twin over every variable against
// central differences of its driver over every variable (or over the first few variables only).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace qrorb::bench {

inline double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Adds to twin_s the time of the twin with one direction for each of the first `count`
// variables, in passes of at most 100 directions, and to diff_s the time of the two driver calls
// per variable of their central differences, each variable moved by step(v) either way. The run
// offers x, twin(g_p, ld, gx, eqs) (gx: the seeds, one row per direction and one column per
// variable) and residuals(eqs).
template <class Run, class Step>
void time_twin_and_differences(Run& run, std::int64_t eqs, std::int64_t count, Step&& step, double& twin_s,
                               double& diff_s) {
  const std::int64_t nx = static_cast<std::int64_t>(run.x.size());
  auto t0 = std::chrono::steady_clock::now();
  for (std::int64_t first = 1; first <= count; first += 100) {
    const std::int64_t g_p = std::min<std::int64_t>(100, count - first + 1);
    std::vector<double> gx(static_cast<std::size_t>(g_p * nx), 0.0);
    for (std::int64_t j = 0; j < g_p; ++j) gx[static_cast<std::size_t>((first + j - 1) * g_p + j)] = 1.0;
    run.twin(g_p, g_p, gx, eqs);
  }
  twin_s += seconds_since(t0);
  t0 = std::chrono::steady_clock::now();
  for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j) {
    double& v = run.x[j];
    const double v0 = v, h = step(v0);
    v = v0 + h;
    run.residuals(eqs);
    v = v0 - h;
    run.residuals(eqs);
    v = v0;
  }
  diff_s += seconds_since(t0);
}

// Over every variable.
template <class Run, class Step>
void time_twin_and_differences(Run& run, std::int64_t eqs, Step&& step, double& twin_s, double& diff_s) {
  time_twin_and_differences(run, eqs, static_cast<std::int64_t>(run.x.size()), step, twin_s, diff_s);
}

}  // namespace qrorb::bench
