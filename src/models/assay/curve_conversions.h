// TBP temperatures converted to ASTM D86 and ASTM D1160 temperatures (entry points KAV_D86 and
// KAV_D1160), segment by segment: each segment's TBP difference becomes a difference of the
// target curve, the target curve is anchored at 50 percent, and each requested point keeps its
// proportion within its segment. Temperatures in R; the nine-point curve as in tables::NinePoint.
//
// Written once on the scalar type: `double` for the entry points, the forward-mode type for their
// derivative twins. Branches (segments, limits, the cracking threshold) are taken on values.
#pragma once

#include <cmath>
#include <cstdint>

#include "framework/fwd.h"
#include "framework/guarded.h"
#include "models/assay/conversion_tables.h"

namespace qrorb::assay {

// Scratch values each conversion needs (the caller's: an arena's for the forward-mode type).
inline constexpr std::int64_t kD86Scratch = 3 * static_cast<std::int64_t>(tables::kD86Segments);
inline constexpr std::int64_t kD1160Scratch = 13;

namespace conversion_detail {

// c[0] + c[1] x + ... + c[k-1] x^(k-1), the terms added in order.
template <class T, std::size_t K>
T power_sum(const std::array<double, K>& c, const T& x) {
  T sum(c[0]);
  T power(x);
  for (std::size_t k = 1; k < K; ++k) {
    if (k > 1) power = power * x;
    sum = sum + c[k] * power;
  }
  return sum;
}

// The signed power |b|^p sign(b), smoothed near 0 as KAV_EPOWDX does.
template <class T>
T signed_power(const T& b, double p) {
  return guarded::epow(b, p, tables::kSignedPowerBand, nullptr, nullptr, false);
}

template <class T>
T standard_offset_50(const T& t) {
  using namespace tables;
  const double tv = ad::value(t);
  if (tv < kD86LowEnd) return kD86LowSlope * t + kD86LowIntercept;
  if (tv > kD86HighEnd) return kD86HighSlope * t + kD86HighIntercept;
  return power_sum(kD86Offset50, t) + kD86Offset50Reciprocal / t;
}

template <class T>
T standard_difference(const tables::PolynomialSegment& s, const T& dt) {
  const double v = ad::value(dt);
  if (v <= 0.0) return T(0.0);
  if (v > s.limit) return (dt - s.limit) * s.slope + s.offset;
  std::array<double, 8> c{s.c0};
  for (std::size_t k = 0; k < s.c.size(); ++k) c[k + 1] = s.c[k];
  return power_sum(c, dt);
}

// The segment (0-based) of a requested percentage at most 100; a point on a boundary belongs to
// the lower segment.
inline std::size_t d86_segment(double p) {
  std::size_t s = 0;
  while (s + 1 < tables::kD86Segments && p > tables::kD86Top[s]) ++s;
  return s;
}

template <class T>
T without_cracking(const T& t) {
  using namespace tables;
  const T c = t - kRankineOffset;
  if (!(ad::value(c) > kCrackingThreshold)) return t;
  const T y0 = c - exp(power_sum(kCrackingExponent, c) + kCrackingReciprocal / c);
  const T dc = y0 + pow(10.0, kCrackingSlope * y0 + kCrackingIntercept);
  return kRankineOffset + y0 - (dc - c) / (1.0 + kCrackingLn10Slope * (dc - y0));
}

template <class T>
T d1160_forward(const T& t) {
  return t / (tables::kD1160Numerator - tables::kD1160Forward * t);
}
template <class T>
T d1160_back(const T& d) {
  return tables::kD1160Numerator / (1.0 / d + tables::kD1160Back);
}
template <class T, std::size_t K>
T d1160_difference(const std::array<double, K>& c, const T& x) {
  if (ad::value(x) > tables::kD1160Limit) return x;
  return power_sum(c, x);
}

}  // namespace conversion_detail

// KAV_D86: temps (TBP on entry) become D86 temperatures at pct; method 2 the power correlation,
// any other the standard one; cracking > 0 removes the cracking correction at the end.
// Points above 100 percent keep their TBP temperatures. scratch: kD86Scratch values.
template <class T>
void d86(const T* t9, const double* pct, std::int64_t n, T* temps, std::int64_t cracking, std::int64_t method,
         T* scratch) {
  using namespace conversion_detail;
  using namespace tables;
  const bool power_form = method == 2;
  T* dt = scratch;                         // TBP difference of each segment
  T* dd = scratch + kD86Segments;          // D86 difference
  T* anchor = scratch + 2 * kD86Segments;  // D86 at each segment's lower end

  const T t50 = t9[kAt50] - kRankineOffset;
  const T d50 = power_form ? T(kRankineOffset + signed_power(t50 / kD86PowerDivisor50, kD86PowerExponent50))
                           : T(t9[kAt50] - standard_offset_50(t50));
  for (std::size_t s = 0; s < kD86Segments; ++s) {
    dt[s] = t9[kD86Upper[s]] - t9[kD86Lower[s]];
    dd[s] = power_form ? signed_power(dt[s] / kD86Power[s].a, kD86Power[s].e)
                       : standard_difference(kD86Standard[s], dt[s]);
  }
  anchor[3] = d50;
  anchor[2] = d50 - dd[2];
  anchor[1] = anchor[2] - dd[1];
  anchor[0] = anchor[1] - dd[0];
  anchor[4] = d50 + dd[3];
  anchor[5] = anchor[4] + dd[4];

  for (std::int64_t i = 0; i < n; ++i) {
    if (pct[i] > 100.0) continue;
    const std::size_t s = d86_segment(pct[i]);
    if (ad::value(dt[s]) > 0.0)
      temps[i] = anchor[s] + dd[s] * (temps[i] - t9[kD86Lower[s]]) / dt[s];
    else
      temps[i] = anchor[s];
  }
  if (cracking > 0)
    for (std::int64_t i = 0; i < n; ++i) temps[i] = without_cracking(temps[i]);
}

// KAV_D1160: temps (TBP on entry) become D1160 temperatures at pct below 50 percent; points at 50
// percent or more are left unchanged. scratch: kD1160Scratch values.
template <class T>
void d1160(const T* t9, const double* pct, std::int64_t n, T* temps, T* scratch) {
  using namespace conversion_detail;
  using namespace tables;
  // Transformed TBP points at 0.05, 10, 30 and 50 percent; segment differences, D1160
  // differences and the transformed D1160 anchors at 0, 10 and 30 percent.
  T* tp = scratch;
  T* delta = scratch + 4;
  T* diff = scratch + 7;
  T* anchor = scratch + 10;
  const int points[4] = {kAt0, kAt10, kAt30, kAt50};
  for (int j = 0; j < 4; ++j) tp[j] = d1160_forward(t9[points[j]]);
  for (int s = 0; s < 3; ++s) delta[s] = tp[s + 1] - tp[s];
  diff[0] = d1160_difference(kD1160First, delta[0]);
  diff[1] = d1160_difference(kD1160Later, delta[1]);
  diff[2] = d1160_difference(kD1160Later, delta[2]);
  anchor[2] = tp[3] - diff[2];
  anchor[1] = anchor[2] - diff[1];
  anchor[0] = anchor[1] - diff[0];

  for (std::int64_t i = 0; i < n; ++i) {
    const double p = pct[i];
    if (p >= 50.0) continue;
    const int s = p <= 10.0 ? 0 : (p <= 30.0 ? 1 : 2);
    const T t = d1160_forward(temps[i]);
    const T d = ad::value(delta[s]) > 0.0 ? T(anchor[s] + diff[s] * (t - tp[s]) / delta[s]) : T(anchor[s]);
    temps[i] = d1160_back(d);
  }
}

}  // namespace qrorb::assay
