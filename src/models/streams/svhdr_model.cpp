// Stream header: sizes of its variable block, and its single equation fixing the block's last
// variable at 1.
#include <cstdint>

#include "framework/twin.h"
#include "models/streams/svhdr_internal.h"
#include "qrorb/stream_header.h"

namespace {

// Variables of one side's material streams: each holds its components and the stream's own
// variables (3 or 4 in the FLOW form, 5 in the FRACTION form).
qr_int material_block(qr_int count, const qr_int* nc, qr_int per_stream) {
  qr_int n = 0;
  for (qr_int i = 1; i <= count; ++i) n += nc[i - 1] + per_stream;
  return n;
}

}  // namespace

namespace qrorb::streams::header {

void unity_row_twin(qr_int g_p, const double* x, const double* g_x, qr_int ldg_x, qr_int nvar, double* f, double* g_f,
                    qr_int ldg_f) {
  twin::run(g_p, [&] {
    if (nvar < 1) return;
    twin::out(unity_row(twin::in(x, g_x, ldg_x, nvar)), f, g_f, ldg_f);
  });
}

}  // namespace qrorb::streams::header

extern "C" {

QRORB_API void KAV_SVHDRNMZ(const qr_int* nin_mat, const qr_int* nout_mat, const qr_int* in_nc, const qr_int*,
                            const qr_int* out_nc, const qr_int*, const qr_int* nin_info, const qr_int* nout_info,
                            const qr_int* stype, const qr_int*, const qr_int*, qr_int* nvar, qr_int* neq,
                            qr_int* nnz) {
  const bool flow = *stype > 0;
  qr_int n = material_block(*nin_mat, in_nc, flow ? 3 : 5) + material_block(*nout_mat, out_nc, flow ? 4 : 5);
  if (*nin_info > 0) n += *nin_info;
  if (*nout_info > 0) n += *nout_info;
  *nvar = n + 1;
  *neq = 1;
  *nnz = 1;
}

QRORB_API void KAV_SVHDRRES(const void*, const double* x, double* f, const void*, const void*, const void*,
                            const void*, const void*, const void*, const void*, const void*, const void*, const void*,
                            const qr_int* nvar) {
  // A block always has its last variable; a count below 1 names no variable to read.
  if (*nvar < 1) return;
  f[0] = qrorb::streams::header::unity_row(x[*nvar - 1]);
}

QRORB_API void KAV_SVHDRJAC(const void*, const void*, const void*, double* values) { values[0] = 1.0; }

}  // extern "C"
