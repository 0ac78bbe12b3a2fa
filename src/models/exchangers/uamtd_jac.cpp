// The UA exchanger's Jacobian: its twin in column passes over the shared pass loop.
#include "framework/jacobian_passes.h"
#include "models/exchangers/uamtd_internal.h"
#include "qrorb/uamtd.h"

// Fills the Jacobian's values by running the derivative twin over groups of seed directions
// instead of coding partial derivatives by hand. The matrix arrays, sizes and work space are first
// bundled into one call record; the pass loop then hands each pass to the lambda, which evaluates
// the rows with that pass's seeds. A row changed in the rows template therefore changes here too,
// but a new dependence also needs its place in the pattern.
extern "C" QRORB_API void KAV_UAMTDJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                       double* f, double* values, const qr_int* row_starts, const qr_int* columns,
                                       const qr_int* ndir, const qr_int* dir_map, const qr_int* col_offset,
                                       double* work, const qr_int* work_len, const qr_int* flow, const qr_int* method,
                                       const qr_int* max_area, const qr_int* area_method, const qr_int* source,
                                       const qr_int* orientation, const qr_int* nbundles, const double* dfac,
                                       const double* efac, const qr_int* gen_opt, const qr_int* unused,
                                       const qr_int* msg_unit, qr_int* ierr, qr_len model_len) {
  const auto call = qrorb::jac::standard_call(model, model_len, nvar, neq, x, f, values, row_starts, columns, ndir,
                                              dir_map, col_offset, work, work_len, gen_opt, msg_unit, ierr);
  // The exchanger's own options are not part of the call record, so the lambda captures them.
  // Seeds and residual derivatives share the leading dimension p.ld, and f is written again by
  // each pass from the same x.
  qrorb::jac::run_passes(call, [&](const qrorb::jac::Pass& p) {
    G_KAV_UAMTDRES(&p.width, model, x, p.seed, &p.ld, f, p.residuals, &p.ld, flow, method, max_area, area_method,
                   source, orientation, nbundles, dfac, efac, gen_opt, unused, msg_unit, ierr, model_len);
  });
}
