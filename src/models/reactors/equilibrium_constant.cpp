/*
 * Computes the logarithm of a reaction's equilibrium constant, once on plain doubles and once on
 * the forward-mode type that carries derivatives. Both overloads walk the substreams and add each
 * one's weighted Gibbs energies before the next substream overwrites the shared array g. The two C
 * entry points pack their arguments into a Reaction and call the matching overload. A change to
 * the formula has to be made in both overloads, or values and derivatives drift apart.
 */
#include "models/reactors/equilibrium_constant.h"

#include "framework/twin.h"
#include "qrorb/inquiries.h"
#include "qrorb/props.h"
#include "qrorb/thermo.h"

namespace qrorb::reactors {
namespace {

void substream_name(const Reaction& r, qr_int k, char (&name)[8]) { KAV_INQ_SSNAME(&r.ssrec, &k, name, 8); }
double gas_constant() { return TFTOOL_PPGLOB[2]; }

}  // namespace

// With coefficients -1 and 1 and energies 10 and 4 the sum is -6, so the result is 6 / (R T').
double ln_k(const Reaction& r, double t, double dt, double p, double* g) {
  double tp = t + dt, s = 0.0;
  for (qr_int k = 1; k <= r.nss; ++k) {
    char name[8];
    substream_name(r, k, name);
    const qr_int n = r.ncomp[k - 1];
    if (n <= 0) continue;
    KAV_IGTHERMO(&n, r.cids + (k - 1) * r.ldc, r.thermo_opt, &tp, &p, name, g, 8);
    for (qr_int i = 0; i < n; ++i) {
      const double nu = r.nu[(k - 1) * r.ldc + i];
      // Skipping a zero coefficient also keeps a non-finite energy of an uninvolved component from
      // turning the sum into NaN.
      if (nu != 0.0) s += nu * g[i];
    }
  }
  return -s / (tp * gas_constant());
}

ad::Fwd ln_k(const Reaction& r, const ad::Fwd& t, const ad::Fwd& dt, const ad::Fwd& p, const io::ActiveOut& g) {
  ad::Fwd tp = t + dt, s(0.0);
  const qr_int width = ad::width(), ld = ad::kMaxDirections;
  for (qr_int k = 1; k <= r.nss; ++k) {
    char name[8];
    substream_name(r, k, name);
    const qr_int n = r.ncomp[k - 1];
    if (n <= 0) continue;
    // The bridge raises and lowers the temperature through its pointer, so it works on a copy and
    // tp keeps its exact value for the division below.
    double tv = tp.v, pv = p.v;
    G_KAV_IGTHERMO(&width, &n, r.cids + (k - 1) * r.ldc, r.thermo_opt, &tv, tp.d, &ld, &pv, p.d, &ld, name, g.v, g.d,
                   &g.ld, 8);
    for (qr_int i = 0; i < n; ++i) {
      const double nu = r.nu[(k - 1) * r.ldc + i];
      if (nu != 0.0) s = s + nu * twin::in(g, i + 1);
    }
  }
  // The division adds the derivative of 1 / T' itself; the bridge supplies only the slopes of the
  // energies.
  return -s / (tp * gas_constant());
}

}  // namespace qrorb::reactors

using namespace qrorb;

extern "C" void KAV_REQUILKEQ(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* cids,
                              const qr_int* ldc, qr_int* thermo_opt, const double* t, const double* dt,
                              const double* p, double* g, const double* nu, double* lnk) {
  *lnk = reactors::ln_k({*nss, *ssrec, ncomp, cids, *ldc, thermo_opt, nu}, *t, *dt, *p, g);
}

extern "C" void G_KAV_REQUILKEQ(const qr_int* g_p, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                                const qr_int* cids, const qr_int* ldc, qr_int* thermo_opt, const double* t,
                                const double* g_t, const qr_int* ldg_t, const double* dt, const double* g_dt,
                                const qr_int* ldg_dt, const double* p, const double* g_pr, const qr_int* ldg_pr,
                                double* g, double* g_g, const qr_int* ldg_g, const double* nu, double* lnk,
                                double* g_lnk, const qr_int* ldg_lnk) {
  twin::run(*g_p, [&] {
    const ad::Fwd v = reactors::ln_k({*nss, *ssrec, ncomp, cids, *ldc, thermo_opt, nu}, twin::in(t, g_t, *ldg_t),
                                     twin::in(dt, g_dt, *ldg_dt), twin::in(p, g_pr, *ldg_pr), {g, g_g, *ldg_g});
    twin::out(v, lnk, g_lnk, *ldg_lnk);
  });
}
