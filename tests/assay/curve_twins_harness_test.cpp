// The conversions' twins, the vector routines' twins and the decomposition's twin through the
// routine harness, each a model of its active inputs with its active outputs as residuals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "framework/blas1.h"
#include "models/assay/curve_twins.h"
#include "models/assay/svd_twins.h"
#include "qrorb/assay.h"
#include "qrorb/curvefit.h"
#include "qrorb/jacobian.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::RoutineModel;
using Int = std::int64_t;

// True when the direction count exceeds the limit KAV_MAXGROUP(). The models still make the call
// with that g_p, but load no derivatives and copy no results back into f and g_f.
bool stopped(Int g_p) { return g_p > KAV_MAXGROUP(); }

// n state variables laid out with an increment, values and derivative columns (one row per
// direction), as the vector routines take them.
struct Laid {
  Int n, inc, ld;
  std::vector<double> v, g;
  // Gaps take storage too: three elements with increment 2 need 1 + 2 * 2 = 5 slots, and each
  // slot, gaps included, gets lead derivative entries. The count must be at least 1. The size of g
  // is taken from v, so v has to stay declared before g.
  Laid(Int count, Int increment, Int lead)
      : n(count),
        inc(increment),
        ld(lead),
        v(static_cast<std::size_t>(1 + (count - 1) * std::abs(increment)), 0.0),
        g(v.size() * static_cast<std::size_t>(lead), 0.0) {}
  // Slot of the one-based element i. A negative increment stores the vector backwards, as BLAS
  // expects: with n = 3 and inc = -1, element 1 sits in slot 2 and element 3 in slot 0.
  std::size_t at(Int i) const { return static_cast<std::size_t>(inc >= 0 ? (i - 1) * inc : (n - i) * -inc); }
  // Scatters n contiguous values into their slots and regroups the derivatives from ldx to ld
  // entries per element. With the default g_p of 0 the inner loop never runs, so gx may be null.
  Laid& load(const double* x, const double* gx = nullptr, Int ldx = 0, Int g_p = 0) {
    for (Int i = 1; i <= n; ++i) {
      v[at(i)] = x[i - 1];
      for (Int k = 0; k < g_p; ++k)
        g[at(i) * static_cast<std::size_t>(ld) + static_cast<std::size_t>(k)] = gx[(i - 1) * ldx + k];
    }
    return *this;
  }
  // The inverse of load: gathers the elements in order, whatever the increment's sign. Only the
  // first g_p of the ldf entries per element are written; the rest keep what the caller had there.
  void store(double* f, double* gf = nullptr, Int ldf = 0, Int g_p = 0) const {
    for (Int i = 1; i <= n; ++i) {
      f[i - 1] = v[at(i)];
      for (Int k = 0; k < g_p; ++k)
        gf[(i - 1) * ldf + k] = g[at(i) * static_cast<std::size_t>(ld) + static_cast<std::size_t>(k)];
    }
  }
  // The start of the storage, which is what BLAS wants even for a negative increment, and not the
  // address of element 1.
  double* val() { return v.data(); }
  double* der() { return g.data(); }
};

int blas_int(Int v) { return static_cast<int>(v); }

// ---- conversions: the nine-point curve and ten requested temperatures in, the converted out.
const std::vector<double> kPct = {5, 10, 20, 30, 50, 60, 90, 95, 100, 105};
constexpr Int kRequested = 10;

