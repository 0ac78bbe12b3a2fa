// The flash-point slot's residuals (KAV_FLSHPTRES) and their derivative twin (G_KAV_FLSHPTRES).
#include <algorithm>

#include "framework/twin.h"
#include "models/common/section_work.h"
#include "models/common/twin_arrays.h"
#include "models/flash_point/flash_point_rows.h"
#include "qrorb/flash_point.h"
#include "qrorb/units.h"

namespace qrorb::flashpoint {
namespace {

// 1 "ATM" in the internal unit of its class; a failed look-up or conversion counts in ierr and
// the routine goes on with what it has.
double one_atmosphere(Int& ierr) {
  char name[16];
  Int unit = 0, from = 0;
  const double one = 1.0;
  // Zero stands until the conversion stores a value, so the result is defined even when a call
  // fails.
  double p1 = 0.0;
  KAV_EUCDEF("ATM", name, &unit, &ierr, 3, sizeof name);
  KAV_EUC("ATM", name, &from, &unit, &one, &p1, &ierr, 3, sizeof name);
  return p1;
}

// Writes the slot's 4n + 2 residuals in the row order of KAV_FLSHPTAS; a row moved here must move
// there too. The composition comes twice, as xin for the property call and as x for the rows' own
// arithmetic, and both must describe the same values.
template <class Io>
void rows(const Io& io, const io::Work<Io>& w, const Call& c, slots::PropIn xin, const typename Io::T* x) {
  using T = typename Io::T;
  const double p1 = one_atmosphere(*c.ierr);
  // A negative count is taken as 0, as in the sizes and the pattern, so all three agree on the
  // layout.
  const Int b = c.pos, n = std::max<Int>(c.n, 0);

  // The level, fugacity and last-component words are those the stand-alone iteration sets.
  slots::OptionCopy opt(c.thermo_opt);
  opt.set(THERMO_OPT_LEVEL, 4).set(THERMO_OPT_FUGACITY, 1).set(THERMO_OPT_DIST_LAST, n);
  Int failed = 0;
  // One call with phase 0 serves both phases: the liquid has the composition xin, the vapour the
  // slot's Y from b + 3, both at the slot's T and P. The VPHI and LPHI rows below read its results
  // from w.
  slots::property_call(io, opt.data(), 0, n, c.cids, xin, slots::in_x(b + 3), slots::in_x(b + 1), slots::in_x(b + 2),
                       w, failed);
  // Leaves before the first row is written, so F then holds no new residuals of this slot and the
  // caller has to look at IERR.
  if (failed != 0) {
    slots::thermo_failure(c.lun, c.model, *c.ierr);
    return;
  }

  // The index i counts from 1, so y(1) is at b + 3, the position given to the property call above.
  auto y = [&](Int i) { return io.at(b + 2 + i); };
  auto vphi = [&](Int i) { return io.at(b + n + 2 + i); };
  auto lphi = [&](Int i) { return io.at(b + 2 * n + 2 + i); };
  auto q = [&](Int i) { return io.at(b + 3 * n + 2 + i); };
  io::Rows<Io> out{io, *c.row};
  T sum(0.0);
  for (Int i = 1; i <= n; ++i) sum += x[i - 1] * q(i);
  // Since the Y rows set y = x * q, this also makes the vapour fractions sum to 1; no separate row
  // does. For x = 0.25, 0.75 and q = 2, 2/3 the terms are 0.5 and 0.5, and the residual is 0.
  out.next(1.0 - sum);
  out.next(io.at(b + 2) - p1);
  for (Int i = 1; i <= n; ++i) out.next(y(i) - x[i - 1] * q(i));
  // The coefficients are variables of their own, tied here to the property results. The Q rows can
  // then use them by position, and the dependence on T, P and composition stays within these 2n
  // rows.
  for (Int i = 1; i <= n; ++i) out.next(vphi(i) - io::word(w.phi[io::kVapour], i));
  for (Int i = 1; i <= n; ++i) out.next(lphi(i) - io::word(w.phi[io::kLiquid], i));
  const T d = io.at(b);
  for (Int i = 1; i <= n; ++i) {
    const Int f = c.flag[i - 1];
    // Flag 0 forces Q to 0, which removes the component from the sum and its Y. Flag 1 is Q = coef
    // * LPHI / (D * VPHI), multiplied out so that no row divides: D = 2, coef = 1, LPHI = 1.2 and
    // VPHI = 0.8 give Q = 0.75. Any other flag, negative ones included, gives Q = constant / D.
    if (f == 0)
      out.next(q(i));
    else if (f == 1)
      out.next(d * q(i) * vphi(i) - c.coef[i - 1] * lphi(i));
    else
      out.next(d * q(i) - method_constant(c.method));
  }
}

}  // namespace

// The two overloads instantiate the template for plain values and for values with derivatives; x
// must have the scalar type that goes with io.
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c, slots::PropIn xin, const double* x) {
  rows(io, w, c, xin, x);
}
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c, slots::PropIn xin, const ad::Fwd* x) {
  rows(io, w, c, xin, x);
}

}  // namespace qrorb::flashpoint

