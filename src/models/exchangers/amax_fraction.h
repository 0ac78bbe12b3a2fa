// Covered fraction of one kettle bundle at relative level h: the share of its cross-section (or of
// its length, for a vertical bundle) below the liquid. Written once on the scalar type, so that
// KAV_FCTCVRD and its twin compute the same value on the same branch.
#pragma once

#include <cmath>
#include <cstdint>

#include "framework/fwd.h"
#include "framework/guarded.h"

namespace qrorb::exchangers::amax {

inline constexpr std::int64_t kRigorous = 1;
inline constexpr std::int64_t kVertical = 2;

// The fitted section: a circle of radius kRadius about 0.5 with quadratic end pieces below
// kJoin and above 1 - kJoin, scaled to a total of kTotal; the constants make value and slope
// meet at both joins.
inline constexpr double kInvPi = 0.3183098861837697;
inline constexpr double kEndCurvature = 11.465238229606637;
inline constexpr double kTotal = 0.7795777206724162;
inline constexpr double kHalf = 0.38973423399743606;
inline constexpr double kRadius = 0.4981089432355989;
inline constexpr double kRadiusSquared = 0.2481125193312851;
inline constexpr double kOffset = 5.462633877202084e-05;
inline constexpr double kJoin = 0.0037749613374298435;
inline constexpr double kUpperJoin = 0.9962250386625702;

template <class T>
T covered_fraction(const T& h, std::int64_t method, std::int64_t orientation) {
  using std::acos;
  using std::sin;
  const double hv = ad::value(h);
  // Outside the bundle the fraction is a constant (and so has no slope).
  if (hv < 0.0) return T(0.0);
  if (hv > 1.0) return T(1.0);
  if (orientation == kVertical) return h;
  // The distance from the middle is taken on the branch's own side (the same value as its
  // magnitude), so that its slope is that branch's at the middle too.
  if (method == kRigorous) {
    // Segment of a circle of unit diameter cut at height h.
    const T c = hv <= 0.5 ? 1.0 - 2.0 * h : 2.0 * h - 1.0;
    const T q = guarded::dsqrt(T(1.0 - c * c));
    const T g = (acos(c) - c * q) * kInvPi;
    return hv <= 0.5 ? g : 1.0 - g;
  }
  if (hv <= kJoin) return kEndCurvature * h * h / kTotal;
  if (hv >= kUpperJoin) return (kTotal - kEndCurvature * (1.0 - h) * (1.0 - h)) / kTotal;
  const T c = hv < 0.5 ? 0.5 - h : h - 0.5;
  const T t = acos(c / kRadius);
  const T y = kRadius * sin(t) * c + kHalf - kRadiusSquared * t;
  const T area = hv < 0.5 ? kHalf - y : kHalf + y;
  return (area + kOffset) / kTotal;
}

}  // namespace qrorb::exchangers::amax
