// Derivative twins of the guarded functions: each runs the base template on ad::Fwd.
#include "framework/guarded.h"
#include "framework/twin.h"
#include "qrorb/guarded.h"
#include "qrorb_common/text_field.h"

namespace {

using qrorb::ad::Fwd;
namespace g = qrorb::guarded;
namespace tw = qrorb::twin;

// A function of one active argument: reads x, runs f, writes the result's derivatives.
template <class F>
double unary_twin(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* g_res, F f) {
  return tw::run(*g_p, [&] {
    const Fwd r = f(tw::in(x, g_x, *ldg_x));
    tw::out_derivatives(r, g_res, 0);
    return r.v;
  });
}

// Table entries read from (value, derivative array, leading dimension) triples.
struct TwinTable {
  const double* xt;
  const double* g_xt;
  qr_int ld_x;
  const double* yt;
  const double* g_yt;
  qr_int ld_y;
  double xv(qr_int j) const { return xt[j - 1]; }
  Fwd x(qr_int j) const { return tw::in(xt, g_xt, ld_x, j); }
  Fwd y(qr_int j) const { return tw::in(yt, g_yt, ld_y, j); }
};

}  // namespace

extern "C" {

QRORB_API double G_KAV_DEXP(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x,
                            double* g_res, const qr_int*) {
  return unary_twin(g_p_, x, g_x, ldg_x, g_res, [](const Fwd& v) { return g::dexp(v); });
}
QRORB_API double KAV_GDEXP(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x, double* g_res,
                           const qr_int* ldg_res) {
  return G_KAV_DEXP(g_p_, x, g_x, ldg_x, g_res, ldg_res);
}
QRORB_API double G_KAV_DEXP1(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x,
                             double* g_res, const qr_int*) {
  return unary_twin(g_p_, x, g_x, ldg_x, g_res, [](const Fwd& v) { return g::dexp1(v); });
}
QRORB_API double G_KAV_DLN(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x, double* g_res,
                           const qr_int*) {
  return unary_twin(g_p_, x, g_x, ldg_x, g_res, [](const Fwd& v) { return g::dln(v); });
}
QRORB_API double G_KAV_DLOG1(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x,
                             const double* floor, double* g_res, const qr_int*) {
  const double f = *floor;
  return unary_twin(g_p_, x, g_x, ldg_x, g_res, [f](const Fwd& v) { return g::dlog1(v, f); });
}
QRORB_API double G_KAV_SLN(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x, double* g_res,
                           const qr_int*) {
  return unary_twin(g_p_, x, g_x, ldg_x, g_res, [](const Fwd& v) { return g::sln(v); });
}
QRORB_API double G_KAV_DSQRT(const qr_int* g_p_, const double* x, const double* g_x, const qr_int* ldg_x,
                             double* g_res, const qr_int*) {
  return unary_twin(g_p_, x, g_x, ldg_x, g_res, [](const Fwd& v) { return g::dsqrt(v); });
}

QRORB_API double G_KAV_DMIN(const qr_int* g_p_, const double* a, const double* g_a, const qr_int* ldg_a,
                            const double* b, const double* g_b, const qr_int* ldg_b, const double* e, double* g_res,
                            const qr_int*) {
  return tw::run(*g_p_, [&] {
    const Fwd r = g::dmin(tw::in(a, g_a, *ldg_a), tw::in(b, g_b, *ldg_b), *e);
    tw::out_derivatives(r, g_res, 0);
    return r.v;
  });
}
QRORB_API double G_KAV_DMAX(const qr_int* g_p_, const double* a, const double* g_a, const qr_int* ldg_a,
                            const double* b, const double* g_b, const qr_int* ldg_b, const double* e, double* g_res,
                            const qr_int*) {
  return tw::run(*g_p_, [&] {
    const Fwd r = g::dmax(tw::in(a, g_a, *ldg_a), tw::in(b, g_b, *ldg_b), *e);
    tw::out_derivatives(r, g_res, 0);
    return r.v;
  });
}

QRORB_API void G_KAV_LINTERP(const qr_int* g_p_, const qr_int* n, const double* xt, const double* g_xt,
                             const qr_int* ldg_xt, const double* yt, const double* g_yt, const qr_int* ldg_yt,
                             const double* x, const double* g_x, const qr_int* ldg_x, double* y, double* g_y,
                             const qr_int* ldg_y) {
  tw::run(*g_p_, [&] {
    const TwinTable tab{xt, g_xt, *ldg_xt, yt, g_yt, *ldg_yt};
    tw::out(g::linterp(*n, tab, tw::in(x, g_x, *ldg_x)), y, g_y, *ldg_y);
  });
}

QRORB_API void G_KAV_LMTD(const qr_int* g_p_, const qr_int* mode, const double* d1, const double* g_d1,
                          const qr_int* ldg_d1, const double* d2, const double* g_d2, const qr_int* ldg_d2,
                          double* lm, double* g_lm, const qr_int* ldg_lm) {
  tw::run(*g_p_,
          [&] { tw::out(g::lmtd(*mode, tw::in(d1, g_d1, *ldg_d1), tw::in(d2, g_d2, *ldg_d2)), lm, g_lm, *ldg_lm); });
}

QRORB_API void G_KAV_EPOWDX(const qr_int* g_p_, const double* b, const double* g_b, const qr_int* ldg_b,
                            const double* p, double* y, double* g_y, const qr_int* ldg_y, double* dydb, double* dydp,
                            const double* t, const qr_logical* deriv) {
  tw::run(*g_p_, [&] {
    tw::out(g::epow(tw::in(b, g_b, *ldg_b), *p, *t, dydb, dydp, qrorb::text::is_true(*deriv)), y, g_y, *ldg_y);
  });
}

}  // extern "C"
