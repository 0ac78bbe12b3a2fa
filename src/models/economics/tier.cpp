// The tier model: a total S split into n + 1 tiers at n cumulative limits. Residuals
// (KAV_TIERRES), their derivative twin (G_KAV_TIERRES) from one body, and the Jacobian driver.
#include "framework/guarded.h"
#include "framework/io_policy.h"
#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/common/stream_jac.h"
#include "models/economics/economics_twins.h"
#include "qrorb/economics.h"

namespace qrorb::economics {
namespace {

// The exact minimum; at a tie half of each argument's derivative (a + (b - a) / 2 has the value a
// exactly there).
template <class T>
T tie_min(const T& a, const T& b) {
  const double av = io::value_of(a), bv = io::value_of(b);
  if (av < bv) return a;
  if (bv < av) return b;
  return a + (b - a) * 0.5;
}

// Variables: S at 1, T_k at 1 + k (k = 1 .. n + 1), L_k at n + 2 + k (k = 1 .. n).
template <class Io>
void tier_rows(const Io& io, qr_int n, qr_int smooth, double e) {
  using T = typename Io::T;
  const T s = io.at(1);
  if (n < 0) {
    io.put(1, s);
    return;
  }
  auto m = [&](const T& a, const T& b) { return smooth != 0 ? guarded::dmin(a, b, e) : tie_min(a, b); };
  auto tier = [&](qr_int k) { return io.at(1 + k); };
  auto limit = [&](qr_int k) { return io.at(n + 2 + k); };
  T sum = T(0.0);
  for (qr_int k = 1; k <= n + 1; ++k) sum = sum + tier(k);
  io.put(1, s - sum);
  // The term with the upper limit is subtracted before the lower limit's is added.
  for (qr_int k = 1; k <= n - 1; ++k) io.put(k + 1, tier(k + 1) - m(s, limit(k + 1)) + m(s, limit(k)));
  if (n >= 1) io.put(n + 1, tier(n + 1) - s + m(s, limit(n)));
}

}  // namespace
}  // namespace qrorb::economics

using namespace qrorb;

// The model counts no error of its own and leaves the host's count as it stands.
extern "C" QRORB_API void KAV_TIERRES(const double* x, double* f, const qr_int* n, const qr_int* smooth,
                                      const double* e, qr_int*) {
  economics::tier_rows(io::Plain{x, f}, *n, *smooth, *e);
}

extern "C" void G_KAV_TIERRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                              double* g_f, const qr_int* ldg_f, const qr_int* n, const qr_int* smooth,
                              const double* e, qr_int*) {
  twin::run(*g_p, [&] { economics::tier_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, *n, *smooth, *e); });
}

extern "C" QRORB_API void KAV_TIERJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                      const qr_int* n, const qr_int* smooth, const double* e, const qr_int* gen_opt,
                                      const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr);
  jac::run_passes(call, [&](const jac::Pass& p) {
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { economics::tier_rows(io, *n, *smooth, *e); });
  });
}