// Kind 0 selects the D1160 conversion, for which cracking is not used; other kinds are handed on
// to the D86 conversion. Nine curve points and ten temperatures make 19 variables, so the dense
// Jacobian has 190 entries.
RoutineModel conversion(const char* name, Int kind, Int cracking) {
  RoutineModel m;
  m.name = name;
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = 9 + kRequested;
    neq = kRequested;
    nnz = nvar * neq;
  };
  m.residuals = [=](const double* x, double* f, Int&) {
    // The conversion is given f as its temperature array, so the incoming temperatures have to be
    // in place before the call.
    for (Int i = 0; i < kRequested; ++i) f[i] = x[9 + i];
    if (kind == 0) {
      KAV_D1160(x, kPct.data(), &kRequested, f, nullptr, nullptr);
    } else {
      KAV_D86(x, kPct.data(), &kRequested, f, &cracking, &kind, nullptr);
    }
  };
  m.twin = [=](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    // Laid serves here only to copy the temperatures' seeds from ldx to ldf entries per column.
    // They start at column 9 of g_x, after the curve's own.
    if (!stopped(g_p)) Laid(kRequested, 1, ldf).load(x + 9, g_x + 9 * ldx, ldx, g_p).store(f, g_f, ldf, g_p);
    if (kind == 0)
      G_KAV_D1160(&g_p, x, g_x, &ldx, kPct.data(), &kRequested, f, g_f, &ldf);
    else
      G_KAV_D86(&g_p, x, g_x, &ldx, kPct.data(), &kRequested, f, g_f, &ldf, &cracking, &kind);
  };
  return m;
}

// ---- vector routines.
RoutineModel rotation_construction() {
  RoutineModel m;
  m.name = "DROTG";
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = 2;
    neq = 4;
    nnz = 8;
  };
  m.residuals = [](const double* x, double* f, Int&) {
    // drotg_ overwrites its first two arguments, so it works on copies in f, and all four
    // arguments end up as residuals.
    f[0] = x[0];
    f[1] = x[1];
    drotg_(&f[0], &f[1], &f[2], &f[3]);
  };
  m.twin = [](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    Laid ab(2, 1, ldf), cs(2, 1, ldf);
    ab.load(x, g_x, ldx, stopped(g_p) ? 0 : g_p);
    G_DROTG(&g_p, ab.val(), ab.der(), &ldf, ab.val() + 1, ab.der() + ldf, &ldf, cs.val(), cs.der(), &ldf,
            cs.val() + 1, cs.der() + ldf, &ldf);
    if (stopped(g_p)) return;
    ab.store(f, g_f, ldf, g_p);
    cs.store(f + 2, g_f + 2 * ldf, ldf, g_p);
  };
  return m;
}

// A routine of two vectors x and y of n elements with increments ix and iy, both written
// (rotation by the state's last two values c and s, or exchange).
RoutineModel pair_of_vectors(const char* name, Int n, Int ix, Int iy, bool rotate) {
  RoutineModel m;
  m.name = name;
  m.sizes = [=](Int& nvar, Int& neq, Int& nnz) {
    // With n = 3 the rotation has 2 * 3 + 2 = 8 variables and 6 residuals; the exchange has 6 of
    // each.
    nvar = 2 * n + (rotate ? 2 : 0);
    neq = 2 * n;
    nnz = nvar * neq;
  };
  m.residuals = [=](const double* x, double* f, Int&) {
    Laid a(n, ix, 1), b(n, iy, 1);
    a.load(x);
    b.load(x + n);
    const int in = blas_int(n), jx = blas_int(ix), jy = blas_int(iy);
    if (rotate)
      drot_(&in, a.val(), &jx, b.val(), &jy, x + 2 * n, x + 2 * n + 1);
    else
      dswap_(&in, a.val(), &jx, b.val(), &jy);
    a.store(f);
    b.store(f + n);
  };
  m.twin = [=](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    const Int w = stopped(g_p) ? 0 : g_p;
    Laid a(n, ix, ldf), b(n, iy, ldf);
    a.load(x, g_x, ldx, w);
    b.load(x + n, g_x + n * ldx, ldx, w);
    // The vectors' derivatives were regrouped to ldf entries per element, but c and s are read
    // straight from the state and so keep the leading dimension ldx.
    if (rotate)
      G_DROT(&g_p, &n, a.val(), a.der(), &ldf, &ix, b.val(), b.der(), &ldf, &iy, x + 2 * n, g_x + 2 * n * ldx, &ldx,
             x + 2 * n + 1, g_x + (2 * n + 1) * ldx, &ldx);
    else
      G_DSWAP(&g_p, &n, a.val(), a.der(), &ldf, &ix, b.val(), b.der(), &ldf, &iy);
    if (stopped(g_p)) return;
    a.store(f, g_f, ldf, g_p);
    b.store(f + n, g_f + n * ldf, ldf, g_p);
  };
  return m;
}

