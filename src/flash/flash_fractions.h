// Clipped vapour and free-water fractions of a flash block, for reports and other residuals.
// KAV_FLASHAB clips by strict comparisons; KAV_FLASHAB1 by min and max (half-and-half derivative
// at ties) and caps the vapour fraction by MVAPF only when free water can exist (the water ratio
// |vapour pressure / pressure| at most the water mole fraction).
#pragma once

#include <cmath>

#include "flash/flash_range.h"
#include "framework/fwd.h"
#include "qrorb_common/fwd_half.h"

namespace qrorb::flash {

// Constant results of phase codes without a flash block; false for 0 and -2.
template <class T>
bool constant_fractions(Int phase_code, T& vapour, T& water) {
  switch (phase_code) {
    case 0:
    case -2: return false;
    case 1: vapour = 1.0, water = 0.0; return true;
    case -1: vapour = 0.0, water = 0.0; return true;
    default: vapour = -999.0, water = -999.0; return true;
  }
}

template <class T>
void fractions(Int phase_code, Int water_index, const T& vfrac, const T& wfrac, const T& mvapf, T& vapour, T& water) {
  if (constant_fractions(phase_code, vapour, water)) return;
  // x limited to [0, 1]; a value on a bound keeps x's derivatives.
  auto unit_clip = [](const T& x) { return x > 1.0 ? T(1.0) : (x < 0.0 ? T(0.0) : x); };
  T cap = 1.0;
  water = 0.0;
  if (water_index >= 1) {
    cap = unit_clip(mvapf);
    water = unit_clip(wfrac);
  }
  vapour = vfrac > cap ? cap : (vfrac < 0.0 ? T(0.0) : vfrac);
}

// The free-water test of KAV_FLASHAB1: values only, no derivative of the ratio is formed.
inline bool free_water_caps(double water_vp, double pres, bool fw_vle, double vfugc_w, double comp_w) {
  double c = pres == 0.0 ? 0.0 : std::fabs(water_vp / pres);
  if (fw_vle && vfugc_w != 0.0) c /= vfugc_w;
  return c <= comp_w;
}

template <class T>
void fractions_with_test(Int phase_code, Int water_index, const T& vfrac, const T& wfrac, const T& mvapf, bool caps,
                         T& vapour, T& water) {
  using ad::max_half;
  using ad::min_half;
  if (constant_fractions(phase_code, vapour, water)) return;
  T cap = 1.0;
  water = 0.0;
  if (water_index >= 1) {
    if (caps) cap = max_half(min_half(mvapf, T(1.0)), T(0.0));
    water = max_half(min_half(wfrac, T(1.0)), T(0.0));
  }
  vapour = max_half(min_half(vfrac, cap), T(0.0));
}

}  // namespace qrorb::flash
