// The analyzer's property-set rows and the evaluation behind them.
#include <vector>

#include "models/analyzer/anlzr_ps_entries.h"
#include "models/analyzer/anlzr_ps_pack.h"
#include "qrorb/anlzr.h"
#include "qrorb/wksmgr.h"
#include "qrorb_common/text_field.h"

namespace {

using qrorb::anlzr::Int;
using qrorb::anlzr::PsState;

// Gathers the Fortran-style arguments into one state. Scalars are copied, while arrays stay the
// caller's and are only pointed to, so they must outlive the state.
PsState state_of(const double* x, const Int* sdesc, const Int* nss, const Int* ssclass, const Int* nc, const Int* ids,
                 const Int* ncmax, const Int* topt, const Int* gopt, const Int* cunit, const Int* phase,
                 const Int* iwat, const Int* chem, const Int* chemrec, const Int* nps, const Int* psnpt,
                 const Int* setlist) {
  // The values are matched by position, so their order must follow the members of PsState.
  return {x,      sdesc,  *nss,  *ssclass, nc,       ids,  *ncmax, topt,   gopt,
          *cunit, *phase, *iwat, *chem,    *chemrec, *nps, *psnpt, setlist};
}

}  // namespace

extern "C" {

// Evaluates all sets once through ps_values, then writes one row per value. ROW comes in as the
// last row already used: with ROW = 10 and three values, rows 11 to 13 are filled and ROW leaves
// as 13.
void KAV_ANLZRPSRES(const char*, const double* X, double* F, qr_int* ROW, const qr_int* SDESC, const qr_int* NSS,
                    const qr_int* SSCLASS, const qr_int* NC, const qr_int* IDS, const qr_int* NCMAX,
                    const qr_int* TOPT, const qr_int* GOPT, const qr_int* CUNIT, const qr_int* PHASE,
                    const qr_int* IWAT, const qr_int* CHEM, const qr_int* CHEMREC, const qr_int* NPS,
                    const qr_int* PSNPT, const qr_int* SETLIST, const qr_int*, const qr_int*, const qr_int*,
                    const qr_int*, qr_len) {
  // Static, so the storage is reused from call to call; assign resets every entry before the
  // evaluation.
  static std::vector<double> vals;
  const Int n = *PSNPT > 0 ? *PSNPT : 0;
  // At least one element, so the library gets a real address even when there are no values.
  vals.assign(static_cast<std::size_t>(std::max<Int>(n, 1)), 0.0);
  // The empty request asks for no derivatives; ps_values then points the library at its own
  // scratch arrays.
  qrorb::anlzr::ps_values(state_of(X, SDESC, NSS, SSCLASS, NC, IDS, NCMAX, TOPT, GOPT, CUNIT, PHASE, IWAT, CHEM,
                                   CHEMREC, NPS, PSNPT, SETLIST),
                          vals.data(), {});
  const Int block = ANLZR_IDX[ANLZR_IDX_PSBLOCK];
  for (Int m = 1; m <= n; ++m) {
    // Both positions count from 1: with block = 40, the first value pairs with X[39].
    const double v = vals[static_cast<std::size_t>(m - 1)], xm = X[block + m - 2];
    // A value at or above the not-given marker is one the library could not give: the row
    // drives its variable to 0. A NaN compares below it and is kept.
    F[*ROW + m - 1] = v >= WKS_RGLOB[0] ? xm : xm - v;
  }
  *ROW += n;
}

// Runs the same packing and evaluation as the residual routine but forms no rows: the values go
// straight into PSVAL, with not-given markers left as they are for the caller to test.
void KAV_ANLZRPSVAL(const char*, const double* X, const qr_int* SDESC, const qr_int* NSS, const qr_int* SSCLASS,
                    const qr_int* NC, const qr_int* IDS, const qr_int* NCMAX, const qr_int* TOPT, const qr_int* GOPT,
                    const qr_int* CUNIT, const qr_int* PHASE, const qr_int* IWAT, const qr_int* CHEM,
                    const qr_int* CHEMREC, const qr_int* NPS, const qr_int* PSNPT, const qr_int* SETLIST,
                    const qr_int*, const qr_int*, const qr_int*, const qr_logical* REQDT, const qr_logical* REQDP,
                    const qr_logical* REQDZ, double* PSVAL, double* PSDT, double* PSDP, double* PSDZ, qr_len) {
  using qrorb::text::is_true;
  // A derivative array whose request is false is not passed on to the library, so its contents
  // stay as they were.
  qrorb::anlzr::ps_values(state_of(X, SDESC, NSS, SSCLASS, NC, IDS, NCMAX, TOPT, GOPT, CUNIT, PHASE, IWAT, CHEM,
                                   CHEMREC, NPS, PSNPT, SETLIST),
                          PSVAL, {is_true(*REQDT), is_true(*REQDP), is_true(*REQDZ), PSDT, PSDP, PSDZ});
}

}  // extern "C"
