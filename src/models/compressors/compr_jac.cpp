// KAV_COMPRJAC: the residual body on the twin policy, run in column passes over the shared loop.
// The twin's other active arrays take the first slices of the work space in this order: RES1,
// RES2, RES3, PHI1, PHI2, PHI3, KVAL, WORK, then the effective coefficients LOSSC, HEADC, EFFC
// and SURGEC, each sized from its record (a curve's coefficients per line times its lines). NEXT
// and NROW start every pass from their entry values. The information box of several passes has
// no advice lines here.
#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/compressors/compr_res_entry.h"

using namespace qrorb;
using namespace qrorb::compr;

namespace {

// Coefficients a record gives effective values for: K x L of a curve (L = 1 for the surge
// curve), K of the loss relation; none when absent.
qr_int curve_length(const qr_int* rec, bool lines) {
  const CurveRecord r{rec};
  if (!r.present()) return 0;
  const qr_int k = r[curve_word::kCoefficients] > 0 ? r[curve_word::kCoefficients] : 0;
  const qr_int l = lines ? (r[curve_word::kLines] > 0 ? r[curve_word::kLines] : 0) : 1;
  return k * l;
}

}  // namespace

extern "C" QRORB_API void KAV_COMPRJAC(
    const char* model, const qr_int* nx, const qr_int* nf, double* val, const qr_int* ia, const qr_int* ja,
    const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* dwork, const qr_int* ndwork,
    const qr_int* nprop, const double* x, qr_int* next, double* f, qr_int* nrow, const double* hpar,
    const double* refcond, qr_int* thermo_opt, const qr_int* gen_opt, const qr_int* phase, const qr_int* nfw,
    const qr_int* chem, const qr_int* chemrec, const qr_int* method, const qr_int* mode, const qr_int* kopt,
    const qr_int* npoint, const qr_int* ncomp, const qr_int* comps, const qr_int* ncmax, const qr_int* headcrv,
    double* headc, const double* headc0, const qr_int* effcrv, double* effc, const double* effc0,
    const qr_int* surgecrv, double* surgec, const double* surgec0, const qr_int* lossrec, double* lossc,
    const double* lossc0, double* res1, double* res2, double* res3, double* phi1, double* phi2, double* phi3,
    double* kval, double* dx, double* work, const qr_int* nwork, const qr_int* ncin, const qr_int* cin,
    const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  enum Other { kRes1, kRes2, kRes3, kPhi1, kPhi2, kPhi3, kKval, kWork, kLoss, kHead, kEff, kSurge, kCount };
  const qr_int loss = lossrec[kLossForm - 1] > 0 ? std::max<qr_int>(lossrec[kLossCoefficients - 1], 0) : 0;
  const std::array<qr_int, kCount> lengths = {*nprop,
                                              *nprop,
                                              *nprop,
                                              *ncomp,
                                              *ncomp,
                                              *ncomp,
                                              *ncomp,
                                              *nwork,
                                              loss,
                                              curve_length(headcrv, true),
                                              curve_length(effcrv, true),
                                              curve_length(surgecrv, false)};
  const auto call = jac::standard_call(model, model_len, nx, nf, x, f, val, ia, ja, ndir, dircol, joff, dwork, ndwork,
                                       gen_opt, lun, ierr, std::span<const qr_int>(lengths),
                                       jac::InformationAdvice::without);
  const qr_int next0 = *next, nrow0 = *nrow;
  jac::run_passes(call, [&](const jac::Pass& p) {
    *next = next0, *nrow = nrow0;
    twin::run(p.width, [&] {
      compr::ResArgs<io::Twin> a = passive_args<io::Twin>(QRORB_COMPR_PASSIVE_ARGS);
      a.lossc = {lossc, p.other(kLoss), p.ld}, a.headc = {headc, p.other(kHead), p.ld};
      a.effc = {effc, p.other(kEff), p.ld}, a.surgec = {surgec, p.other(kSurge), p.ld};
      a.w.rec[io::kLiquid] = {res1, p.other(kRes1), p.ld}, a.w.rec[io::kVapour] = {res2, p.other(kRes2), p.ld};
      a.w.rec[io::kWater] = {res3, p.other(kRes3), p.ld};
      a.w.phi[io::kLiquid] = {phi1, p.other(kPhi1), p.ld}, a.w.phi[io::kVapour] = {phi2, p.other(kPhi2), p.ld};
      a.w.phi[io::kWater] = {phi3, p.other(kPhi3), p.ld};
      a.w.kval = {kval, p.other(kKval), p.ld}, a.w.chem = {work, p.other(kWork), p.ld};
      residuals(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}, a);
    });
  });
}
