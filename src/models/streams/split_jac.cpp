// The stream splitter's Jacobian: its residual twin run in column passes over the shared loop.
#include "framework/jacobian_passes.h"
#include "models/streams/split_internal.h"
#include "models/streams/stream_jac.h"

using namespace qrorb;
using namespace qrorb::streams;

// Evaluates the splitter's residuals and their derivatives in one or more passes. The common
// arguments and the work-slice lengths are gathered once into a call description, which run_passes
// then uses to invoke the lambda for each pass. There the plain property arrays are paired with
// that pass's derivative slices, and G_KAV_SPLITRES runs the residual twin on them.
extern "C" QRORB_API void KAV_SPLITJAC(
    const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f, double* val, const qr_int* ia,
    const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
    const qr_int* lthres, const qr_int* nss, const qr_int* ssrec, const qr_int* nout, const qr_int* ncomp,
    const qr_int* ids, const qr_int* inncomp, const qr_int* inids, const qr_int* ldc, qr_int* thermo_opt,
    const qr_int* volunit, const double* massfac, const double* volfac, const qr_int* gen_opt,
    const qr_int* split_opt, const qr_int* speccode, const qr_int* specgrp, const qr_int* grpn,
    const qr_int* grpfirst, const qr_int* grpcomp, const qr_int* grppos, const void* unused35,
    const qr_int* specord, double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v,
    double* phi_w, double* kval, double* dxprop, double* chemwork, const qr_int* lchemwork, const void* unused47,
    const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const SliceLengths lengths(*lthres, *ldc, *lchemwork);
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work, lwork,
                                       gen_opt, msgunit, ierr, lengths.span());
  // The order liquid, vapour, water fixes what rec[0] to rec[2] and phi[0] to phi[2] mean in the
  // call below, so both lists must keep it.
  const PlainWork v{{thres_l, thres_v, thres_w}, {phi_l, phi_v, phi_w}, kval, dxprop, chemwork};
  jac::run_passes(call, [&](const jac::Pass& p) {
    const TwinWork w = pass_work(p, v);
    // Active arrays go in as value, derivative, leading dimension. Here x and f are the caller's
    // own arrays, so each pass writes f again, while dxprop is handed over without a derivative
    // partner.
    G_KAV_SPLITRES(&p.width, model, x, p.seed, &p.ld, f, p.residuals, &p.ld, nss, ssrec, nout, ncomp, ids, inncomp,
                   inids, ldc, thermo_opt, volunit, massfac, volfac, gen_opt, split_opt, speccode, specgrp, grpn,
                   grpfirst, grpcomp, grppos, unused35, specord, w.rec[0].v, w.rec[0].d, &p.ld, w.rec[1].v,
                   w.rec[1].d, &p.ld, w.rec[2].v, w.rec[2].d, &p.ld, w.phi[0].v, w.phi[0].d, &p.ld, w.phi[1].v,
                   w.phi[1].d, &p.ld, w.phi[2].v, w.phi[2].d, &p.ld, w.kval.v, w.kval.d, &p.ld, dxprop, w.chem.v,
                   w.chem.d, &p.ld, unused47, msgunit, ierr, model_len);
  });
}
