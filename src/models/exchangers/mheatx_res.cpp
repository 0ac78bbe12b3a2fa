// KAV_MHEATXRES and its twin G_KAV_MHEATXRES: the residual body (mheatx_body.h) on io::Plain and on
// io::Twin.
#include "framework/twin.h"
#include "models/common/model_io.h"
#include "models/exchangers/mheatx_body.h"
#include "models/exchangers/mheatx_twin.h"

using namespace qrorb;
using namespace qrorb::exchangers;

extern "C" {

// Evaluates the multistream exchanger's residuals through one shared body, either as plain values
// or together with forward-mode derivatives. Both entry points bundle the host's pointers into
// stream arguments, a work-space view and a call record, then pass them to mheatx::residuals.
// Because the equations are written once on the I/O type, values and derivatives come from the
// same rows.
QRORB_API void KAV_MHEATXRES(const char* model, const double* x, double* f, QRORB_MHEATX_STREAM_PARAMS, double* work,
                             double* rec1, double* rec2, double* rec3, double* phi1, double* phi2, double* phi3,
                             double* kval, double* dslot, double* chemwork, const void*, const qr_int* lun,
                             qr_int* ierr, qr_len model_len) {
  // The counter is local and passed by address, so the rows written in one call share it and the
  // next call starts again from 0.
  Int row = 0;
  const mheatx::Args g{QRORB_MHEATX_STREAM_ARGS};
  const io::Work<io::Plain> w = streams::plain_work(rec1, rec2, rec3, phi1, phi2, phi3, kval, dslot, chemwork);
  mheatx::residuals(io::Plain{x, f}, w, g, work, SideCall{model, model_len, &row, *lun, ierr});
}

// The stream parameters and dslot carry no derivative arrays. The list must match the declaration
// in mheatx_twin.h, which has the same C linkage.
void G_KAV_MHEATXRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                     double* f, double* g_f, const qr_int* ldg_f, QRORB_MHEATX_STREAM_PARAMS, double* work,
                     double* g_work, const qr_int* ldg_work, double* rec1, double* g_rec1, const qr_int* ldg_rec1,
                     double* rec2, double* g_rec2, const qr_int* ldg_rec2, double* rec3, double* g_rec3,
                     const qr_int* ldg_rec3, double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2,
                     double* g_phi2, const qr_int* ldg_phi2, double* phi3, double* g_phi3, const qr_int* ldg_phi3,
                     double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork,
                     double* g_chemwork, const qr_int* ldg_chemwork, const void*, const qr_int* lun, qr_int* ierr,
                     qr_len model_len) {
  // The first argument is the number of derivative directions. The row counter and the views are
  // created inside the lambda, so they belong to one execution of the body.
  twin::run(*g_p, [&] {
    Int row = 0;
    const mheatx::Args g{QRORB_MHEATX_STREAM_ARGS};
    const io::Work<io::Twin> w = streams::twin_work(rec1, g_rec1, ldg_rec1, rec2, g_rec2, ldg_rec2, rec3, g_rec3,
                                                    ldg_rec3, phi1, g_phi1, ldg_phi1, phi2, g_phi2, ldg_phi2, phi3,
                                                    g_phi3, ldg_phi3, kval, g_kval, ldg_kval, dslot, chemwork,
                                                    g_chemwork, ldg_chemwork);
    // Here work also carries derivatives, unlike the bare pointer of the plain call; ierr stays a
    // pointer so that the error count reaches the caller.
    mheatx::residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, g, io::Twin::Out{work, g_work, *ldg_work},
                      SideCall{model, model_len, &row, *lun, ierr});
  });
}

}  // extern "C"
