// The guarded functions' twins through the model harness: each is a model of its active
// arguments with one equation, its value.
#include <gtest/gtest.h>

#include <string>

#include "qrorb/guarded.h"
#include "qrorb/jacobian.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::RoutineModel;
using Int = std::int64_t;

// A function-style twin returns its value; above the direction limit the run stops and the
// caller does not use what it returns, so nothing is stored then.
using UnaryTwin = double (*)(const qr_int*, const double*, const double*, const qr_int*, double*, const qr_int*);
RoutineModel unary(const char* name, double (*base)(const double*), UnaryTwin twin) {
  RoutineModel m;
  m.name = name;
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) { nvar = neq = nnz = 1; };
  m.residuals = [base](const double* x, double* f, Int&) { f[0] = base(x); };
  m.twin = [twin](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    const double r = twin(&g_p, x, g_x, &ldx, g_f, &ldf);
    if (g_p <= KAV_MAXGROUP()) f[0] = r;
  };
  return m;
}

QRORB_ROUTINE_HARNESS(
    Dexp, [] { return unary("DEXP", KAV_DEXP, G_KAV_DEXP); }, "framework/unary.states");
QRORB_ROUTINE_HARNESS(
    Dln, [] { return unary("DLN", KAV_DLN, G_KAV_DLN); }, "framework/unary.states");
QRORB_ROUTINE_HARNESS(
    Dsqrt, [] { return unary("DSQRT", KAV_DSQRT, G_KAV_DSQRT); }, "framework/unary.states");
QRORB_ROUTINE_HARNESS(
    Sln, [] { return unary("SLN", KAV_SLN, G_KAV_SLN); }, "framework/unary.states");

RoutineModel lmtd(Int mode) {
  RoutineModel m;
  m.name = "LMTD" + std::to_string(mode);
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = 2;
    neq = 1;
    nnz = 2;
  };
  m.residuals = [mode](const double* x, double* f, Int&) { KAV_LMTD(&mode, &x[0], &x[1], f); };
  m.twin = [mode](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    G_KAV_LMTD(&g_p, &mode, &x[0], g_x, &ldx, &x[1], g_x + ldx, &ldx, f, g_f, &ldf);
  };
  return m;
}

QRORB_ROUTINE_HARNESS(
    Lmtd, [] { return lmtd(0); }, "framework/lmtd.states");

}  // namespace
