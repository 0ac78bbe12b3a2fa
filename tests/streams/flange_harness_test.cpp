// The flange in the shared model harness: each type, the property branches of type 2 and the
// flash block with efficiency and free water on both sides of 310 K, at generic states.
#include <gtest/gtest.h>

#include <memory>

#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "qrorb/wksmgr.h"
#include "streams/flange_fixture.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::FlangeConfig;
using qrorb::test::FlangeRun;
using qrorb::test::RoutineCase;
using Int = std::int64_t;

// The configurations the harness runs, each with its temperatures (F) of the generic states.
struct Entry {
  FlangeConfig c;
  std::vector<double> temps;
};
const std::vector<Entry>& entries() {
  static const std::vector<Entry> e = {
      {{"orb_flow", 1, 1, false, false, false}, {150.0}},
      {{"orb_fraction", -1, 1, false, false, false}, {150.0}},
      {{"selva_vapour_volume", 2, 1, true, false, false}, {150.0}},
      {{"selva_liquid", 2, -1, false, false, false}, {150.0}},
      {{"selva_flashed", 2, 0, false, false, false}, {150.0}},
      // 310 K is 98.33 F: the free-water check below and above its switch.
      {{"selva_flashed_water", 2, 0, true, true, true}, {60.0, 150.0}},
      {{"selva_fraction_volume", -2, 1, true, false, false}, {150.0}},
  };
  return e;
}

std::shared_ptr<FlangeRun> instance(const FlangeConfig& c) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  if (c.water) {
    // The water-solubility check on, so that the free-water K-value is capped.
    WKS_PPRIV[12] = 1;
    const qr_int one = 1, desc[6] = {1, 0, 0, 0, 1, 3};
    ORB_SET_VIREXN(&one, desc);
  }
  return std::make_shared<FlangeRun>(c);
}

qrorb::test::RoutineModel flange(const FlangeConfig& c) {
  auto run = instance(c);
  qrorb::test::RoutineModel m;
  m.name = "FLNG_" + c.label;
  m.other_active = run->other_active();
  m.sizes = [run](Int& nvar, Int& neq, Int& nnz) {
    run->sizes();
    nvar = run->nvar, neq = run->neq, nnz = run->nnz;
  };
  m.residuals = [run](const double* x, double* f, Int& errors) { errors += run->res(x, f); };
  m.jacobian = [run](const double* x, double* f, double* values, const qrorb::test::JacobianPattern& p, double* work,
                     Int work_len, Int& errors) { run->jac(x, f, values, p, work, work_len, errors); };
  m.twin = [run](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int& errors) {
    errors = run->twin(g_p, ldx, x, g_x, ldf, f, g_f, errors);
  };
  return m;
}

std::vector<RoutineCase> cases() {
  std::vector<RoutineCase> out;
  for (const Entry& e : entries()) {
    auto run = instance(e.c);
    int k = 0;
    for (double t : e.temps) {
      for (double shift : {0.0, 0.37}) {
        const FlangeConfig c = e.c;
        out.push_back({"state" + std::to_string(k++), [c] { return flange(c); }, run->state(shift, t)});
      }
    }
  }
  return out;
}

using ::qrorb::test::RoutineHarness;
INSTANTIATE_TEST_SUITE_P(Flange, RoutineHarness, ::testing::ValuesIn(cases()), ::qrorb::test::routine_case_name);

}  // namespace
