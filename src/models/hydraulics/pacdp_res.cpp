// The packed column's sizes (KAV_PACDPNMZ), residuals (KAV_PACDPRES) and their derivative twin
// (G_KAV_PACDPRES): one template for both. Rows 1 to 14 are the phase rows shared with the tray
// model; then the section's pressure drop, the flow parameter, the capacity parameter, the vapour
// capacity factor and the liquid load in English units, and the pressure drop per unit depth
// from the fit of the packing type.
#include <cmath>

#include "framework/nearest_code.h"
#include "models/common/section_work.h"
#include "models/hydraulics/pacdp_internal.h"
#include "models/hydraulics/pacdp_twin.h"
#include "models/hydraulics/packing_fits.h"
#include "models/hydraulics/phase_rows.h"
#include "qrorb/hydraulics.h"

namespace qrorb::hydraulics::pacdp {
namespace {

constexpr double kPi = 3.14159265;                   // as the equations write it
constexpr double kWaterDensity = 62.43016052246094;  // lb/ft3, single precision carried as double
constexpr double kInchesWaterPerAtm = 407.1894, kPsiPerAtm = 14.696;

// z |z|: a signed square that keeps the sign of its unknown.
template <class T>
T signed_square(const T& z) {
  // For z = -3 this gives -9, where z * z would give 9 and let a negative root satisfy the row as
  // well.
  return z * fabs(z);
}

template <class Io>
void pacdp_rows(const Io& io, const io::Work<Io>& w, const Call& c) {
  using T = typename Io::T;
  Int row = 0;
  io::Rows<Io> out{io, row};
  const Scales& s = c.scales;
  const PhaseCall pc{c.model, c.nc, c.comps, c.thermo_opt, c.msgunit, c.ierr};
  // Writes rows 1 to 14 through the same out, so the rows below continue at 15. On a failed
  // property call the error is already counted and rows 15 to 20 stay unwritten. The density
  // factor goes before the volume factor.
  if (!phase_rows(io, w, pc, out, s[9], s[8], LiquidDensityForm::kDensityFirst)) return;
  const StreamBlocks b{c.nc};
  auto at = [&](Int k) { return io.at(b.slot(k)); };
  const T vflow = io.at(b.vapour(1)) * s[7], lflow = io.at(b.liquid(1)) * s[7];
  const T vv = at(kVapVolP) * s[8], vl = at(kLiqVolP) * s[8];
  const T rv = at(kVapDensP) * s[9], rl = at(kLiqDensP) * s[9];
  const T d = at(kColDiam) * s[17], mu = at(kLiqViscP) * s[12], fp = at(kPackFactor) * s[19];
  const T cap = at(kVapCapFactor) * s[11];
  // Superficial vapour velocity in ft/s from lbmol/h and ft3/lbmol; the diameter must not be zero.
  // With d = 2 ft, 11309.7 ft3/h gives 1 ft/s.
  const T uv = vflow * vv / (kPi * d * d * 0.25 * 3600.0);
  const T a = at(kFlowParam), cp = at(kCapParam);

  out.next(at(kDpTotal) - at(kDepth) * at(kDpPerDepth));
  const T vm = vflow * at(kVapMw), lm = lflow * at(kLiqMw);
  // Solved for a, this is (lm/vm) (rv/rl)^0.5, multiplied out so that no flow or density is a
  // divisor. With vm = 100, lm = 200, rv = 0.25 and rl = 64, a = 0.125.
  out.next(signed_square(a) * (vm * vm) * rl - (lm * lm) * rv);
  const T water = kWaterDensity * mu;
  // The ratio water/rl is the viscosity in centistokes. Squaring each before the power 0.05 gives
  // its 0.1 power and keeps pow defined when an iterate turns negative.
  out.next(signed_square(cp) * (rl - rv) * pow(T(rl * rl), 0.05) - fp * (uv * uv) * rv * pow(T(water * water), 0.05));
  out.next(signed_square(cap) * (rl - rv) - (uv * uv) * rv);
  out.next(at(kLiqLoad) * kPi * d * d - 4.0 * lflow * vl * s[21]);

  // Only the value is rounded, so the choice of fit carries no derivative.
  const Int code = framework::nearest_code(io::value_of(at(kPackType)));
  if (code != 1 && code != 2) {
    unknown_type(pc, code, "packing type", "is neither 1 (dumped) nor 2 (structured packing)",
                 "pressure-drop row is");
    // Row 20 is still written, so f holds no stale value there; rows 15 to 19 stand as computed.
    out.next(T(0.0));
    return;
  }
  const T y = code == 1 ? dumped_fit(a, cp) : structured_fit(a, cp);
  // Both sides are in psi/ft: 1 inch of water per foot becomes 14.696/407.1894, about 0.0361.
  out.next(at(kDpPerDepth) * s[14] / s[16] - y / kInchesWaterPerAtm * kPsiPerAtm);
}

}  // namespace

// The order must stay that of the arguments, since Scales finds argument n at element n - 7.
Scales scales_of(QRORB_PACDP_SCALE_PARAMS) {
  return {{*s7, *s8, *s9, *s10, *s11, *s12, *s13, *s14, *s15, *s16, *s17, *s18, *s19, *s20, *s21, *s22, *s23, *s24}};
}

// For NC = 2 this gives 42 or 45. The last slot a row reads is 2NC+37, so both sizes cover it.
Int variables(Int nc, double size_option) { return 2 * nc + (framework::nearest_code(size_option) == 1 ? 38 : 41); }

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c) { pacdp_rows(io, w, c); }
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c) { pacdp_rows(io, w, c); }

}  // namespace qrorb::hydraulics::pacdp