// y + a x (the state: a, x, y) or a x (the state: a, x), each of n elements.
RoutineModel scaled_vector(const char* name, Int n, Int ix, Int iy, bool add) {
  RoutineModel m;
  m.name = name;
  m.sizes = [=](Int& nvar, Int& neq, Int& nnz) {
    nvar = 1 + (add ? 2 : 1) * n;
    neq = n;
    nnz = nvar * neq;
  };
  m.residuals = [=](const double* x, double* f, Int&) {
    Laid a(n, ix, 1), b(n, iy, 1);
    // x[0] is the scalar, so the first vector starts at x + 1 and the second, when there is one,
    // at x + 1 + n.
    a.load(x + 1);
    const int in = blas_int(n), jx = blas_int(ix), jy = blas_int(iy);
    if (add) {
      b.load(x + 1 + n);
      daxpy_(&in, x, a.val(), &jx, b.val(), &jy);
      b.store(f);
    } else {
      dscal_(&in, x, a.val(), &jx);
      a.store(f);
    }
  };
  m.twin = [=](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    const Int w = stopped(g_p) ? 0 : g_p;
    Laid a(n, ix, ldf), b(n, iy, ldf);
    a.load(x + 1, g_x + ldx, ldx, w);
    if (add) {
      b.load(x + 1 + n, g_x + (1 + n) * ldx, ldx, w);
      G_DAXPY(&g_p, &n, x, g_x, &ldx, a.val(), a.der(), &ldf, &ix, b.val(), b.der(), &ldf, &iy);
      if (!stopped(g_p)) b.store(f, g_f, ldf, g_p);
    } else {
      G_DSCAL(&g_p, &n, x, g_x, &ldx, a.val(), a.der(), &ldf, &ix);
      if (!stopped(g_p)) a.store(f, g_f, ldf, g_p);
    }
  };
  return m;
}

// The dot product of x and y, or the norm of x.
RoutineModel reduction(const char* name, Int n, Int ix, Int iy, bool dot) {
  RoutineModel m;
  m.name = name;
  m.sizes = [=](Int& nvar, Int& neq, Int& nnz) {
    nvar = (dot ? 2 : 1) * n;
    neq = 1;
    nnz = nvar;
  };
  m.residuals = [=](const double* x, double* f, Int&) {
    Laid a(n, ix, 1), b(n, iy, 1);
    a.load(x);
    const int in = blas_int(n), jx = blas_int(ix), jy = blas_int(iy);
    if (dot) {
      b.load(x + n);
      f[0] = ddot_(&in, a.val(), &jx, b.val(), &jy);
    } else {
      f[0] = dnrm2_(&in, a.val(), &jx);
    }
  };
  m.twin = [=](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    const Int w = stopped(g_p) ? 0 : g_p;
    Laid a(n, ix, ldf), b(n, iy, ldf);
    a.load(x, g_x, ldx, w);
    if (dot) b.load(x + n, g_x + n * ldx, ldx, w);
    // The twin returns the value and writes the derivatives of the single residual directly into
    // g_f, so no store is needed; the value goes to f only when the call was not stopped.
    const double r = dot ? G_DDOT(&g_p, &n, a.val(), a.der(), &ldf, &ix, b.val(), b.der(), &ldf, &iy, g_f, &ldf)
                         : G_DNRM2(&g_p, &n, a.val(), a.der(), &ldf, &ix, g_f, &ldf);
    if (!stopped(g_p)) f[0] = r;
  };
  return m;
}

