// The stream mixer in the shared model harness: two inlets of three components into a flashed
// outlet (the configuration with the most blocks), at the states of streams/mixer.states.
#include <gtest/gtest.h>

#include <memory>

#include "streams/mixer_fixture.h"
#include "support/model_harness.h"

namespace {

using qrorb::test::MixerConfig;
using qrorb::test::MixerRun;
using Int = std::int64_t;

MixerConfig flashed() {
  MixerConfig c;
  c.label = "flashed";
  c.phase = 0;
  return c;
}

// One instance for the whole suite, set up once the components are loaded.
std::shared_ptr<MixerRun> instance() {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  return std::make_shared<MixerRun>(flashed());
}

qrorb::test::HarnessModel mixer() {
  auto run = instance();
  qrorb::test::HarnessModel m;
  m.name = "MIX1";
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

QRORB_MODEL_HARNESS(StreamMixer, mixer, "streams/mixer.states");


}  // namespace
