// The multiple-source selector: outlet o follows the Lagrange interpolation at the selector s of
// the n values its sources offer (source q at node q). Residuals (KAV_MSRCRES), their derivative
// twin (G_KAV_MSRCRES) from one body, and the Jacobian driver.
#include "framework/io_policy.h"
#include "framework/jacobian_passes.h"
#include "framework/saved_state.h"
#include "framework/twin.h"
#include "models/common/stream_jac.h"
#include "models/measurement/measurement_twins.h"
#include "models/measurement/msrc_layout.h"
#include "qrorb/kavlink.h"
#include "qrorb/measurement.h"

namespace qrorb::measurement {
namespace {

// The Lagrange weight of node q among nodes 1..n at s.
template <class T>
T weight(const T& s, qr_int q, qr_int n) {
  T num = T(1.0);
  double den = 1.0;
  for (qr_int p = 1; p <= n; ++p) {
    if (p == q) continue;
    num = num * (s - static_cast<double>(p));
    den *= static_cast<double>(q - p);
  }
  return num / den;
}

// The structural form: whether "SPAR" was 1 when the routine was first called. The base routine
// and the twin each keep their own answer.
template <class Io>
bool structural() {
  static saved::Saved<bool> kept;
  return kept.get([] { return KAV_INT("SPAR", 4) == 1; });
}

template <class Io>
void selector_rows(const Io& io, const SelectorLayout& l) {
  using T = typename Io::T;
  if (!l.valid()) return;
  const bool spar = structural<Io>();
  const T s = io.at(SelectorLayout::selector);
  for (qr_int o = 1; o <= l.m; ++o) {
    T sum = T(0.0);
    if (spar) {
      sum = s;
      for (qr_int q = 1; q <= l.n; ++q) sum = sum + io.at(l.value(o, q));
      io.put(o, io.at(l.outlet(o)) + sum);
      continue;
    }
    for (qr_int q = 1; q <= l.n; ++q) sum = sum + weight(s, q, l.n) * io.at(l.value(o, q));
    io.put(o, io.at(l.outlet(o)) - sum);
  }
}

}  // namespace
}  // namespace qrorb::measurement

using namespace qrorb;

extern "C" QRORB_API void KAV_MSRCRES(const char*, const double* x, double* f, const qr_int* n, const qr_int* m,
                                      const qr_int* layout, qr_len) {
  measurement::selector_rows(io::Plain{x, f}, measurement::SelectorLayout{*n, *m, *layout});
}

extern "C" void G_KAV_MSRCRES(const qr_int* g_p, const char*, const double* x, const double* g_x, const qr_int* ldg_x,
                              double* f, double* g_f, const qr_int* ldg_f, const qr_int* n, const qr_int* m,
                              const qr_int* layout, const qr_int*, const void*, const qr_int*, qr_int*, qr_len) {
  twin::run(*g_p, [&] {
    measurement::selector_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}},
                               measurement::SelectorLayout{*n, *m, *layout});
  });
}

extern "C" QRORB_API void KAV_MSRCJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                      const qr_int* n, const qr_int* m, const qr_int* layout, const qr_int* gen_opt,
                                      const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr);
  const measurement::SelectorLayout l{*n, *m, *layout};
  jac::run_passes(call, [&](const jac::Pass& p) {
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { measurement::selector_rows(io, l); });
  });
}
