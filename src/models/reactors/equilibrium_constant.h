// ln K of one reaction from the components' ideal-gas Gibbs energies at the shifted temperature
// T' = T + dT: ln K = -sum(nu G) / (R T'), R the property system's gas constant. Values through
// KAV_IGTHERMO; derivatives through the hand-written bridge G_KAV_IGTHERMO, a forward difference
// in temperature (pressure taken as having no effect). Reused by any model that needs an
// equilibrium constant of the ideal-gas property call.
#pragma once

#include "framework/io_policy.h"
#include "qrorb/export.h"

namespace qrorb::reactors {

// One reaction over the substreams: NU is its LDC x NSS slice of coefficients.
struct Reaction {
  qr_int nss, ssrec;
  const qr_int *ncomp, *cids;
  qr_int ldc;
  qr_int* thermo_opt;
  const double* nu;
};

// G receives the Gibbs energies of the last substream (at least the largest NCOMP long).
double ln_k(const Reaction& r, double t, double dt, double p, double* g);
ad::Fwd ln_k(const Reaction& r, const ad::Fwd& t, const ad::Fwd& dt, const ad::Fwd& p, const io::ActiveOut& g);

}  // namespace qrorb::reactors

// The entry points (not exported): KAV_REQUILKEQ (12 arguments), its twin G_KAV_REQUILKEQ (23)
// and the bridge G_KAV_IGTHERMO (14 and the length of the substream name).
extern "C" {
void KAV_REQUILKEQ(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* cids, const qr_int* ldc,
                   qr_int* thermo_opt, const double* t, const double* dt, const double* p, double* g,
                   const double* nu, double* lnk);
void G_KAV_REQUILKEQ(const qr_int* g_p, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                     const qr_int* cids, const qr_int* ldc, qr_int* thermo_opt, const double* t, const double* g_t,
                     const qr_int* ldg_t, const double* dt, const double* g_dt, const qr_int* ldg_dt, const double* p,
                     const double* g_pr, const qr_int* ldg_pr, double* g, double* g_g, const qr_int* ldg_g,
                     const double* nu, double* lnk, double* g_lnk, const qr_int* ldg_lnk);
void G_KAV_IGTHERMO(const qr_int* g_p, const qr_int* nc, const qr_int* ids, const qr_int* thermo_opt, double* t,
                    const double* g_t, const qr_int* ldg_t, const double* p, const double* g_pr, const qr_int* ldg_pr,
                    const char* substream, double* g, double* g_g, const qr_int* ldg_g, qr_len substream_len);
}
