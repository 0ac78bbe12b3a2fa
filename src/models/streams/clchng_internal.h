// The stream-class change's pieces shared between its entry points: the substream match by name
// and the residual body's passive arguments and its two runs.
#pragma once

#include "models/common/model_io.h"
#include "qrorb/export.h"

namespace qrorb::streams::clchng {

// The first inlet substream whose 8-character name equals outlet substream j's; 0 when none.
qr_int matching_substream(qr_int nssin, qr_int ssrecin, qr_int ssrecout, qr_int j);

// The residual routine's passive arguments, gathered once from its C arguments (CLCHNG_OPT ..
// PHASE; QRORB_CLCHNG_CALL_ARGS names them as the entry points do).
struct Call {
  const qr_int* opt;
  qr_int nssin, ssrecin;
  const qr_int* ncompin;
  const qr_int* idsin;
  qr_int ldcin;
  qr_int nssout, ssrecout;
  const qr_int* ncompout;
  const qr_int* idsout;
  qr_int ldcout;
  qr_int* thermo_opt;
  qr_int phase;
  // Where the errors of the property calls count: the Jacobian driver's counter; none for the
  // residual routine, which has no error argument.
  qr_int* ierr = nullptr;
};
inline Call call_of(const qr_int* clchng_opt, const qr_int* nssin, const qr_int* ssrecin, const qr_int* ncompin,
                    const qr_int* idsin, const qr_int* ldcin, const qr_int* nssout, const qr_int* ssrecout,
                    const qr_int* ncompout, const qr_int* idsout, const qr_int* ldcout, qr_int* thermo_opt,
                    const qr_int* phase) {
  return Call{clchng_opt, *nssin,   *ssrecin, ncompin, idsin,      *ldcin, *nssout,
              *ssrecout,  ncompout, idsout,   *ldcout, thermo_opt, *phase, nullptr};
}

#define QRORB_CLCHNG_CALL_ARGS \
  clchng_opt, nssin, ssrecin, ncompin, idsin, ldcin, nssout, ssrecout, ncompout, idsout, ldcout, thermo_opt, phase

// The residual rows on the base policy and on the twin's; PROPREC receives the property calls of
// the unmatched substreams.
void residuals(const io::Plain& io, double* proprec, const Call& c);
void residuals(const io::Twin& io, const io::ActiveOut& proprec, const Call& c);

}  // namespace qrorb::streams::clchng
