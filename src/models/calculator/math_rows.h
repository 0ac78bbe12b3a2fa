// The calculator's residual rows, written once on the I/O policy: io::Plain gives KAV_MATHRES,
// io::Twin its derivative twin (the interpreter's stack then holds forward-mode values).
#pragma once

#include "framework/guarded.h"
#include "framework/io_policy.h"
#include "models/calculator/calculator.h"
#include "models/calculator/power_term.h"
#include "models/calculator/rpn_interpreter.h"

namespace qrorb::calculator {

// r^n by repeated squaring (n >= 0; 1 for n = 0).
template <class T>
T int_power(const T& r, Int n) {
  T result(1.0), base = r;
  while (n > 0) {
    if ((n & 1) != 0) result = result * base;
    n >>= 1;
    if (n > 0) base = base * base;
  }
  return result;
}

// Row `row` of operation type `code` whose n operands start at position s, its result at s + n.
// A code without a row writes nothing.
template <class Io>
void typed_row(const Io& io, Int code, Int s, Int n, Int row) {
  using T = typename Io::T;
  auto a = [&](Int k) { return io.at(s + k - 1); };
  auto sum = [&](Int from) {
    T t(0.0);
    for (Int k = from; k <= n; ++k) t = t + a(k);
    return t;
  };
  auto product = [&] {
    T t(1.0);
    for (Int k = 1; k <= n; ++k) t = t * a(k);
    return t;
  };
  const T r = io.at(s + n);
  switch (code) {
    case kSum: io.put(row, r - sum(1)); break;
    case kSign: io.put(row, r + a(1)); break;
    case kRatio: io.put(row, r * sum(2) - a(1)); break;
    case kDifference: io.put(row, r - a(1) + sum(2)); break;
    case kProduct: io.put(row, r - product()); break;
    case kMean: io.put(row, static_cast<double>(n) * r - sum(1)); break;
    case kPower: io.put(row, r - power(a(1), a(2))); break;
    case kSquare: io.put(row, r - a(1) * a(1)); break;
    case kRoot: io.put(row, r * r - a(1)); break;
    case kInverse: io.put(row, a(1) * r - 1.0); break;
    case kLog10: io.put(row, r - log10(a(1))); break;
    case kAntiLog10: io.put(row, r - pow(10.0, a(1))); break;
    case kLn: io.put(row, r - log(a(1))); break;
    case kExp: io.put(row, r - guarded::dexp(a(1))); break;
    case kReflected: {
      const T a1 = a(1);
      const double sign = ad::value(a1) < 0.0 ? -1.0 : 1.0;  // -0.0 counts as non-negative
      io.put(row, r - a1 * a1 * sign);
      break;
    }
    case kPercent: io.put(row, r * sum(2) - 100.0 * a(1)); break;
    case kGeoMean: io.put(row, int_power(r, n) - product()); break;
    case kPolynomial: {
      // Horner's rule from the highest coefficient a_(n-1); x = a_n.
      const T x = a(n);
      T y = a(n - 1);
      for (Int k = n - 2; k >= 1; --k) y = y * x + a(k);
      io.put(row, r - y);
      break;
    }
    default: break;
  }
}

// The instance's rows: the interpreted row or one row per typed operation, then one row per
// connection. Returns the interpreter's code (kBadIndex for a layout outside X); after a non-zero
// code no row is written.
template <class Io>
Int math_rows(const Io& io, const Params& p) {
  using T = typename Io::T;
  const Int bad = layout_code(p);
  if (bad != kOk) return bad;
  Int row = 0;
  io::Rows<Io> out{io, row};
  if (p.interpreted()) {
    io::Zeros<typename Io::Policy, kStackSize> stack;
    T result(0.0);
    const Int code = interpret(
        p.instr, p.ninstr, p.ld, [&](Int k) { return io.at(k); }, stack.span().data(), result);
    if (code != kOk) return code;
    out.next(io.at(p.operands(1) + 1) - result);
  } else {
    Int s = 1;
    for (Int i = 1; i <= p.nops; ++i) {
      typed_row(io, p.optype[i - 1], s, p.operands(i), i);
      s += p.operands(i) + 1;
    }
    row = p.nops;
  }
  for (Int j = 1; j <= p.nconn; ++j) out.next(io.at(p.conn_word(1, j)) - io.at(p.conn_word(2, j)));
  return kOk;
}

}  // namespace qrorb::calculator
