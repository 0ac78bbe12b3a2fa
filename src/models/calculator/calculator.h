// What the calculator's routines share: the interpreter codes, the type codes with their words
// and labels, the passive arguments of the residual body and the variable layout.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "qrorb/export.h"

namespace qrorb::calculator {

using Int = std::int64_t;

inline constexpr Int kStackSize = 10;

// Interpreter codes; kBadIndex marks an instruction, operand or connection outside the arrays.
enum Code : Int { kOk = 0, kNotEmpty = 1, kOverflow = 2, kEmptyPop = 3, kDivideByZero = 4, kBadIndex = 5 };

// Instruction opcodes.
enum Opcode : Int { kAdd = 1, kNegate = 2, kDivide = 3, kSubtract = 4, kMultiply = 5 };

// Type codes of the typed operations (0: the interpreted operation).
enum Type : Int {
  kInterpreted = 0,
  kSum = 1,
  kSign = 2,
  kRatio = 3,
  kDifference = 4,
  kProduct = 6,
  kMean = 7,
  kPower = 8,
  kSquare = 9,
  kRoot = 10,
  kInverse = 11,
  kLog10 = 12,
  kAntiLog10 = 13,
  kLn = 14,
  kExp = 15,
  kReflected = 16,
  kPercent = 17,
  kGeoMean = 18,
  kPolynomial = 19,
  kInvalidType = -1
};

// The label of a type code in descriptions and reports; empty for a code without one.
std::string_view type_label(Int code);
// The code of a type word (its first four characters, upper-cased); kInvalidType when none.
Int type_code(std::string_view word);
// Whether a type needs at least two operands.
bool needs_two_operands(Int code);

// Sums of positions that saturate instead of overflowing (counts above the limits stay stored).
inline Int add_sat(Int a, Int b) {
  Int r = 0;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
  return r;
}

// The parameter arrays the residual body, the pattern and the report read.
struct Params {
  Int nops = 0;
  const Int* nopvar = nullptr;
  const Int* optype = nullptr;
  Int nconn = 0;
  const Int* conn = nullptr;
  const Int* instr = nullptr;
  Int ninstr = 0;
  Int ld = 0;

  bool interpreted() const { return nops >= 1 && optype[0] == kInterpreted; }
  Int operands(Int i) const { return nopvar[i - 1]; }
  Int conn_word(Int r, Int j) const { return conn[(r - 1) + 3 * (j - 1)]; }
  Int instr_word(Int i, Int c) const { return instr[(i - 1) + (c - 1) * ld]; }
};

// NVAR of the layout (sum of NOPVAR(i) + 1), saturated; -1 when a count is negative or NOPS < 1.
Int variable_count(const Params& p);

// kOk when every position the residual body reads lies inside X(1..NVAR): the operands each
// typed row reads, connections and the operands of the instructions the interpreter runs;
// kBadIndex otherwise.
Int layout_code(const Params& p);

}  // namespace qrorb::calculator
