// The mixture averages' twins through the model harness: each average is a model of the flows
// of three components with one equation per value it returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qrorb/components.h"
#include "startup/mixture_setup.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::RoutineModel;
using Int = std::int64_t;

constexpr Int kThree = 3;
const Int kIds[3] = {1, 2, 3};

// A model over the three flows; the components are stored on its first call in each test.
RoutineModel average(std::string name, Int neq) {
  RoutineModel m;
  m.name = std::move(name);
  m.sizes = [neq](Int& nvar, Int& eqs, Int& nnz) {
    nvar = kThree;
    eqs = neq;
    nnz = kThree * neq;
  };
  return m;
}

std::function<void()> once() {
  auto done = std::make_shared<bool>(false);
  return [done] {
    if (*done) return;
    qrorb::test::store_mixture_of_three();
    *done = true;
  };
}

RoutineModel molecular_weight() {
  RoutineModel m = average("STREAMMW", 1);
  const auto ready = once();
  m.residuals = [ready](const double* x, double* f, Int&) {
    ready();
    KAV_STREAMMW(&kThree, kIds, x, f);
  };
  m.twin = [ready](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    ready();
    G_KAV_STREAMMW(&g_p, &kThree, kIds, x, g_x, &ldx, f, g_f, &ldf);
  };
  return m;
}

RoutineModel standard_volume() {
  RoutineModel m = average("STDMVOL", 1);
  const auto ready = once();
  m.residuals = [ready](const double* x, double* f, Int&) {
    ready();
    KAV_STDMVOL(&kThree, kIds, x, f);
  };
  m.twin = [ready](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    ready();
    G_KAV_STDMVOL(&g_p, &kThree, kIds, x, g_x, &ldx, f, g_f, &ldf);
  };
  return m;
}

// Critical constant `code` (1 Tc, 2 Pc, 3 Vc, 4 Zc) in the default unit of its class.
RoutineModel critical(Int code) {
  RoutineModel m = average("STRMPROP" + std::to_string(code), 1);
  const auto ready = once();
  m.residuals = [ready, code](const double* x, double* f, Int& errors) {
    ready();
    const Int unit = 0;
    KAV_STRMPROP(&code, &unit, &kThree, kIds, x, f, &errors);
  };
  m.twin = [ready, code](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf,
                         Int& errors) {
    ready();
    const Int unit = 0;
    G_KAV_STRMPROP(&g_p, &code, &unit, &kThree, kIds, x, g_x, &ldx, f, g_f, &ldf, &errors);
  };
  return m;
}

// Net and gross heating values: two equations.
RoutineModel heating_values() {
  RoutineModel m = average("STRMHV", 2);
  const auto ready = once();
  m.residuals = [ready](const double* x, double* f, Int&) {
    ready();
    KAV_STRMHV(&kThree, kIds, x, &f[0], &f[1]);
  };
  m.twin = [ready](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    ready();
    G_KAV_STRMHV(&g_p, &kThree, kIds, x, g_x, &ldx, &f[0], g_f, &ldf, &f[1], g_f + ldf, &ldf);
  };
  return m;
}

QRORB_ROUTINE_HARNESS(StreamMw, molecular_weight, "startup/mixture.states");
QRORB_ROUTINE_HARNESS(StdMolarVolume, standard_volume, "startup/mixture.states");
QRORB_ROUTINE_HARNESS(
    CriticalTc, [] { return critical(1); }, "startup/mixture.states");
QRORB_ROUTINE_HARNESS(
    CriticalPc, [] { return critical(2); }, "startup/mixture.states");
QRORB_ROUTINE_HARNESS(
    CriticalVc, [] { return critical(3); }, "startup/mixture.states");
QRORB_ROUTINE_HARNESS(
    CriticalZc, [] { return critical(4); }, "startup/mixture.states");
QRORB_ROUTINE_HARNESS(HeatingValues, heating_values, "startup/mixture.states");

}  // namespace
