// KAV_VALVECV and its derivative twin G_KAV_VALVECV (internal: only the valve's twin calls it).
#include "models/valves/valve_cv.h"

#include "framework/twin.h"
#include "qrorb/valve.h"

// The flag keeps the caller's value when the table has fewer than two points, the lift lies beyond
// an end knot or the interval has no width, so a caller that reads it must set it first.
extern "C" QRORB_API double KAV_VALVECV(const qr_int*, const qr_int* n, const double* knots, const double* values,
                                        const double* slopes, const double* lift, const qr_logical* fallback,
                                        qr_logical* monotone) {
  // Only the lowest bit of the logical counts: -1 and 1 read as true, 0 as false.
  return qrorb::valves::cv_table(*n, knots, values, slopes, *lift, (*fallback & 1) != 0, *monotone);
}

extern "C" double G_KAV_VALVECV(const qr_int* g_p, const qr_int*, const qr_int* n, const double* knots,
                                const double* values, const double* slopes, const double* lift, const double* g_lift,
                                const qr_int*, const qr_logical* fallback, qr_logical* monotone, double* g_out,
                                const qr_int*) {
  return qrorb::twin::run(*g_p, [&] {
    // The lift alone carries derivatives: beyond an end knot of slope 2, a lift derivative of 3
    // gives 6.
    const qrorb::ad::Fwd y = qrorb::valves::cv_table(*n, knots, values, slopes, qrorb::twin::in(lift, g_lift, 1),
                                                     (*fallback & 1) != 0, *monotone);
    qrorb::twin::out_derivatives(y, g_out, 1);
    return y.v;
  });
}
