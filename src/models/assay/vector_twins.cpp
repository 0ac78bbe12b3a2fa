// Derivative twins of the level-1 vector routines: each runs the forward-mode operation of
// blas1_stepwise.h, whose values come from the system BLAS. The operations that write a vector
// go element by element in the base's order, so increments of any sign (0 included) and vectors
// that share elements behave as in the base; the reductions gather their elements first.
#include <cstdint>

#include "framework/arena.h"
#include "framework/blas1_stepwise.h"
#include "framework/twin.h"
#include "models/assay/svd_twins.h"

namespace {

using qrorb::ad::Fwd;
namespace tw = qrorb::twin;
namespace ops = qrorb::blas::stepwise;

// Element i (1-based) of an n-vector traversed with increment inc, as an offset from its start.
std::int64_t offset(std::int64_t i, std::int64_t n, std::int64_t inc) {
  // For n = 4 and inc = -2, element 1 lies at offset 6 and element 4 at 0, so offsets stay
  // non-negative for i in 1..n. An increment of 0 maps every i to offset 0.
  return inc >= 0 ? (i - 1) * inc : (n - i) * -inc;
}

// An active vector with an increment.
struct Strided {
  // Held as const so that one type serves read-only and writable vectors; put() casts this away.
  const double* value;
  const double* deriv;
  std::int64_t ld, inc, n;
  Fwd get(std::int64_t i) const {
    // Derivatives are stored ld apart per element, so the value offset is scaled by ld: with inc =
    // 2, ld = 3 and i = 3, the value is at 4 and its derivatives start at 12.
    const std::int64_t k = offset(i, n, inc);
    return tw::in(value + k, deriv + k * ld, ld);
  }
  // Only for vectors the caller passed as writable.
  void put(std::int64_t i, const Fwd& x) const {
    const std::int64_t k = offset(i, n, inc);
    tw::out(x, const_cast<double*>(value) + k, const_cast<double*>(deriv) + k * ld, ld);
  }
  // Packs the elements in traversal order into unit-stride storage, which lets a reduction run as
  // one call. The storage comes from the frame, so the pointer must not outlive it. Callers check
  // that n is positive first.
  Fwd* gather(tw::Frame& frame) const {
    Fwd* xs = frame.zeros(n).data();
    for (std::int64_t i = 1; i <= n; ++i) xs[i - 1] = get(i);
    return xs;
  }
};

}  // namespace