// The decomposition of a 5 by 3 matrix as the fit calls it (job 21, u in the matrix's array):
// the singular values, u and v.
constexpr Int kRows = 5, kCols = 3;
RoutineModel decomposition() {
  RoutineModel m;
  m.name = "DSVDC";
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = kRows * kCols;
    // 3 singular values, 15 elements of u and 9 of v make 27 residuals, in that order.
    neq = kCols + kRows * kCols + kCols * kCols;
    nnz = nvar * neq;
  };
  m.residuals = [](const double* x, double* f, Int& errors) {
    // The decomposition replaces the matrix by u, so it runs on a copy; the singular values and v
    // go directly to their places in f, at offsets 0 and 3 + 15 = 18.
    std::vector<double> a(x, x + kRows * kCols), e(kCols), work(kRows);
    const Int job = 21;
    Int info = 0;
    DSVDC(a.data(), &kRows, &kRows, &kCols, f, e.data(), a.data(), &kRows, f + kCols + kRows * kCols, &kCols,
          work.data(), &job, &info);
    std::copy(a.begin(), a.end(), f + kCols);
    errors += info;
  };
  m.twin = [](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int& errors) {
    const Int w = stopped(g_p) ? 0 : g_p;
    Laid a(kRows * kCols, 1, ldf), s(kCols, 1, ldf), e(kCols, 1, ldf), v(kCols * kCols, 1, ldf), work(kRows, 1, ldf);
    a.load(x, g_x, ldx, w);
    const Int job = 21;
    Int info = 0;
    // The matrix and u share one value array and one derivative array, matching the in-place call
    // in the residuals.
    G_DSVDC(&g_p, a.val(), a.der(), &ldf, &kRows, &kRows, &kCols, s.val(), s.der(), &ldf, e.val(), e.der(), &ldf,
            a.val(), a.der(), &ldf, &kRows, v.val(), v.der(), &ldf, &kCols, work.val(), work.der(), &ldf, &job,
            &info);
    // Leaving here keeps info out of the error count as well as the results out of f.
    if (stopped(g_p)) return;
    errors += info;
    s.store(f, g_f, ldf, g_p);
    a.store(f + kCols, g_f + kCols * ldf, ldf, g_p);
    v.store(f + kCols + kRows * kCols, g_f + (kCols + kRows * kCols) * ldf, ldf, g_p);
  };
  return m;
}

QRORB_ROUTINE_HARNESS(
    D86Standard, [] { return conversion("D86_STANDARD", 1, 1); }, "assay/conversions.states");
QRORB_ROUTINE_HARNESS(
    D86Power, [] { return conversion("D86_POWER", 2, 0); }, "assay/conversions.states");
QRORB_ROUTINE_HARNESS(
    D86PowerCracking, [] { return conversion("D86_POWER_CRACKING", 2, 1); }, "assay/conversions.states");
QRORB_ROUTINE_HARNESS(
    D1160, [] { return conversion("D1160", 0, 0); }, "assay/conversions.states");
QRORB_ROUTINE_HARNESS(Drotg, rotation_construction, "assay/drotg.states");
// Increments 2 and -1 spread x over five slots with gaps and store y backwards, which covers both
// branches of Laid::at.
QRORB_ROUTINE_HARNESS(
    Drot, [] { return pair_of_vectors("DROT", 3, 2, -1, true); }, "assay/drot.states");
QRORB_ROUTINE_HARNESS(
    Dswap, [] { return pair_of_vectors("DSWAP", 3, -1, 2, false); }, "assay/dswap.states");
QRORB_ROUTINE_HARNESS(
    Daxpy, [] { return scaled_vector("DAXPY", 4, 1, 3, true); }, "assay/daxpy.states");
QRORB_ROUTINE_HARNESS(
    Dscal, [] { return scaled_vector("DSCAL", 4, 2, 1, false); }, "assay/dscal.states");
QRORB_ROUTINE_HARNESS(
    Ddot, [] { return reduction("DDOT", 6, -2, 1, true); }, "assay/ddot.states");
// The norm uses only x; the increment 1 given for y just sizes a vector that goes unread.
QRORB_ROUTINE_HARNESS(
    Dnrm2, [] { return reduction("DNRM2", 5, 2, 1, false); }, "assay/dnrm2.states");
QRORB_ROUTINE_HARNESS(Dsvdc, decomposition, "assay/dsvdc.states");

}  // namespace
