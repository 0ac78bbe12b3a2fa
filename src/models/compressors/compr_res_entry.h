// The compressor residual routine's derivative twin (internal) and the passive arguments both
// entry points share.
#pragma once

#include "models/compressors/compr_res.h"
#include "qrorb/compr.h"

// Lets the plain and the derivative entry point share one conversion of the arguments that carry
// no derivatives. One macro declares those parameters, a second passes them on by name, and
// passive_args packs them into a ResArgs for the chosen I/O policy. Single values are copied out
// of their pointers, while arrays, counters and the thermodynamic options stay shared with the
// caller. The result is incomplete until the entry point has added its active arrays, and only
// then may it go to the residual body.
#define QRORB_COMPR_PASSIVE_PARAMS                                                                                 \
  const char *model, qr_int *next, qr_int *nrow, const double *hpar, const double *refcond, qr_int *thermo_opt,    \
      const qr_int *gen_opt, const qr_int *phase, const qr_int *nfw, const qr_int *chem, const qr_int *chemrec,    \
      const qr_int *method, const qr_int *mode, const qr_int *kopt, const qr_int *npoint, const qr_int *ncomp,     \
      const qr_int *comps, const qr_int *ncmax, const qr_int *headcrv, const double *headc0, const qr_int *effcrv, \
      const double *effc0, const qr_int *surgecrv, const double *surgec0, const qr_int *lossrec,                   \
      const double *lossc0, double *dx, const qr_int *ncin, const qr_int *cin, const qr_int *iuser,                \
      const qr_int *lun, qr_int *ierr, qr_len model_len

// The order must match the parameter list above item by item. Many neighbours have the same type,
// so two swapped integer pointers would compile and still reach the wrong fields.
#define QRORB_COMPR_PASSIVE_ARGS                                                                                     \
  model, next, nrow, hpar, refcond, thermo_opt, gen_opt, phase, nfw, chem, chemrec, method, mode, kopt, npoint,      \
      ncomp, comps, ncmax, headcrv, headc0, effcrv, effc0, surgecrv, surgec0, lossrec, lossc0, dx, ncin, cin, iuser, \
      lun, ierr, model_len

// The residual body's arguments from the entry points' passive ones; the active arrays are the
// caller's to set.
template <class Io>
inline qrorb::compr::ResArgs<Io> passive_args(QRORB_COMPR_PASSIVE_PARAMS) {
  using namespace qrorb::compr;
  // The fields for the active arrays start out empty and are left so here, because their form
  // differs between the two policies.
  qrorb::compr::ResArgs<Io> a;
  // The length comes as a separate argument, so the name needs no terminating zero. The view does
  // not copy the text, which must outlive the call.
  a.model = std::string_view(model, static_cast<std::size_t>(model_len));
  // next and nrow stay pointers because the residual body reads and advances the caller's
  // counters.
  a.next = next, a.nrow = nrow, a.hpar = hpar, a.refcond = refcond;
  LayoutArgs& l = a.layout;
  // The thermodynamic options stay a pointer to the caller's array, since the state evaluations
  // change the property level for a call and put it back afterwards.
  l.thermo_opt = thermo_opt, l.gen_opt = gen_opt;
  // These scalars are read at once, so their pointers must be valid even when the option is not
  // used by the chosen method.
  l.phase = *phase, l.water = *nfw, l.chem = *chem, l.chem_rec = *chemrec;
  l.method = *method, l.mode = *mode, l.kopt = *kopt, l.npoint = *npoint;
  l.ncomp = *ncomp, l.comps = comps, l.ncmax = *ncmax, l.ncin = ncin, l.cin = cin;
  // The three curves are wrapped as CurveRecord, whereas the loss record stays a bare array that
  // its users index with a word number minus 1.
  l.head = CurveRecord{headcrv}, l.eff = CurveRecord{effcrv}, l.surge = CurveRecord{surgecrv}, l.lossrec = lossrec;
  // These are the fixed scales. The residual body multiplies them by variables and stores the
  // products in the active coefficient arrays, leaving the scales unchanged.
  a.headc0 = headc0, a.effc0 = effc0, a.surgec0 = surgec0, a.lossc0 = lossc0;
  // This array has no derivative part in either entry point, so it can be set here rather than by
  // the caller.
  a.w.dslot = dx;
  a.iuser = iuser, a.lun = *lun, a.ierr = ierr;
  return a;
}

// G_KAV_COMPRRES: g_p_, then KAV_COMPRRES's arguments with X, F, HEADC, EFFC, SURGEC, LOSSC, the
// three records, the three fugacity vectors, KVAL and WORK as (value, derivative array, leading
// dimension).
void G_KAV_COMPRRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                    qr_int* next, double* f, double* g_f, const qr_int* ldg_f, qr_int* nrow, const double* hpar,
                    const double* refcond, qr_int* thermo_opt, const qr_int* gen_opt, const qr_int* phase,
                    const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, const qr_int* method,
                    const qr_int* mode, const qr_int* kopt, const qr_int* npoint, const qr_int* ncomp,
                    const qr_int* comps, const qr_int* ncmax, const qr_int* headcrv, double* headc, double* g_headc,
                    const qr_int* ldg_headc, const double* headc0, const qr_int* effcrv, double* effc, double* g_effc,
                    const qr_int* ldg_effc, const double* effc0, const qr_int* surgecrv, double* surgec,
                    double* g_surgec, const qr_int* ldg_surgec, const double* surgec0, const qr_int* lossrec,
                    double* lossc, double* g_lossc, const qr_int* ldg_lossc, const double* lossc0, double* res1,
                    double* g_res1, const qr_int* ldg_res1, double* res2, double* g_res2, const qr_int* ldg_res2,
                    double* res3, double* g_res3, const qr_int* ldg_res3, double* phi1, double* g_phi1,
                    const qr_int* ldg_phi1, double* phi2, double* g_phi2, const qr_int* ldg_phi2, double* phi3,
                    double* g_phi3, const qr_int* ldg_phi3, double* kval, double* g_kval, const qr_int* ldg_kval,
                    double* dx, double* work, double* g_work, const qr_int* ldg_work, const qr_int* ncin,
                    const qr_int* cin, const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
