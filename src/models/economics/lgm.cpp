// The linear gain model y = b + G u: residuals (KAV_LGMRES), their derivative twin (G_KAV_LGMRES)
// from one body, and the Jacobian driver over the shared pass loop.
#include "framework/io_policy.h"
#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/common/stream_jac.h"
#include "models/economics/economics_twins.h"
#include "qrorb/economics.h"

namespace qrorb::economics {
namespace {

// Row i: y_i - b_i - sum_j G_ij u_j. Variables: u (nu), y (ny), G row by row (ny x nu), b (ny).
template <class Io>
void lgm_rows(const Io& io, qr_int nu, qr_int ny) {
  using T = typename Io::T;
  const qr_int u0 = 0, y0 = nu, g0 = nu + ny, b0 = nu + ny + nu * ny;
  for (qr_int i = 1; i <= ny; ++i) {
    T sum = T(0.0);
    for (qr_int j = 1; j <= nu; ++j) sum = sum + io.at(g0 + (i - 1) * nu + j) * io.at(u0 + j);
    io.put(i, io.at(y0 + i) - io.at(b0 + i) - sum);
  }
}

}  // namespace
}  // namespace qrorb::economics

using namespace qrorb;

// The model counts no error of its own and leaves the host's count as it stands (clearing it
// would lose an error counted earlier in the same evaluation).
extern "C" QRORB_API void KAV_LGMRES(const double* x, double* f, const qr_int* nu, const qr_int* ny, const qr_int*,
                                     qr_int*) {
  economics::lgm_rows(io::Plain{x, f}, *nu, *ny);
}

extern "C" void G_KAV_LGMRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                             double* g_f, const qr_int* ldg_f, const qr_int* nu, const qr_int* ny, const qr_int*,
                             qr_int*) {
  twin::run(*g_p, [&] { economics::lgm_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, *nu, *ny); });
}

extern "C" QRORB_API void KAV_LGMJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                     double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                     const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                     const qr_int* nu, const qr_int* ny, const qr_int* gen_opt, const void*,
                                     const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr);
  jac::run_passes(call, [&](const jac::Pass& p) {
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { economics::lgm_rows(io, *nu, *ny); });
  });
}
