// G_KAV_IGTHERMO: the derivative bridge of the ideal-gas property call. The property system
// gives values only, so the temperature slope of each component's Gibbs energy is a forward
// difference with a relative step of 1e-6, stored along every direction in which the
// temperature moves (a non-zero seed counts as a unit seed); pressure is taken as having no
// effect. Inexact by design: the twin of ln K is exact given these slopes.
#include <cmath>
#include <vector>

#include "framework/work_slice.h"
#include "models/reactors/equilibrium_constant.h"
#include "qrorb/thermo.h"

extern "C" void G_KAV_IGTHERMO(const qr_int* g_p, const qr_int* nc, const qr_int* ids, const qr_int* thermo_opt,
                               double* t, const double* g_t, const qr_int*, const double* p, const double*,
                               const qr_int*, const char* substream, double* g, double* g_g, const qr_int* ldg_g,
                               qr_len substream_len) {
  const qr_int n = *nc > 0 ? *nc : 0;
  KAV_IGTHERMO(nc, ids, thermo_opt, t, p, substream, g, substream_len);
  // The raised temperature's values go into a slice of the host's work array; when the
  // allocator grants none, into a vector of the call's own.
  qrorb::framework::RealSlice slice(n);
  std::vector<double> local;
  double* raised = slice.data();
  if (raised == nullptr) {
    local.assign(static_cast<std::size_t>(n) + 1, 0.0);
    raised = local.data();
  }
  // At T = 0 a relative step would be 0: an absolute one of the same size takes its place.
  const double h = *t != 0.0 ? 1e-6 * *t : 1e-6;
  *t = *t + h;
  KAV_IGTHERMO(nc, ids, thermo_opt, t, p, substream, raised, substream_len);
  for (qr_int i = 0; i < n; ++i) {
    const double slope = (raised[i] - g[i]) / h;
    for (qr_int j = 0; j < *g_p; ++j) g_g[j + i * *ldg_g] = g_t[j] != 0.0 || std::isnan(g_t[j]) ? slope : 0.0;
  }
  *t = *t - h;
}
