// The tray model's sizes (KAV_TRADPNMZ) and the positions of its optional blocks: gradient
// (5 slots, gradient switch 1), tray type (valve 5, sieve 3, bubble cap 4) and downcomer
// (7 slots, downcomer switch positive), in that order after 2NC+60.
#include <string>

#include "framework/box.h"
#include "models/hydraulics/tradp_internal.h"
#include "qrorb/hydraulics.h"

namespace qrorb::hydraulics::tradp {

// Sizes the tray model and places its optional blocks, from NC and three option values. layout
// hands out positions one after another and equations counts the rows to go with them; the
// residuals, the pattern and the report all take their positions from layout. An unknown tray type
// still gets a size: no type block and 21 correlation rows.
bool tray_of(Int code, Tray& t) {
  if (code < 1 || code > 3) return false;
  t = static_cast<Tray>(code);
  return true;
}

namespace {
Int type_slots(Int code) {
  Tray t{};
  if (!tray_of(code, t)) return 0;
  return t == Tray::kValve ? 5 : t == Tray::kSieve ? 3 : 4;
}
}  // namespace

// With NC 2, a sieve tray, gradient 1 and no downcomer, the gradient block takes 65 to 69, the
// type block 70 to 72, and last is 72.
Layout layout(Int nc, Int tray_type, Int downcomer, Int gradient) {
  Layout p;
  p.nc = nc;
  Int next = 2 * nc + 61;
  if (gradient_on(gradient)) p.gradient = next, next += 5;
  if (type_slots(tray_type) > 0) p.type_block = next, next += type_slots(tray_type);
  if (downcomer_on(downcomer)) p.downcomer = next, next += 7;
  p.last = next - 1;
  return p;
}

Int equations(Int tray_type, Int downcomer, Int gradient) {
  Tray t{};
  const Int main = tray_of(tray_type, t) ? tray_main_rows(t) : 21;
  // The 15 are the fourteen phase rows and the section's pressure drop.
  return 15 + main + (gradient_on(gradient) ? 5 : 0) + (downcomer_on(downcomer) ? 4 : 0);
}

bool laid_out_as_sized(const Call& c, Int code, Int nvar, Int neq) {
  const Int vars = layout(c.nc, code, c.downcomer, c.gradient).last;
  const Int rows = equations(code, c.downcomer, c.gradient);
  // The slot counts 5, 3 and 4 differ, so another known type fails here even where the row counts
  // agree; two unknown codes pass.
  if (vars == nvar && rows == neq) return true;
  box::model_error(c.msgunit, c.model,
                   {" The tray type in the variables gives " + std::to_string(vars) + " variables and " +
                        std::to_string(rows) + " equations,",
                    " but the instance was sized for " + std::to_string(nvar) + " and " + std::to_string(neq) + "."});
  *c.ierr += 1;
  return false;
}

Factors factors_of(QRORB_TRADP_FACTOR_PARAMS) {
  return {*f9,  *f10, *f11, *f12, *f13, *f14, *f15, *f16, *f17, *f18, *f19, *f20, *f21, *f22, *f23,
          *f24, *f25, *f26, *f27, *f28, *f29, *f30, *f31, *f32, *f33, *f34, *f35, *f36, *f37, *f38};
}

}  // namespace qrorb::hydraulics::tradp

using namespace qrorb::hydraulics;

extern "C" QRORB_API void KAV_TRADPNMZ(const qr_int* nc, const qr_int* tray_type, const qr_int* downcomer,
                                       const qr_int* gradient, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const qr_int n = *nc, t = *tray_type;
  *nvar = tradp::layout(n, t, *downcomer, *gradient).last;
  *neq = tradp::equations(t, *downcomer, *gradient);
  // A sieve tray with NC 2 and both switches off gives 16 + 102 + 11 = 129.
  qr_int z = 8 * n + 102 + (t == 1 ? 6 : (t == 2 || t == 3) ? 11 : 0);
  if (gradient_on(*gradient)) z += t == 3 ? 35 : 27;
  if (downcomer_on(*downcomer)) z += 19;
  *nnz = z;
}
