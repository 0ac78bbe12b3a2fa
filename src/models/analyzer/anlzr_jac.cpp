// KAV_ANLZRJAC: the residual twin in column passes over the shared loop. The twin's other
// active arrays take the first slices of the work space in this order: REC1, REC2, REC3 (NRECW
// words each), PHI1, PHI2, PHI3, KVAL (M = max(NCMAX, NRVPC) words each), FLWORK (NFLW), then
// the assay's WORK (NASY1W), COEF, CUM, Z, G, U, V, FITWORK and AMT. A pass of k directions
// needs k (NEQN + NVAR + 10 + 4M + 6 NCMAX + 3 NRECW + NASY1W + NFLW + A (NCMAX + A)) + 3A + 1
// words, A the assay's point count; when the assay arrays of a call need more than that
// budget, the need grows by their excess so that no array runs past the work space.
#include <algorithm>
#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "models/analyzer/anlzr_res_entries.h"
#include "models/assay/tbp_curve.h"
#include "qrorb/anlzr.h"

using namespace qrorb;

namespace {

enum Other { kRec1, kRec2, kRec3, kPhi1, kPhi2, kPhi3, kKval, kFlwork, kAssay, kCount = kAssay + 9 };

// Elements of each assay array the assay twin reads or writes with n components and np points
// (its largest cut count lies in WORK): coefficients, cumulative fractions, the two resampled
// point arrays, U, V, the fit work and the basis amounts.
std::array<qr_int, 8> assay_extents(qr_int n, qr_int np) {
  // The resampled point arrays hold as many points as the assay slot's fit takes.
  const qr_int points = std::max<qr_int>(n, assay::kResampled);
  return {np, n, points, points, n * np, np * np, std::max(points, 4 * np + n), n};
}

std::array<qr_int, kCount> other_lengths(qr_int ncmax, qr_int nrvpc, qr_int nrecw, qr_int nasy1w, qr_int nflw,
                                         qr_int a) {
  ncmax = std::max<qr_int>(ncmax, 0), a = std::max<qr_int>(a, 0);
  const qr_int m = std::max(ncmax, nrvpc);
  std::array<qr_int, kCount> len{};
  len[kRec1] = len[kRec2] = len[kRec3] = nrecw;
  len[kPhi1] = len[kPhi2] = len[kPhi3] = len[kKval] = m;
  len[kFlwork] = nflw;
  len[kAssay] = nasy1w;
  const auto extents = assay_extents(ncmax, a);
  qr_int used = 0;
  for (std::size_t i = 0; i < extents.size(); ++i) used += len[kAssay + 1 + i] = extents[i];
  // What the need leaves of its per-direction words for these eight goes to the last one.
  const qr_int budget = 10 + 6 * ncmax + a * (ncmax + a);
  len[kCount - 1] += std::max<qr_int>(budget - used, 0);
  return len;
}

}  // namespace

extern "C" void KAV_ANLZRJAC(const char* MODEL, const qr_int* NVAR, const qr_int* NEQN, const double* X,
                             double* RESID, double* VAL, const qr_int* IA, const qr_int* JA, const qr_int* NDIR,
                             const qr_int* DIRCOL, const qr_int* JOFF, double* WORK, const qr_int* NWORK,
                             const qr_int* NRECW, const qr_int* NASY1W, QRORB_ANLZRRES_FRONT, const void* ASSAY1,
                             double* ASSAY2, const double* ASSAY3, const double* ASSAY4, const qr_int* ASSAY5,
                             const double* ASSAY6, double* ASSAY7, const qr_int* ASSAY8, const void* ASSAY9,
                             double* ASSAY10, double* ASSAY11, double* ASSAY12, double* ASSAY13, double* ASSAY14,
                             double* ASSAY15, double* ASSAY16, const qr_int* ASSAY17, const qr_int* VISFLAG,
                             const qr_int* VISUNIT, const qr_int* STFLAG, const qr_int* STUNIT, const qr_int* TCFLAG,
                             const qr_int* TCUNIT, double* ASSAY18, const qr_int* NPS, const qr_int* SETLIST,
                             const qr_int* SSEL, const qr_int* NPROP, const qr_int* DEP, double* REC1, double* REC2,
                             double* REC3, double* PHI1, double* PHI2, double* PHI3, double* KVAL, double* DX,
                             double* FLWORK, const qr_int* NFLW, const qr_int* LUNAUX, const qr_int* LUNMSG,
                             const qr_int* PSSPARE, qr_int* IERR, qr_len MODEL_len) {
  const qr_int a = std::max<qr_int>(*ASSAY17, 0);
  const auto lengths = other_lengths(*NCMAX, *NRVPC, *NRECW, *NASY1W, *NFLW, a);
  auto call = jac::standard_call(MODEL, MODEL_len, NVAR, NEQN, X, RESID, VAL, IA, JA, NDIR, DIRCOL, JOFF, WORK, NWORK,
                                 GOPT, LUNMSG, IERR, std::span<const qr_int>(lengths));
  call.fixed_words = 3 * a + 1;
  jac::run_passes(call, [&](const jac::Pass& p) {
    for (int i = 0; i < kCount; ++i) std::fill_n(p.other(i), p.ld * std::max<qr_int>(lengths[i], 0), 0.0);
    const qr_int ld = p.ld;
    auto o = [&](int i) { return p.other(static_cast<std::size_t>(i)); };
    G_KAV_ANLZRRES(&p.width, MODEL, X, p.seed, &ld, RESID, p.residuals, &ld, QRORB_ANLZRRES_FRONT_ARGS, ASSAY1,
                   ASSAY2, o(kAssay), &ld, ASSAY3, ASSAY4, ASSAY5, ASSAY6, ASSAY7, o(kAssay + 1), &ld, ASSAY8, ASSAY9,
                   ASSAY10, o(kAssay + 2), &ld, ASSAY11, o(kAssay + 3), &ld, ASSAY12, o(kAssay + 4), &ld, ASSAY13,
                   ASSAY14, o(kAssay + 5), &ld, ASSAY15, o(kAssay + 6), &ld, ASSAY16, o(kAssay + 7), &ld, ASSAY17,
                   VISFLAG, VISUNIT, STFLAG, STUNIT, TCFLAG, TCUNIT, ASSAY18, o(kAssay + 8), &ld, NPS, SETLIST, SSEL,
                   NPROP, DEP, REC1, o(kRec1), &ld, REC2, o(kRec2), &ld, REC3, o(kRec3), &ld, PHI1, o(kPhi1), &ld,
                   PHI2, o(kPhi2), &ld, PHI3, o(kPhi3), &ld, KVAL, o(kKval), &ld, DX, FLWORK, o(kFlwork), &ld, LUNAUX,
                   LUNMSG, PSSPARE, IERR, MODEL_len);
  });
}
