// The performance-curve record and the rule that decides, from the curve and loss records,
// whether the compressor has a speed variable, how many speed-line speeds and a diameter.
// Shared by the position routine and the size routine so that the two always agree;
// KAV_COMPR_CURVNZ (compr_blocks.h) is the rule's C routine.
#pragma once

#include <cstdint>

namespace qrorb::compr {

using Int = std::int64_t;

// COMPR_CURVE: eight integers, words counted from 1.
namespace curve_word {
inline constexpr int kForm = 1;
inline constexpr int kFlow = 2;
inline constexpr int kResult = 3;  // head curve only
inline constexpr int kCoefficients = 5;
inline constexpr int kScale = 6;
inline constexpr int kLines = 7;
inline constexpr int kTable = 8;
}  // namespace curve_word

inline constexpr Int kCurveWords = 8;

// Curve flow codes 2 and 3 are given per speed: the curve needs the speed.
inline bool speed_flow(Int flow) { return flow == 2 || flow == 3; }

// A curve record read by word number (counted from 1).
struct CurveRecord {
  const Int* w = nullptr;
  Int operator[](int word) const { return w[word - 1]; }
  Int form() const { return w[curve_word::kForm - 1]; }
  bool present() const { return form() > 0; }
};

// Head result code 2 targets the head coefficient (head = coefficient x (pi N D)^2).
inline constexpr Int kResultHeadCoefficient = 2;

// LOSSREC: word 1 the loss form, word 5 the number of loss coefficients.
inline constexpr int kLossForm = 1;
inline constexpr int kLossCoefficients = 5;

struct CurveCounts {
  Int speed = 0;        // s: speed variable present
  Int line_speeds = 0;  // m: number of speed-line speeds (shared by all curves)
  Int diameter = 0;     // d: diameter variable present
};

// The head coefficient relation ties head to speed and diameter, so head result code 2 places
// both whatever the head curve's form (and whether there is a head curve at all).
CurveCounts curve_counts(const CurveRecord& head, const CurveRecord& eff, const CurveRecord& surge,
                         const Int* lossrec);

// The head-coefficient variable and its row exist whenever the head result code is 2.
inline bool has_head_coefficient(const CurveRecord& head) {
  return head[curve_word::kResult] == kResultHeadCoefficient;
}

}  // namespace qrorb::compr
