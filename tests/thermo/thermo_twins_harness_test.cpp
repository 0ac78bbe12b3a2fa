// The property call's twin through the model harness: KAV_THERMO at phase code 0 as a model of
// the compositions, temperature and pressure, whose equations are the compressibility factor,
// molar volume, enthalpy and entropy of both records, the fugacity coefficients of both phases
// and the K values.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/jacobian.h"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "support/routine_harness.h"
#include "thermo/thermo_fixture.h"

namespace {

using qrorb::test::RoutineModel;
using Int = std::int64_t;

constexpr Int kNc = 3, kPhase = 0;
const Int kIds[kNc] = {1, 2, 3};
constexpr int kRecordWords[] = {qrorb::thermo::kZ, qrorb::thermo::kVolume, qrorb::thermo::kEnthalpy,
                                qrorb::thermo::kEntropy};
constexpr Int kRows = 2 * 4 + 3 * kNc;
constexpr Int kVars = 2 * kNc + 2;  // X, Y, T, P

// The host's components and option set, made on the model's first call in each test.
std::function<void()> once() {
  auto done = std::make_shared<bool>(false);
  return [done] {
    if (*done) return;
    qrorb::host::reset_plex();
    qrorb::host::load_components({"METHANE", "PROPANE", "NPENTANE"});
    ORB_INIT_VIREX();
    Int errors = 0;
    const qr_logical force = -1;
    KAV_ORBINITEX(&errors, &force);
    *done = true;
  };
}

// The chosen outputs of one call, in row order, from its records (each output's derivatives in
// its own column of ld entries for the twin).
struct Outputs {
  std::vector<double> res1, res2, phi1, phi2, k;
  explicit Outputs(std::size_t per)
      : res1(20 * per), res2(20 * per), phi1(kNc * per), phi2(kNc * per), k(kNc * per) {}
  // Output r's column of `per` entries.
  const double* column(Int r, std::size_t per) const {
    if (r < 8) {
      const auto& rec = r < 4 ? res1 : res2;
      return &rec[static_cast<std::size_t>(kRecordWords[r % 4] - 1) * per];
    }
    const Int i = (r - 8) % kNc;
    const auto& v = r < 8 + kNc ? phi1 : r < 8 + 2 * kNc ? phi2 : k;
    return &v[static_cast<std::size_t>(i) * per];
  }
};

qrorb::test::Options options() {
  qrorb::test::Options opt;
  opt.set(THERMO_OPT_LEVEL, 5);
  return opt;
}

RoutineModel property_call() {
  RoutineModel m;
  m.name = "THERMO";
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = kVars;
    neq = kRows;
    nnz = kVars * kRows;
  };
  const auto ready = once();
  m.residuals = [ready](const double* x, double* f, Int& errors) {
    ready();
    auto opt = options();
    Outputs out(1);
    double dx = 0.0;
    KAV_THERMO(opt.data(), &kPhase, &kNc, kIds, x, x + kNc, x + 2 * kNc, x + 2 * kNc + 1, out.res1.data(),
               out.res2.data(), out.phi1.data(), out.phi2.data(), out.k.data(), &dx, &errors);
    for (Int r = 0; r < kRows; ++r) f[r] = *out.column(r, 1);
  };
  m.twin = [ready](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf,
                   Int& errors) {
    ready();
    auto opt = options();
    const auto per = static_cast<std::size_t>(ldx);
    Outputs out(1), g(per);
    double dx = 0.0;
    const Int ld = ldx;
    G_KAV_THERMO(&g_p, opt.data(), &kPhase, &kNc, kIds, x, g_x, &ldx, x + kNc, g_x + kNc * ldx, &ldx, x + 2 * kNc,
                 g_x + 2 * kNc * ldx, &ldx, x + 2 * kNc + 1, g_x + (2 * kNc + 1) * ldx, &ldx, out.res1.data(),
                 g.res1.data(), &ld, out.res2.data(), g.res2.data(), &ld, out.phi1.data(), g.phi1.data(), &ld,
                 out.phi2.data(), g.phi2.data(), &ld, out.k.data(), g.k.data(), &ld, &dx, &errors);
    if (g_p > KAV_MAXGROUP()) return;  // the run stopped: nothing of it is the host's
    for (Int r = 0; r < kRows; ++r) {
      f[r] = *out.column(r, 1);
      for (Int d = 0; d < g_p; ++d) g_f[r * ldf + d] = g.column(r, per)[d];
    }
  };
  return m;
}

QRORB_ROUTINE_HARNESS(PropertyCall, property_call, "thermo/thermo.states");

}  // namespace
