// The stream specification in the shared model harness: a pass-through of three components with
// a normalised inlet, compositions in a volume flow unit, into a flashed two-phase stream with
// free water (the configuration with the most blocks), at the states of streams/strm.states.
#include <gtest/gtest.h>

#include <memory>

#include "streams/strm_fixture.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::StrmConfig;
using qrorb::test::StrmRun;
using Int = std::int64_t;

StrmConfig harness_config() {
  StrmConfig c;
  c.label = "flashed pass-through";
  c.code = 11;
  c.phase = 0;
  c.nfw = 3;
  c.pass = true;
  c.normalize = true;
  return c;
}

// One instance for the whole suite, set up once the components are loaded.
std::shared_ptr<StrmRun> instance() {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
  return std::make_shared<StrmRun>(harness_config());
}

qrorb::test::RoutineModel strm() {
  auto run = instance();
  qrorb::test::RoutineModel m;
  m.name = "STRM1";
  m.other_active = run->other_active();
  m.sizes = [run](Int& nvar, Int& neq, Int& nnz) {
    run->sizes();
    nvar = run->nvar, neq = run->neq, nnz = run->nnz;
  };
  m.residuals = [run](const double* x, double* f, Int& errors) { errors += run->res(x, f); };
  m.jacobian = [run](const double* x, double* f, double* values, const qrorb::test::JacobianPattern& p, double* work,
                     Int work_len, Int& errors) { run->jac(x, f, values, p, work, work_len, errors); };
  m.twin = [run](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int& errors) {
    errors = run->twin(g_p, x, g_x, ldx, f, g_f, ldf, errors);
  };
  return m;
}

QRORB_ROUTINE_HARNESS(StreamSpecification, strm, "streams/strm.states");

}  // namespace
