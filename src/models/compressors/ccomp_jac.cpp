// The centrifugal compressor's Jacobian (KAV_CCOMPJAC): its residual body on the twin policy, run
// in column passes over the shared loop. The twin's other active arrays take the first slices of
// the work space in the twin's order: LOSSC, STG_DIAM, HEADC, EFFC, SURGEC, BASE_SPEED, RES1,
// RES2, PHI1, PHI2 and KVAL. The information box of several passes has no advice lines here.
#include <algorithm>
#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/compressors/ccomp_args.h"
#include "qrorb/ccomp.h"

using namespace qrorb;
using namespace qrorb::compressors;

extern "C" QRORB_API void KAV_CCOMPJAC(
    const char* model, const qr_int* nx, const qr_int* nf, const double* x, double* f, double* val, const qr_int* ia,
    const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* dwork,
    const qr_int* ndwork, const qr_int* nprop, const double* fac, const qr_int* stg_topt, const qr_int* nstage,
    const qr_int* ncase, const qr_int* case_nstg, const qr_int* case_stg, const qr_int* stg_nsec,
    const qr_int* stg_nc, const qr_int* loss_form, double* lossc, const double* lossc0, const qr_int* stg_comp,
    const qr_int* maxcmp, const qr_int* ntopt, double* stg_diam, const qr_int* head_form, double* headc,
    const double* headc0, const qr_int* eff_form, double* effc, const double* effc0, const qr_int* surge_form,
    double* surgec, const double* surgec0, const qr_int* spd_code, double* base_speed, const qr_int* phase,
    double* res1, double* res2, double* phi1, double* phi2, double* kval, double* dx, QRORB_CCOMP_TAIL_PARAMS,
    qr_len model_len) {
  qr_int largest_nc = 0;
  for (qr_int s = 1; s <= std::min(*nstage, *maxstg); ++s) largest_nc = std::max(largest_nc, stg_nc[s - 1]);
  enum Other { kLoss, kDiam, kHead, kEff, kSurge, kSpeed, kRes1, kRes2, kPhi1, kPhi2, kKval, kCount };
  const std::array<qr_int, kCount> lengths = {*nlossc * *maxcase,
                                              *maxstg,
                                              *nheadc * *maxstg,
                                              *neffc * *maxstg,
                                              *nsurgec * *maxstg,
                                              *maxstg,
                                              *nprop,
                                              *nprop,
                                              largest_nc,
                                              largest_nc,
                                              largest_nc};
  const auto call = jac::standard_call(model, model_len, nx, nf, x, f, val, ia, ja, ndir, dircol, joff, dwork, ndwork,
                                       gen_opt, lun, ierr, std::span<const qr_int>(lengths),
                                       jac::InformationAdvice::without);
  jac::run_passes(call, [&](const jac::Pass& p) {
    // The configured data carry no derivative: the extended form overwrites what it derives.
    for (int i = kLoss; i <= kSpeed; ++i) std::fill_n(p.other(i), p.ld * std::max<qr_int>(lengths[i], 0), 0.0);
    twin::run(p.width, [&] {
      ResArgs<io::Twin> a;
      fill_passive(a, QRORB_CCOMP_PASSIVE_ARGS);
      fill_tail(a, QRORB_CCOMP_TAIL_ARGS);
      a.lossc = {lossc, p.other(kLoss), p.ld}, a.diam = {stg_diam, p.other(kDiam), p.ld};
      a.headc = {headc, p.other(kHead), p.ld}, a.effc = {effc, p.other(kEff), p.ld};
      a.surgec = {surgec, p.other(kSurge), p.ld}, a.base_speed = {base_speed, p.other(kSpeed), p.ld};
      a.w = io::Work<io::Twin>{{{res1, p.other(kRes1), p.ld}, {res2, p.other(kRes2), p.ld}, {}},
                               {{phi1, p.other(kPhi1), p.ld}, {phi2, p.other(kPhi2), p.ld}, {}},
                               {kval, p.other(kKval), p.ld},
                               {},
                               dx};
      residuals(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}, a);
    });
  });
}
