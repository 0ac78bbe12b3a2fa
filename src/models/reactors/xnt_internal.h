// The extent-of-reaction reactor's residual body: its passive arguments, gathered once from the
// C arguments, and its two runs (values; values with derivatives).
#pragma once

#include "framework/io_policy.h"
#include "models/reactors/outlet_rows.h"
#include "qrorb/export.h"
#include "qrorb/xnt.h"

namespace qrorb::reactors::xnt {

struct Call : OutletCall {
  qr_int lossgain;
  qr_int nrxn, nhrxn, ntail, series, hrmode;
  const qr_int *hrrec, *hrskip, *rfirst, *rrxn, *rptr;
  const double* rcoef;
  const qr_int *pfirst, *prxn, *pptr;
  const double* pcoef;
  const qr_int* key;
  const double* keycoef;
  const qr_int* convspec;
};

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c);

// The report with KAV_XNTRPT's arguments, its argument 25 being the series flag SERIES as the rows
// take it: the instance's reactions are laid out in series when it is non-zero, so that the extents
// and generation printed are those the rows use. KAV_XNTRPT, whose argument 25 no host fills with
// that flag, prints with 0.
void report(const char* model, const char* title, const qr_int* ncomp, char* names, const qr_int* cids,
            const qr_int* lossgain, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const double* x,
            const char* repfmt, const qr_int* gen_opt, const qr_int* massunit, const qr_int* volflow,
            const double* fmass, const qr_int* nrxn, const qr_int* rbegin, const qr_int* pbegin, const qr_int* rcomp,
            const qr_int* pcomp, const double* rcoef, const double* pcoef, const qr_int* key, const double* keycoef,
            qr_int series, const char* kvlfile, double* kwork, const void* spare, const qr_int* msgunit,
            const qr_int* rptunit, qr_int* ierr, qr_len model_len, qr_len title_len, qr_len names_len,
            qr_len repfmt_len, qr_len kvlfile_len);

}  // namespace qrorb::reactors::xnt

// The call from the names of QRORB_XNT_PARAMS.
#define QRORB_XNT_CALL(model, model_len, msgunit, ierr)                                                              \
  ::qrorb::reactors::xnt::Call {                                                                                     \
    ::qrorb::reactors::outlet_call(model, model_len, nss, ssrec, ncomp, cids, ncompi, cidsi, ldc, thermo_opt, phase, \
                                   nfw, chem, chemrec, flashflag1, flashflag2, gen_opt, volflow, fmass, fvol, fduty, \
                                   msgunit, ierr),                                                                   \
        *lossgain, *nrxn, *nhrxn, *ntail, *series, *hrmode, hrrec, hrskip, rfirst, rrxn, rptr, rcoef, pfirst, prxn,  \
        pptr, pcoef, key, keycoef, convspec                                                                          \
  }

// The derivative twin of KAV_XNTRES (not exported): g_p_, MODEL, X and F each with derivative
// array and leading dimension, arguments 4 to 41, the seven property arrays each with derivative
// array and leading dimension, DX, SCRATCH with its derivative array and leading dimension,
// SPARE, MSGUNIT, IERR and the length of MODEL.
extern "C" void G_KAV_XNTRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                             const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_XNT_PARAMS,
                             double* res1, double* g_res1, const qr_int* ldg_res1, double* res2, double* g_res2,
                             const qr_int* ldg_res2, double* res3, double* g_res3, const qr_int* ldg_res3,
                             double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2, double* g_phi2,
                             const qr_int* ldg_phi2, double* phi3, double* g_phi3, const qr_int* ldg_phi3,
                             double* kvec, double* g_kvec, const qr_int* ldg_kvec, double* dx, double* scratch,
                             double* g_scratch, const qr_int* ldg_scratch, const qr_int* spare, const qr_int* msgunit,
                             qr_int* ierr, qr_len model_len);
