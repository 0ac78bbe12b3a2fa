// A phase call followed along a temperature range, for the exchanger walk's statements of states
// that do not exist: at each temperature the call's molar enthalpy and volume, and which root the
// call gave there (a liquid's or a gas's volume), so that a test states what each kind of root
// holds and that the range met both.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace qrorb::test {

struct PhaseRoot {
  double t = 0.0, h = 0.0, v = 0.0;
  bool gas = false;  // the volume a gas's (above the range's gas volume), else a liquid's
};

// The call's (enthalpy, volume) at from, from + step, ... up to `to`; a volume above gas_volume
// (ft3/lbmol) is a gas's root.
inline std::vector<PhaseRoot> phase_roots(double from, double to, double step,
                                          const std::function<std::pair<double, double>(double)>& call,
                                          double gas_volume = 10.0) {
  std::vector<PhaseRoot> out;
  // Counted in steps, so that the last temperature is not lost to the sum's rounding.
  for (int k = 0; from + k * step <= to + 1e-9 * step; ++k) {
    const double t = from + k * step;
    const auto [h, v] = call(t);
    out.push_back({t, h, v, v > gas_volume});
  }
  return out;
}

// How many of the roots are a liquid's and how many a gas's.
struct RootCounts {
  int liquid = 0, gas = 0;
};
inline RootCounts count_roots(const std::vector<PhaseRoot>& roots) {
  RootCounts n;
  for (const PhaseRoot& r : roots) ++(r.gas ? n.gas : n.liquid);
  return n;
}

}  // namespace qrorb::test