using namespace qrorb;

// The passive arguments both entry points name alike.
#define QRORB_FLSHPT_CALL                                                                                       \
  flashpoint::Call {                                                                                            \
    {MODEL, static_cast<std::size_t>(MODEL_len)}, *POS, ROW, *NCOMP, CIDS, FPCOEF, *FPMETH, FPFLAG, THERMO_OPT, \
        *LUN, IERR                                                                                              \
  }

extern "C" {

// POS is only read here, while KAV_FLSHPTAS moves it past the slot. XCOMP is an array apart from
// the positions in X, though a caller may pass the same one for both, as the slot's own instance
// does.
QRORB_API void KAV_FLSHPTRES(const char* MODEL, const double* X, double* F, const qr_int* POS, qr_int* ROW,
                             const qr_int* NCOMP, const qr_int* CIDS, const double* FPCOEF, const double* XCOMP,
                             const qr_int* FPMETH, const qr_int* FPFLAG, const qr_int* THERMO_OPT, const void*,
                             const void*, double* RES1, double* RES2, double* PHI1, double* PHI2, double* KVEC,
                             double* DX, const void*, const qr_int* LUN, qr_int* IERR, qr_len MODEL_len) {
  // The macro picks up the arguments by parameter name, so both entry points must keep the names
  // it uses.
  const flashpoint::Call c = QRORB_FLSHPT_CALL;
  flashpoint::residuals(io::Plain{X, F}, hydraulics::plain_work(RES1, RES2, PHI1, PHI2, KVEC, DX), c,
                        slots::held(XCOMP), XCOMP);
}

QRORB_API void G_KAV_FLSHPTRES(const qr_int* g_p_, const char* MODEL, const double* X, const double* g_X,
                               const qr_int* ldg_X, double* F, double* g_F, const qr_int* ldg_F, const qr_int* POS,
                               qr_int* ROW, const qr_int* NCOMP, const qr_int* CIDS, const double* FPCOEF,
                               const double* XCOMP, const double* g_XCOMP, const qr_int* ldg_XCOMP,
                               const qr_int* FPMETH, const qr_int* FPFLAG, const qr_int* THERMO_OPT, const void*,
                               const void*, double* RES1, double* g_RES1, const qr_int* ldg_RES1, double* RES2,
                               double* g_RES2, const qr_int* ldg_RES2, double* PHI1, double* g_PHI1,
                               const qr_int* ldg_PHI1, double* PHI2, double* g_PHI2, const qr_int* ldg_PHI2,
                               double* KVEC, double* g_KVEC, const qr_int* ldg_KVEC, double* DX, const void*,
                               const qr_int* LUN, qr_int* IERR, qr_len MODEL_len) {
  const flashpoint::Call c = QRORB_FLSHPT_CALL;
  twin::run(*g_p_, [&] {
    twin::Frame frame;
    // The rows need the composition as values carrying derivatives. Without g_XCOMP the sum and Y
    // rows would lose their entries in the composition's columns.
    const assay::ActiveArray xcomp(XCOMP, g_XCOMP, *ldg_XCOMP, *NCOMP);
    const auto x = xcomp.in(frame);
    flashpoint::residuals(io::Twin{{X, g_X, *ldg_X}, {F, g_F, *ldg_F}},
                          hydraulics::twin_work(RES1, g_RES1, *ldg_RES1, RES2, g_RES2, *ldg_RES2, PHI1, g_PHI1,
                                                *ldg_PHI1, PHI2, g_PHI2, *ldg_PHI2, KVEC, g_KVEC, *ldg_KVEC, DX),
                          c, slots::held(XCOMP, g_XCOMP, *ldg_XCOMP), x.data());
  });
}

}  // extern "C"
