// The utility model: n flows rated on one scale and rate, with derived amounts (modes 1 and 2)
// and a composition-averaged factor (mode 2). Sizes, residuals (KAV_UTILITYRES) and their
// derivative twin (G_KAV_UTILITYRES) from one body.
#include <algorithm>
#include <cmath>

#include "framework/io_policy.h"
#include "framework/twin.h"
#include "models/economics/economics_twins.h"
#include "models/economics/utility_rows.h"
#include "qrorb/economics.h"
#include "qrorb/wksmgr.h"

namespace qrorb::economics {

// Every mode other than 0 and 2 is mode 1.
qr_int utility_mode(qr_int mode) { return mode == 0 || mode == 2 ? mode : 1; }

namespace {

// Variables: f (n), y (n), S, a, b, c, z (n), T, then d, e, v (n), V in modes 1 and 2, then x
// (nc) in mode 2. |x| takes the slope +1 at 0 (the forward-mode convention).
template <class Io>
void utility_rows(const Io& io, const UtilityArgs& u) {
  using T = typename Io::T;
  const qr_int n = u.n;
  const qr_int f0 = 0, y0 = n, s = 2 * n + 1, a = 2 * n + 2, b = 2 * n + 3, c = 2 * n + 4, z0 = 2 * n + 4,
               tot = 3 * n + 5;
  const T scale = abs(io.at(a));
  qr_int row = 0;
  for (qr_int i = 1; i <= n; ++i) io.put(++row, abs(io.at(f0 + i)) - io.at(y0 + i) * scale);
  T sum = T(0.0);
  for (qr_int i = 1; i <= n; ++i) sum = sum + io.at(y0 + i);
  io.put(++row, io.at(s) - sum);
  io.put(++row, scale * io.at(c) - io.at(b));
  for (qr_int i = 1; i <= n; ++i) io.put(++row, io.at(z0 + i) - abs(io.at(f0 + i)) * io.at(c));
  sum = T(0.0);
  for (qr_int i = 1; i <= n; ++i) sum = sum + io.at(z0 + i);
  io.put(++row, io.at(tot) - sum);
  const qr_int mode = utility_mode(u.mode);
  if (mode == 0) return;
  const qr_int d = 3 * n + 6, e = 3 * n + 7, v0 = 3 * n + 7, vt = 4 * n + 8, x0 = 4 * n + 8;
  for (qr_int i = 1; i <= n; ++i) io.put(++row, io.at(v0 + i) * io.at(e) - abs(io.at(f0 + i)) * io.at(d));
  sum = T(0.0);
  for (qr_int i = 1; i <= n; ++i) sum = sum + io.at(v0 + i);
  io.put(++row, sum - io.at(vt));
  if (mode != 2) return;
  // The composition average of C with weights x A (form 1), x (form 2) or x A / B (any other).
  auto weight = [&](qr_int k) -> T {
    const T xk = io.at(x0 + k);
    if (u.form == 1) return xk * u.a[k - 1];
    if (u.form == 2) return xk;
    return xk * u.a[k - 1] / u.b[k - 1];
  };
  T w = T(0.0);
  for (qr_int k = 1; k <= u.nc; ++k) w = w + weight(k);
  const double wv = io::value_of(w);
  if (u.nc >= 1 && wv > 0.0) {
    T avg = T(0.0);
    for (qr_int k = 1; k <= u.nc; ++k) {
      const T xk = io.at(x0 + k);
      if (u.form == 1)
        avg = avg + u.c[k - 1] * xk * u.a[k - 1] / w;
      else if (u.form == 2)
        avg = avg + u.c[k - 1] * xk / w;
      else
        avg = avg + u.c[k - 1] * xk * u.a[k - 1] / (w * u.b[k - 1]);
    }
    io.put(++row, avg - io.at(d));
  } else {
    io.put(++row, -io.at(d));
  }
}

}  // namespace

void utility_residuals(const io::Plain& io, const UtilityArgs& u) { utility_rows(io, u); }
void utility_residuals(const io::Twin& io, const UtilityArgs& u) { utility_rows(io, u); }

qr_int utility_components() { return WKS_NCOMP[WKS_NCOMP_COMPONENTS]; }

}  // namespace qrorb::economics

using namespace qrorb;

extern "C" QRORB_API void KAV_UTILITYNMZ(const void*, const qr_int* n, qr_int* nvar, qr_int* neq, qr_int* nnz,
                                         const qr_int* mode) {
  // A negative flow count sizes as none, as the residuals read it.
  const qr_int k = std::max<qr_int>(*n, 0), m = economics::utility_mode(*mode);
  if (m == 0) {
    *nvar = 3 * k + 5, *neq = 2 * k + 3, *nnz = 8 * k + 5;
  } else if (m == 1) {
    *nvar = 4 * k + 8, *neq = 3 * k + 4, *nnz = 13 * k + 6;
  } else {
    const qr_int nc = economics::utility_components();
    *nvar = 4 * k + 8 + nc, *neq = 3 * k + 5, *nnz = 13 * k + 7 + nc;
  }
}

extern "C" QRORB_API void KAV_UTILITYRES(const char*, const double* x, double* f, const qr_int* nc, const double* a,
                                         const double* b, const double* c, const qr_int* n, const qr_int* mode,
                                         const qr_int* form, const void*, const void*, const void*, const void*,
                                         const qr_int*, const void*, const void*, const qr_int*, qr_int*, qr_len) {
  economics::utility_residuals(io::Plain{x, f}, economics::utility_args(nc, a, b, c, n, mode, form));
}

extern "C" void G_KAV_UTILITYRES(const qr_int* g_p, const char*, const double* x, const double* g_x,
                                 const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                                 const double* a, const double* b, const double* c, const qr_int* n,
                                 const qr_int* mode, const qr_int* form, const void*, const void*, const void*,
                                 const void*, const qr_int*, const void*, const void*, const qr_int*, qr_int*,
                                 qr_len) {
  twin::run(*g_p, [&] {
    economics::utility_residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}},
                                 economics::utility_args(nc, a, b, c, n, mode, form));
  });
}
