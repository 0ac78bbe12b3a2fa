// Words of a model's thermodynamic option record (75 integers counted from 1) and the view the
// library's routines take of it.
#pragma once

#include <cstdint>

namespace qrorb::thermo {

inline constexpr int kOptWords = 75;
inline constexpr int kResWords = 20;

// Word numbers (counted from 1).
inline constexpr int kSource = 1;         // property source: 0 or 2 derivative twins, else differences
inline constexpr int kLevel = 2;          // property level 1 to 5
inline constexpr int kTempUnit = 3;       // words 3 to 10: result units
inline constexpr int kPresUnit = 4;
inline constexpr int kEnthUnit = 5;
inline constexpr int kEntrUnit = 6;
inline constexpr int kVolUnit = 7;
inline constexpr int kViscUnit = 8;
inline constexpr int kCondUnit = 9;
inline constexpr int kTensUnit = 10;
inline constexpr int kCompFirst = 11;     // composition-dependent range
inline constexpr int kCompLast = 12;
inline constexpr int kDistFirst = 13;     // distributing range
inline constexpr int kDistLast = 14;
inline constexpr int kWaterProp = 26;     // 0 or -1: water alone uses the free-water option set
inline constexpr int kWaterKMethod = 27;
inline constexpr int kFugacity = 29;
inline constexpr int kHeatCap = 31;
inline constexpr int kViscosity = 56;
inline constexpr int kConductivity = 57;
inline constexpr int kTension = 58;
inline constexpr int kOptionSet = 61;
inline constexpr int kWaterComp = 62;
inline constexpr int kSolubility3 = 63;
inline constexpr int kSolubilityPlus10 = 64;

// Word n of a record (n counted from 1).
inline std::int64_t word(const std::int64_t* opt, int n) { return opt[n - 1]; }
inline std::int64_t& word(std::int64_t* opt, int n) { return opt[n - 1]; }

// Words of a property result record (counted from 1).
inline constexpr int kZ = 1, kVolume = 2, kEnthalpy = 3, kEntropy = 5, kCp = 7, kCv = 8, kRatio = 9,
                     kVisc = 10, kCond = 11, kTens = 12;

}  // namespace qrorb::thermo
