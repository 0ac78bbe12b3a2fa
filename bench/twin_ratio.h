// A twin's cost in calls of its base routine: both timed side by side in one run, in five
// alternating rounds of the thread's CPU time (which a loaded machine disturbs less than wall
// time), the median round's ratio.
#pragma once

#include <algorithm>
#include <array>
#include <ctime>

namespace qrorb::bench {

inline double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

template <class Base, class Twin>
double twin_over_base(Base&& base, Twin&& twin, int calls = 2000) {
  std::array<double, 5> ratios{};
  for (double& r : ratios) {
    double t0 = thread_seconds();
    for (int i = 0; i < calls; ++i) base();
    const double b = thread_seconds() - t0;
    t0 = thread_seconds();
    for (int i = 0; i < calls; ++i) twin();
    r = (thread_seconds() - t0) / b;
  }
  std::nth_element(ratios.begin(), ratios.begin() + 2, ratios.end());
  return ratios[2];
}

}  // namespace qrorb::bench
