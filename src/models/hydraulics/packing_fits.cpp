// KAV_DPDUMP and KAV_DPSTRUC, and their derivative twins (not exported) on the forward-mode
// type: g_p_, then (value, derivatives, leading dimension) of the result, a and c.
#include "models/hydraulics/packing_fits.h"

#include "framework/active.h"
#include "models/hydraulics/packing_twins.h"
#include "qrorb/hydraulics.h"

using namespace qrorb;

namespace {

// Shared by both twins: a and c are read with their derivatives, the fit runs on the forward-mode
// type, and the result's value and derivatives are stored in y and g_y. The index 1 picks the
// first element of each argument.
template <class Fit>
void fit_twin(const qr_int* g_p, double* y, double* g_y, const qr_int* ldg_y, const double* a, const double* g_a,
              const qr_int* ldg_a, const double* c, const double* g_c, const qr_int* ldg_c, Fit fit) {
  twin::run(*g_p, [&] {
    const ad::Fwd r = fit(twin::in(twin::Active{a, g_a, *ldg_a}, 1), twin::in(twin::Active{c, g_c, *ldg_c}, 1));
    twin::out(r, twin::ActiveOut{y, g_y, *ldg_y}, 1);
  });
}

}  // namespace

// A polynomial with no exponential, so the result can be negative: a = 1, c = 0 gives -1.320325.
extern "C" QRORB_API void KAV_DPDUMP(double* y, const double* a, const double* c) {
  *y = hydraulics::dumped_fit(*a, *c);
}

// At a = 0 the result no longer depends on c: the exponent is 9.82797e-4 / 4.66172e-4, about
// 2.108.
extern "C" QRORB_API void KAV_DPSTRUC(double* y, const double* a, const double* c) {
  *y = hydraulics::structured_fit(*a, *c);
}

extern "C" void G_KAV_DPDUMP(const qr_int* g_p, double* y, double* g_y, const qr_int* ldg_y, const double* a,
                             const double* g_a, const qr_int* ldg_a, const double* c, const double* g_c,
                             const qr_int* ldg_c) {
  // The lambda is needed because a function template cannot be passed as an argument without
  // fixing its type.
  fit_twin(g_p, y, g_y, ldg_y, a, g_a, ldg_a, c, g_c, ldg_c,
           [](const ad::Fwd& x, const ad::Fwd& z) { return hydraulics::dumped_fit(x, z); });
}

extern "C" void G_KAV_DPSTRUC(const qr_int* g_p, double* y, double* g_y, const qr_int* ldg_y, const double* a,
                              const double* g_a, const qr_int* ldg_a, const double* c, const double* g_c,
                              const qr_int* ldg_c) {
  fit_twin(g_p, y, g_y, ldg_y, a, g_a, ldg_a, c, g_c, ldg_c,
           [](const ad::Fwd& x, const ad::Fwd& z) { return hydraulics::structured_fit(x, z); });
}
