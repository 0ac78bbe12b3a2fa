// The stream-class change's pieces shared between its entry points: the substream match by name
// and the derivative twin of the residuals.
#pragma once

#include "qrorb/export.h"

namespace qrorb::streams::clchng {

// The first inlet substream whose 8-character name equals outlet substream j's; 0 when none.
qr_int matching_substream(qr_int nssin, qr_int ssrecin, qr_int ssrecout, qr_int j);

}  // namespace qrorb::streams::clchng

// The derivative twin of KAV_CLCHNGRES (not exported): g_p_, X and F each with their derivative
// array and leading dimension, the residual arguments CLCHNG_OPT .. GEN_OPT, and PROPREC with its
// derivative array and leading dimension (24 arguments).
extern "C" void G_KAV_CLCHNGRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x,
                                double* f, double* g_f, const qr_int* ldg_f, const qr_int* clchng_opt,
                                const qr_int* nssin, const qr_int* ssrecin, const qr_int* ncompin,
                                const qr_int* idsin, const qr_int* ldcin, const qr_int* nssout,
                                const qr_int* ssrecout, const qr_int* ncompout, const qr_int* idsout,
                                const qr_int* ldcout, qr_int* thermo_opt, const qr_int* phase,
                                const qr_int* gen_opt, double* proprec, double* g_proprec,
                                const qr_int* ldg_proprec);
