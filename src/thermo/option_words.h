// The view the library's routines take of a model's thermodynamic option record (75 integers
// counted from 1, its words named THERMO_OPT_* in the public header) and the words of a property
// result record.
#pragma once

#include <cstdint>

#include "qrorb/option_words.h"

namespace qrorb::thermo {

inline constexpr int kOptWords = 75;
inline constexpr int kResWords = 20;

// Word n of a record (n counted from 1).
inline std::int64_t word(const std::int64_t* opt, int n) { return opt[n - 1]; }
inline std::int64_t& word(std::int64_t* opt, int n) { return opt[n - 1]; }

// Words of a property result record (counted from 1).
inline constexpr int kZ = 1, kVolume = 2, kEnthalpy = 3, kEntropy = 5, kCp = 7, kCv = 8, kRatio = 9, kVisc = 10,
                     kCond = 11, kTens = 12;

}  // namespace qrorb::thermo
