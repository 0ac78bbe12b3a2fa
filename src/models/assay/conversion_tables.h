// The constants of the TBP-to-D86 and TBP-to-D1160 correlations, in one place.
#pragma once

#include <array>
#include <cstddef>

namespace qrorb::assay::tables {

// The nine-point TBP curve: 0.05, 5, 10, 30, 50, 70, 90, 95 and 99.95 percent.
enum NinePoint : int { kAt0 = 0, kAt5, kAt10, kAt30, kAt50, kAt70, kAt90, kAt95, kAtEnd };

inline constexpr double kRankineOffset = 459.67;  // t (F) = T (R) - 459.67

// The six D86 segments: the TBP points bounding each and the highest percentage each takes.
inline constexpr std::size_t kD86Segments = 6;
inline constexpr std::array<int, kD86Segments> kD86Lower = {kAt0, kAt10, kAt30, kAt50, kAt70, kAt90};
inline constexpr std::array<int, kD86Segments> kD86Upper = {kAt10, kAt30, kAt50, kAt70, kAt90, kAtEnd};
inline constexpr std::array<double, kD86Segments> kD86Top = {10.0, 30.0, 50.0, 70.0, 90.0, 100.0};

// Method 2 ("API92"): D86 difference = (TBP difference / A)^E, signed; D86 at 50 percent
// = 459.67 + ((T50 - 459.67) / 0.8718)^0.9748488984207447. Each E is the reciprocal of the
// exponent B of the forward correlation (TBP difference = A D86 difference^B). Segment 1's E is
// 1/0.604244; published tables give B = 0.60244 for 0 to 10 percent (1/B = 1.65992), so a
// published forward evaluation of segment 1 differs from the inverse of this one.
struct PowerSegment {
  double a, e;
};
inline constexpr std::array<PowerSegment, kD86Segments> kD86Power = {{
    {7.4012, 1.654960578839012},
    {4.9004, 1.395790296465859},
    {3.0305, 1.2488136270542984},
    {2.5282, 1.219482451647521},
    {3.0419, 1.3245559426202365},
    {0.11798, 0.6021919788028424},
}};
inline constexpr double kD86PowerDivisor50 = 0.8718;
inline constexpr double kD86PowerExponent50 = 0.9748488984207447;
inline constexpr double kSignedPowerBand = 1e-6;  // the signed power's smoothing half-width

// The standard correlation: D86 difference 0 for a TBP difference <= 0, the polynomial
// c0 + c1 dT + ... + c7 dT^7 up to `limit`, the line (dT - limit) slope + offset above it.
struct PolynomialSegment {
  double limit, c0;
  std::array<double, 7> c;  // c1..c7
  double slope, offset;
};
inline constexpr std::array<PolynomialSegment, kD86Segments> kD86Standard = {{
    {120.0, 0.00338575, {0.211879, 0.0102066, -0.000101992, 5.75842e-07, -1.34876e-09, 0.0, 0.0}, 0.82, 82.0},
    {200.0,
     0.148117,
     {0.207552, 0.0193195, -0.000538067, 8.49732e-06, -6.53558e-08, 2.38229e-10, -3.32968e-13},
     0.73,
     176.4},
    {200.0,
     0.00657979,
     {0.460071, 0.00432446, -3.13862e-05, 5.52272e-07, -3.94395e-09, 8.48952e-12, 0.0},
     0.73,
     178.8},
    {180.0,
     -0.00548403,
     {0.530632, 0.00516815, -5.70787e-05, 8.22381e-07, -5.46223e-09, 1.18945e-11, 0.0},
     0.73,
     165.8},
    {180.0, 0.0610419, {0.616389, 0.00209464, 4.89291e-05, -5.65982e-07, 1.9865e-09, -2.26858e-12, 0.0}, 0.73, 168.3},
    {120.0, 0.00462298, {0.771316, 0.0018557, 0.000126738, -3.34051e-06, 2.77164e-08, -8.10709e-11, 0.0}, 0.39, 93.2},
}};

// D86 at 50 percent by the standard correlation: T50 - F(t50), t50 in F. F is the line
// 0.0178023 t - 11.1111 below 90.5 F, 0.21875 t - 150 above 960 F, and between them the
// polynomial below plus 4907.04 / t.
inline constexpr double kD86LowEnd = 90.5, kD86HighEnd = 960.0;
inline constexpr double kD86LowSlope = 0.0178023, kD86LowIntercept = -11.1111;
inline constexpr double kD86HighSlope = 0.21875, kD86HighIntercept = -150.0;
inline constexpr std::array<double, 7> kD86Offset50 = {-133.692,    1.14711,     -0.00518077, 1.3144e-5,
                                                       -1.83685e-8, 1.33026e-11, -3.84833e-15};
inline constexpr double kD86Offset50Reciprocal = 4907.04;

// Removal of the cracking correction, for converted temperatures above 479.5682 F: from
// y0 = C - exp(p(C) + 5673.34 / C), one Newton step on y + 10^(0.00473 y - 1.587) = C.
inline constexpr double kCrackingThreshold = 479.5682;
inline constexpr std::array<double, 7> kCrackingExponent = {-42.8553,     0.115261,    -0.000134788, 9.00167e-08,
                                                            -3.46005e-11, 7.12467e-15, -6.0832e-19};
inline constexpr double kCrackingReciprocal = 5673.34;
inline constexpr double kCrackingSlope = 0.00473, kCrackingIntercept = -1.587;
inline constexpr double kCrackingLn10Slope = 0.0109;  // ln 10 x 0.00473, as the correlation rounds it

// D1160: the transform T' = T / (1.4632761 - 0.0001328598 T) and its back-transform
// T = 1.4632761 / (1/D' + 0.000132859); the back-transform's constant is 0.000132859 as the
// correlation gives it, not the forward 0.0001328598.
inline constexpr double kD1160Numerator = 1.4632761;
inline constexpr double kD1160Forward = 0.0001328598;
inline constexpr double kD1160Back = 0.000132859;
// The difference polynomials, applied up to 180; above it the difference is kept.
inline constexpr double kD1160Limit = 180.0;
inline constexpr std::array<double, 8> kD1160First = {-0.0178119,   0.983067,    -0.0535744,   0.00200746,
                                                      -3.47197e-05, 3.08605e-07, -1.34095e-09, 2.24992e-12};
inline constexpr std::array<double, 6> kD1160Later = {0.00979021,  0.79282,      -0.000667614,
                                                      5.23346e-05, -4.04101e-07, 9.41506e-10};

}  // namespace qrorb::assay::tables
