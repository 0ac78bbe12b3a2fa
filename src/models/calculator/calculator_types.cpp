// Type words, labels and the layout checks of the calculator.
#include <algorithm>
#include <array>
#include <string>

#include "models/calculator/calculator.h"

namespace qrorb::calculator {
namespace {

struct Word {
  std::string_view text;  // three characters, blank-padded
  Int code;
};

// In the order they are tried; SQR and LOG are decided by their fourth character.
constexpr std::array<Word, 20> kWords = {
    {{"SIG", kSign},    {"SUM", kSum},       {"DIF", kDifference}, {"MUL", kProduct}, {"RAT", kRatio},
     {"PRO", kProduct}, {"AVG", kMean},      {"AVE", kMean},       {"POW", kPower},   {"SQR", kSquare},
     {"SQU", kSquare},  {"INV", kInverse},   {"LOG", kLn},         {"LN ", kLn},      {"ALO", kAntiLog10},
     {"EXP", kExp},     {"RSQ", kReflected}, {"PCT", kPercent},    {"GEO", kGeoMean}, {"POL", kPolynomial}}};

}  // namespace

std::string_view type_label(Int code) {
  switch (code) {
    case kInterpreted: return "Interpreted";
    case kSum: return "Summation";
    case kSign: return "Chg Sign";
    case kRatio: return "Ratio";
    case kDifference: return "Difference";
    case kProduct: return "Product";
    case kMean: return "Arith Mean";
    case kPower: return "Power";
    case kSquare: return "Square";
    case kRoot: return "Square Root";
    case kInverse: return "Inverse";
    case kLog10: return "Log 10";
    case kAntiLog10: return "Inv Log10";
    case kLn: return "Nat Log";
    case kExp: return "Exponential";
    case kReflected: return "Refl Square";
    case kPercent: return "Percent";
    case kGeoMean: return "Geom Mean";
    case kPolynomial: return "Polynomial";
    default: return "";
  }
}

Int type_code(std::string_view word) {
  std::string w(word.substr(0, std::min<std::size_t>(word.size(), 4)));
  w.resize(4, ' ');
  const std::size_t used = w.find_last_not_of(' ') + 1;  // 0 for a blank word
  const std::size_t len = std::min<std::size_t>(used, 3);
  std::string head = w.substr(0, len);
  head.resize(3, ' ');  // compared as texts padded with blanks
  for (const Word& e : kWords) {
    if (head != e.text) continue;
    if (e.text == "SQR") return w[3] == 'T' ? kRoot : kSquare;
    if (e.text == "LOG") return w[3] == '1' ? kLog10 : kLn;
    return e.code;
  }
  return kInvalidType;
}

bool needs_two_operands(Int code) {
  return code == kRatio || code == kDifference || code == kProduct || code == kPower || code == kPercent ||
         code == kPolynomial;
}

namespace {
// The operands a type's row reads by number (a_1, or a_1 and a_2); 0 for the types that run over
// however many there are and for codes without a row.
Int operands_read(Int code) {
  switch (code) {
    case kPower:
    case kPolynomial: return 2;
    case kSign:
    case kRatio:
    case kDifference:
    case kSquare:
    case kRoot:
    case kInverse:
    case kLog10:
    case kAntiLog10:
    case kLn:
    case kExp:
    case kReflected:
    case kPercent: return 1;
    default: return 0;
  }
}
}  // namespace

Int variable_count(const Params& p) {
  if (p.nops < 1) return -1;
  Int n = 0;
  for (Int i = 1; i <= p.nops; ++i) {
    if (p.operands(i) < 0) return -1;
    n = add_sat(n, add_sat(p.operands(i), 1));
  }
  return n;
}

Int layout_code(const Params& p) {
  const Int nvar = variable_count(p);
  if (nvar < 0 || nvar == std::numeric_limits<Int>::max() || p.nconn < 0) return kBadIndex;
  auto inside = [&](Int pos) { return pos >= 1 && pos <= nvar; };
  auto operand = [&](Int k) { return k >= 0 && k <= nvar; };
  if (p.interpreted()) {
    const Int last = std::min(std::max<Int>(p.ninstr, 1), p.ld);
    for (Int i = 1; i <= last; ++i) {
      if (!operand(p.instr_word(i, 2))) return kBadIndex;
      if (p.instr_word(i, 1) != kNegate && !operand(p.instr_word(i, 3))) return kBadIndex;
    }
  } else {
    Int s = 1;
    for (Int i = 1; i <= p.nops; ++i) {
      const Int code = p.optype[i - 1];
      // The polynomial reads its coefficients up to a_(n-1): below two operands that leaves the slot.
      if (code == kPolynomial && p.operands(i) < 2) return kBadIndex;
      // An operand the row reads by number past X (a power without operands as the last operation).
      if (operands_read(code) > 0 && s + operands_read(code) - 1 > nvar) return kBadIndex;
      s += p.operands(i) + 1;
    }
  }
  for (Int j = 1; j <= p.nconn; ++j)
    if (!inside(p.conn_word(1, j)) || !inside(p.conn_word(2, j))) return kBadIndex;
  return kOk;
}

}  // namespace qrorb::calculator