using namespace qrorb;
using namespace qrorb::hydraulics;

// The counts follow the rows and must change with them: 14 shared rows plus 6 here make 20. The
// shared rows have 8NC+38 entries (see phase_row_reads) and rows 15 to 20 have 3, 7, 8, 6, 4 and
// 3, together 8NC+69. The packing type is not counted in row 20.
extern "C" QRORB_API void KAV_PACDPNMZ(const qr_int* nc, const double* size_option, qr_int* nvar, qr_int* neq,
                                       qr_int* nnz) {
  *nvar = pacdp::variables(*nc, *size_option);
  *neq = 20;
  *nnz = 8 * *nc + 69;
}

// Errors are added to *ierr, which is not cleared here, so the caller sets it to zero first.
extern "C" QRORB_API void KAV_PACDPRES(const char* model, const double* x, double* f, const qr_int* nc,
                                       const qr_int* comps, qr_int* thermo_opt, QRORB_PACDP_SCALE_PARAMS,
                                       double* tres1, double* tres2, double* fug1, double* fug2, double* kval,
                                       double* dslot, const void*, const qr_int* msgunit, qr_int* ierr,
                                       qr_len model_len) {
  const pacdp::Call c{{model, static_cast<std::size_t>(model_len)}, *nc,      comps, thermo_opt,
                      pacdp::scales_of(QRORB_PACDP_SCALE_ARGS),     *msgunit, ierr};
  pacdp::residuals(io::Plain{x, f}, plain_work(tres1, tres2, fug1, fug2, kval, dslot), c);
}

extern "C" void G_KAV_PACDPRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                               const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                               const qr_int* comps, qr_int* thermo_opt, QRORB_PACDP_SCALE_PARAMS, double* tres1,
                               double* g_tres1, const qr_int* ldg_tres1, double* tres2, double* g_tres2,
                               const qr_int* ldg_tres2, double* fug1, double* g_fug1, const qr_int* ldg_fug1,
                               double* fug2, double* g_fug2, const qr_int* ldg_fug2, double* kval, double* g_kval,
                               const qr_int* ldg_kval, double* dslot, const void*, const qr_int* msgunit,
                               qr_int* ierr, qr_len model_len) {
  const pacdp::Call c{{model, static_cast<std::size_t>(model_len)}, *nc,      comps, thermo_opt,
                      pacdp::scales_of(QRORB_PACDP_SCALE_ARGS),     *msgunit, ierr};
  twin::run(*g_p, [&] {
    // The macro takes no arguments and reaches the work arrays by the parameter names above, so
    // those names must stay.
    const io::Work<io::Twin> w = QRORB_SECTION_TWIN_WORK;
    pacdp::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, c);
  });
}
