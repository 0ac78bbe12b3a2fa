// The stream duplicator's sizes (KAV_DUPLNMZ) and positions (KAV_DUPLIDX, record DUPL_IDX).
#include "models/common/substreams.h"
#include "qrorb/dupl.h"
#include "qrorb/inquiries.h"

QRORB_API qr_int DUPL_IDX[DUPL_IDX_WORDS] = {};

extern "C" QRORB_API void KAV_DUPLNMZ(const qr_int* nss, const qr_int*, const qr_int* nout, const qr_int* ncomp,
                                      const qr_int* volunit, const qr_int*, const qr_int* dupl_opt, qr_int* nvar,
                                      qr_int* neq, qr_int* nnz) {
  const qr_int no = *nout;
  const bool scaled = dupl_opt[DUPL_OPT_MODE] == 2;
  if (dupl_opt[DUPL_OPT_FLOWONLY] != 0) {
    *neq = no;
    *nvar = scaled ? 2 * no + 1 : no + 1;
    *nnz = scaled ? 3 * no : 2 * no;
    return;
  }
  const bool volume = *volunit >= 1;
  qr_int v = 0, e = 0, z = 0;
  for (qr_int s = 1; s <= *nss; ++s) {
    const qr_int n = ncomp[s - 1];
    v += n + 5 + no * (n + 6);
    e += no * (n + 6);
    z += no * (3 * n + 12);
    if (volume) v += no, e += no, z += 3 * no;
    if (scaled) z += no;
  }
  if (scaled) v += 1;
  *nvar = v, *neq = e, *nnz = z;
}

// The one scale factor of the full form is the instance's last variable, after every outlet, so
// that it never shares a position with outlet 2's mass flow.
extern "C" QRORB_API void KAV_DUPLIDX(const qr_int* next, const qr_int* iout, const qr_int* iss, const qr_int* nss,
                                      const qr_int*, const qr_int* nout, const qr_int* ncomp, const qr_int* volunit) {
  qr_int* w = DUPL_IDX;
  const qr_int p = *next, e = *volunit >= 1 ? 2 : 1;
  const qr_int lin = qrorb::models::stream_length(*nss, ncomp, 0),
               lout = qrorb::models::stream_length(*nss, ncomp, e);
  w[DUPL_IDX_IN_MOLE] = p + 1 + qrorb::models::stream_length(*iss - 1, ncomp, 0);
  w[DUPL_IDX_OUT_MASS] = p + lin + (*iout - 1) * lout + qrorb::models::stream_length(*iss - 1, ncomp, e) + 1;
  w[DUPL_IDX_OUT_VOLU] = *volunit >= 1 ? w[DUPL_IDX_OUT_MASS] + 1 : w[DUPL_IDX_OUT_MASS];
  for (int i = 0; i < 6; ++i) w[DUPL_IDX_OUT_MOLE + i] = w[DUPL_IDX_OUT_VOLU] + 1 + i;
  w[DUPL_IDX_SCALE] = p + lin + (*nout > 0 ? *nout : 0) * lout + 1;
}
