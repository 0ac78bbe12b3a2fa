// The stream duplicator's residual body: its passive arguments and its two runs.
#pragma once

#include "models/common/model_io.h"
#include "qrorb/export.h"

namespace qrorb::streams::dupl {

// The residual routine's passive arguments, gathered once from its C arguments (NSS .. DUPL_OPT;
// QRORB_DUPL_CALL_ARGS names them as the entry points do).
struct Call {
  qr_int nss, nout;
  const qr_int* ncomp;
  const qr_int* ids;
  qr_int ldc;
  qr_int volunit;
  double massfac, volfac;
  const qr_int* dupl_opt;
  const qr_int* unused4;  // handed to the position routine, not read
};

inline Call call_of(const qr_int* nss, const qr_int* unused4, const qr_int* nout, const qr_int* ncomp,
                    const qr_int* ids, const qr_int* ldc, const qr_int* volunit, const double* massfac,
                    const double* volfac, const qr_int* dupl_opt) {
  return Call{*nss, *nout, ncomp, ids, *ldc, *volunit, *massfac, *volfac, dupl_opt, unused4};
}

#define QRORB_DUPL_CALL_ARGS nss, unused4, nout, ncomp, ids, ldc, volunit, massfac, volfac, dupl_opt

void residuals(const io::Plain& io, const Call& c);
void residuals(const io::Twin& io, const Call& c);

}  // namespace qrorb::streams::dupl