extern "C" {

void G_DROTG(const qr_int* g_p_, double* a, double* g_a, const qr_int* ldg_a, double* b, double* g_b,
             const qr_int* ldg_b, double* c, double* g_c, const qr_int* ldg_c, double* s, double* g_s,
             const qr_int* ldg_s) {
  tw::run(*g_p_, [&] {
    // a and b are both input and output, while c and s are only results and are not loaded. For a
    // = 3 and b = 4 the rotation has c = 0.6 and s = 0.8, and a becomes 5.
    Fwd fa = tw::in(a, g_a, *ldg_a), fb = tw::in(b, g_b, *ldg_b), fc, fs;
    ops::rotg(fa, fb, fc, fs);
    tw::out(fa, a, g_a, *ldg_a);
    tw::out(fb, b, g_b, *ldg_b);
    tw::out(fc, c, g_c, *ldg_c);
    tw::out(fs, s, g_s, *ldg_s);
  });
}

void G_DROT(const qr_int* g_p_, const qr_int* n, double* x, double* g_x, const qr_int* ldg_x, const qr_int* incx,
            double* y, double* g_y, const qr_int* ldg_y, const qr_int* incy, const double* c, const double* g_c,
            const qr_int* ldg_c, const double* s, const double* g_s, const qr_int* ldg_s) {
  tw::run(*g_p_, [&] {
    const Strided xs{x, g_x, *ldg_x, *incx, *n}, ys{y, g_y, *ldg_y, *incy, *n};
    // Read once before the loop, so stores into x or y cannot change the rotation midway.
    const Fwd fc = tw::in(c, g_c, *ldg_c), fs = tw::in(s, g_s, *ldg_s);
    for (std::int64_t i = 1; i <= *n; ++i) {
      // Both old values are needed for both results. With c = 0, s = 1, x = 2 and y = 3 the pair
      // becomes 3 and -2; reading x again after its store would give -3 for y.
      Fwd xi = xs.get(i), yi = ys.get(i);
      ops::rot(1, &xi, &yi, fc, fs);
      xs.put(i, xi);
      ys.put(i, yi);
    }
  });
}

void G_DSWAP(const qr_int* g_p_, const qr_int* n, double* x, double* g_x, const qr_int* ldg_x, const qr_int* incx,
             double* y, double* g_y, const qr_int* ldg_y, const qr_int* incy) {
  tw::run(*g_p_, [&] {
    const Strided xs{x, g_x, *ldg_x, *incx, *n}, ys{y, g_y, *ldg_y, *incy, *n};
    for (std::int64_t i = 1; i <= *n; ++i) {
      // Copies of both elements are taken before either store, or the second store would write
      // back the value just received. With both increments 0 and n = 2, the same pair is swapped
      // twice and ends as it began.
      const Fwd xi = xs.get(i), yi = ys.get(i);
      xs.put(i, yi);
      ys.put(i, xi);
    }
  });
}

double G_DDOT(const qr_int* g_p_, const qr_int* n, const double* x, const double* g_x, const qr_int* ldg_x,
              const qr_int* incx, const double* y, const double* g_y, const qr_int* ldg_y, const qr_int* incy,
              double* g_res, const qr_int* /*ldg_res*/) {
  return tw::run(*g_p_, [&] {
    Fwd r(0.0);
    // An empty vector skips the frame and returns 0 with zero derivatives.
    if (*n > 0) {
      tw::Frame frame;
      const Strided xs{x, g_x, *ldg_x, *incx, *n}, ys{y, g_y, *ldg_y, *incy, *n};
      // Each vector is gathered by its own increment: for n = 3, incx = 1 and incy = -1, the first
      // x is paired with the third stored y.
      r = ops::dot(*n, xs.gather(frame), ys.gather(frame));
    }
    tw::out_derivatives(r, g_res, 0);
    return r.v;
  });
}

void G_DAXPY(const qr_int* g_p_, const qr_int* n, const double* a, const double* g_a, const qr_int* ldg_a,
             const double* x, const double* g_x, const qr_int* ldg_x, const qr_int* incx, double* y, double* g_y,
             const qr_int* ldg_y, const qr_int* incy) {
  tw::run(*g_p_, [&] {
    if (*n <= 0 || *a == 0.0) return;
    const Fwd fa = tw::in(a, g_a, *ldg_a);
    const Strided xs{x, g_x, *ldg_x, *incx, *n}, ys{y, g_y, *ldg_y, *incy, *n};
    for (std::int64_t i = 1; i <= *n; ++i) {
      // Read inside the loop, not gathered ahead, so an x that overlaps y sees earlier stores.
      // With a = 1, n = 2, memory 1, 1, 1 and y starting one element after x, the result is 1, 2,
      // 3.
      const Fwd xi = xs.get(i);
      Fwd yi = ys.get(i);
      ops::axpy(1, fa, &xi, &yi);
      ys.put(i, yi);
    }
  });
}

void G_DSCAL(const qr_int* g_p_, const qr_int* n, const double* a, const double* g_a, const qr_int* ldg_a, double* x,
             double* g_x, const qr_int* ldg_x, const qr_int* incx) {
  tw::run(*g_p_, [&] {
    // Unlike the dot product and axpy, a zero or negative increment leaves the vector untouched
    // here.
    if (*n <= 0 || *incx <= 0) return;
    // Loaded before the loop, so the factor stays fixed even if a store reaches its memory.
    const Fwd fa = tw::in(a, g_a, *ldg_a);
    const Strided xs{x, g_x, *ldg_x, *incx, *n};
    for (std::int64_t i = 1; i <= *n; ++i) {
      Fwd xi = xs.get(i);
      ops::scal(1, fa, &xi);
      xs.put(i, xi);
    }
  });
}

double G_DNRM2(const qr_int* g_p_, const qr_int* n, const double* x, const double* g_x, const qr_int* ldg_x,
               const qr_int* incx, double* g_res, const qr_int* /*ldg_res*/) {
  return tw::run(*g_p_, [&] {
    Fwd r(0.0);
    // An empty vector or an increment below 1 gives a norm of 0 with zero derivatives, without
    // reading x.
    if (*n >= 1 && *incx >= 1) {
      tw::Frame frame;
      const Strided xs{x, g_x, *ldg_x, *incx, *n};
      // The norm is taken over all elements in one call, because it cannot be built up by
      // independent element steps as the scaling above is.
      r = ops::nrm2(*n, xs.gather(frame));
    }
    tw::out_derivatives(r, g_res, 0);
    return r.v;
  });
}

}  // extern "C"
