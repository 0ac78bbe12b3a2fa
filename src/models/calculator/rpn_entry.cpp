// The interpreter's and the stack's entry points and their derivative twins, all on the one
// template of rpn_interpreter.h.
#include "framework/arena.h"
#include "framework/twin.h"
#include "models/calculator/calculator_twins.h"
#include "models/calculator/rpn_interpreter.h"
#include "qrorb/calculator.h"

using namespace qrorb;
using namespace qrorb::calculator;

extern "C" {

// INSTR is read as three columns of ld rows: opcode, first operand, second operand. An operand k
// above 0 takes x(k) and 0 pops the stack, the first operand being fetched first. A subtraction
// with operands 0 and 2, with 7 on top of the stack and x(2) = 3, pushes 7 - 3 = 4.
QRORB_API void KAV_RPNINTRP(const qr_int* instr, const qr_int* n, const double* x, double* result, const qr_int* ld,
                            qr_int* ierr) {
  double stack[kStackSize];
  *ierr = interpret(
      instr, *n, *ld, [&](Int k) { return x[k - 1]; }, stack, *result);
}

QRORB_API void KAV_PUSHSTK(double* stack, qr_int* depth, const double* value, qr_int* ierr) {
  push(stack, *depth, *value, *ierr);
}

QRORB_API double KAV_POPSTK(double* stack, qr_int* depth, qr_int* ierr) { return pop(stack, *depth, *ierr); }

void G_KAV_RPNINTRP(const qr_int* g_p_, const qr_int* instr, const qr_int* n, const double* x, const double* g_x,
                    const qr_int* ldg_x, double* result, double* g_result, const qr_int* ldg_result, const qr_int* ld,
                    qr_int* ierr) {
  twin::run(*g_p_, [&] {
    twin::Frame frame;
    const auto stack = frame.zeros(kStackSize);
    ad::Fwd r;
    *ierr = interpret(
        instr, *n, *ld, [&](Int k) { return twin::in(x, g_x, *ldg_x, k); }, stack.data(), r);
    // This matters for kNotEmpty, where interpret() still leaves STACK(1) in r.
    if (*ierr != kOk) r = ad::Fwd(0.0);  // the twin's result after any code is zero
    twin::out(r, result, g_result, *ldg_result);
  });
}

void G_KAV_PUSHSTK(const qr_int* g_p_, double* stack, double* g_stack, const qr_int* ldg_stack, qr_int* depth,
                   const double* value, const double* g_value, const qr_int* ldg_value, qr_int* ierr) {
  twin::run(*g_p_, [&] {
    twin::Frame frame;
    const auto s = frame.zeros(kStackSize);
    const Int before = *depth;
    push(s.data(), *depth, twin::in(value, g_value, *ldg_value), *ierr);
    // push() writes one slot and reads none, so the scratch stack can start at zero and only the
    // new top goes back to the caller. A refused push leaves the depth as it was, and then nothing
    // is copied.
    if (*depth != before) twin::out(s[static_cast<std::size_t>(*depth - 1)], stack, g_stack, *ldg_stack, *depth);
  });
}

double G_KAV_POPSTK(const qr_int* g_p_, double* stack, double* g_stack, const qr_int* ldg_stack, qr_int* depth,
                    qr_int* ierr, double* g_value) {
  return twin::run(*g_p_, [&] {
    twin::Frame frame;
    // The pop reads the caller's values and derivatives through this copy; of the caller's stack
    // only the depth changes.
    const auto s = frame.in(stack, g_stack, *ldg_stack, kStackSize);
    const ad::Fwd v = pop(s.data(), *depth, *ierr);
    twin::out_derivatives(v, g_value, 1);
    return v.v;
  });
}

}  // extern "C"
