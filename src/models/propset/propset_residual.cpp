// The property-set block's residuals: each value's variable minus the library's value.
#include "models/propset/propset_eval.h"
#include "qrorb/propset.h"

using qrorb::propset::Int;

extern "C" QRORB_API void KAV_PROPSETRES(
    double* RESID, const qr_int* IROW, const double* XPS, const double* TSTRM, const double* PSTRM, const qr_int* NC,
    const qr_int* IDS, const double* Z, const char* PSNAME, const char* PRNAME, const char* BASIS, const double* TSET,
    const double* PSET, const qr_int* PHASE, const void* HOST15, const void* HOST16, const void* HOST17,
    const void* HOST18, const void* HOST19, const double* PTVAL, const double* FSTRM, const qr_int* THERMO_OPT,
    qr_int* NVAL, const void* /*UNUSED24*/, const void* /*UNUSED25*/, const void* HOST26, qr_int* PSERR) {
  const qrorb::propset::BlockArgs a{TSTRM, PSTRM,  *NC,        IDS,
                                    Z,     PSNAME, PRNAME,     BASIS,
                                    TSET,  PSET,   PHASE,      {HOST15, HOST16, HOST17, HOST18, HOST19},
                                    PTVAL, FSTRM,  THERMO_OPT, HOST26,
                                    PSERR};
  *NVAL = 0;
  // No derivative request is passed, unlike in the twin. The rows are written inside the callback,
  // and NVAL is cleared beforehand so that it reads 0 if the callback does not run.
  qrorb::propset::evaluate(a, nullptr, [&](const qrorb::propset::Evaluated& e) {
    // IROW counts from 1: with IROW = 4 the first value lands in RESID[3].
    double* rows = RESID + (*IROW - 1);
    *NVAL = qrorb::propset::for_each_row(e, IDS, *NC, [&](Int i, Int v) {
      // The twin builds its rows with the same value_row, which keeps residuals and derivatives on
      // one formula.
      rows[i] = qrorb::propset::value_row(XPS[i], e.vals[v]);
    });
  });
}
