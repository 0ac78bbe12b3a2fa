// The calculator's residual routine and its derivative twin: math_rows on the two I/O policies.
#include "framework/twin.h"
#include "models/calculator/calculator_twins.h"
#include "models/calculator/math_rows.h"
#include "qrorb/calculator.h"

using namespace qrorb;
using namespace qrorb::calculator;

namespace {

Params params_of(const qr_int* nops, const qr_int* nopvar, const qr_int* optype, const qr_int* nconn,
                 const qr_int* conn, const qr_int* instr, const qr_int* ninstr, const qr_int* ld) {
  return Params{*nops, nopvar, optype, *nconn, conn, instr, *ninstr, *ld};
}

// The error argument holds the interpreter's code in the interpreted mode; the typed mode leaves
// it alone unless its layout is refused.
void report_code(const Params& p, Int code, qr_int* ierr) {
  if (code != kOk || p.interpreted()) *ierr = code;
}

}  // namespace

extern "C" {

QRORB_API void KAV_MATHRES(const double* x, double* f, const qr_int* nops, const qr_int* nopvar, const qr_int* optype,
                           const qr_int* nconn, const qr_int* conn, const qr_int* instr, const qr_int* ninstr,
                           const qr_int* ld, const void*, qr_int* ierr) {
  const Params p = params_of(nops, nopvar, optype, nconn, conn, instr, ninstr, ld);
  report_code(p, math_rows(io::Plain{x, f}, p), ierr);
}

void G_KAV_MATHRES(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                   double* g_f, const qr_int* ldg_f, const qr_int* nops, const qr_int* nopvar, const qr_int* optype,
                   const qr_int* nconn, const qr_int* conn, const qr_int* instr, const qr_int* ninstr,
                   const qr_int* ld, const qr_int*, qr_int* ierr) {
  const Params p = params_of(nops, nopvar, optype, nconn, conn, instr, ninstr, ld);
  twin::run(*g_p_, [&] {
    const io::Twin io{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}};
    report_code(p, math_rows(io, p), ierr);
  });
}

}  // extern "C"
