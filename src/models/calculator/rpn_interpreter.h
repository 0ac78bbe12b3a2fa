// The reverse-Polish interpreter and its stack, written once on the scalar type: double for
// KAV_RPNINTRP and the stack routines, the forward-mode type for their twins (whose stack values
// then carry their derivatives with them).
#pragma once

#include "framework/fwd.h"
#include "models/calculator/calculator.h"

namespace qrorb::calculator {

// Pushes v; a full stack sets kOverflow and changes nothing. A depth below 0 is no stack of ours:
// kBadIndex, nothing written.
template <class T>
void push(T* stack, Int& depth, const T& v, Int& ierr) {
  if (depth < 0) {
    ierr = kBadIndex;
    return;
  }
  if (depth + 1 > kStackSize) {
    ierr = kOverflow;
    return;
  }
  ++depth;
  stack[depth - 1] = v;
}

// Pops the top value; an empty stack sets kEmptyPop and gives 0.0 (no derivatives), the depth
// unchanged. A depth above the stack is no stack of ours: kBadIndex and 0.0.
template <class T>
T pop(T* stack, Int& depth, Int& ierr) {
  if (depth < 1) {
    ierr = kEmptyPop;
    return T(0.0);
  }
  if (depth > kStackSize) {
    ierr = kBadIndex;
    return T(0.0);
  }
  return stack[--depth];
}

// Runs instructions 1, 2, ... of INSTR (leading dimension ld) while the next one is within n;
// the first always runs. x(k) gives variable k (1-based). The stack (kStackSize values) is
// cleared first. Returns the code; result is STACK(1) at the end (also with kNotEmpty) and 0
// after an error within an instruction. No instruction past row ld and no negative operand is
// read: kBadIndex.
template <class T, class X>
Int interpret(const Int* instr, Int n, Int ld, X&& x, T* stack, T& result) {
  Int ierr = kOk, depth = 0;
  for (Int s = 0; s < kStackSize; ++s) stack[s] = T(0.0);
  auto fail = [&](Int code) {
    result = T(0.0);
    return code;
  };
  for (Int i = 1;; ++i) {
    if (i > ld) return fail(kBadIndex);
    const Int op = instr[i - 1], ka = instr[i - 1 + ld], kb = instr[i - 1 + 2 * ld];
    if (ka < 0 || (op != kNegate && kb < 0)) return fail(kBadIndex);
    auto fetch = [&](Int k) { return k != 0 ? T(x(k)) : pop(stack, depth, ierr); };
    if (op == kNegate) {
      const T v = -fetch(ka);
      push(stack, depth, v, ierr);
    } else {
      T a = fetch(ka);
      const T b = fetch(kb);
      switch (op) {
        case kAdd: push(stack, depth, T(b + a), ierr); break;
        case kSubtract: push(stack, depth, T(a - b), ierr); break;
        case kMultiply: push(stack, depth, T(b * a), ierr); break;
        case kDivide:
          if (ad::value(b) == 0.0) {
            a = T(0.0);
            ierr = kDivideByZero;
            push(stack, depth, a, ierr);
          } else {
            push(stack, depth, T(a / b), ierr);
          }
          break;
        default: break;  // an unknown opcode consumes its operands and pushes nothing
      }
    }
    if (ierr != kOk) return fail(ierr);
    if (i + 1 > n) break;
  }
  if (depth != 1) ierr = kNotEmpty;
  result = stack[0];
  return ierr;
}

}  // namespace qrorb::calculator
