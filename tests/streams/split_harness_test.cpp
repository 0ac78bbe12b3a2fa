// The stream splitter in the shared model harness, with volume flows and three outlets with a
// molar-flow, a fraction and a cumulative specification: two inlets mixed in front (states of
// streams/split.states), and one inlet with a solid block (streams/split_solid.states).
#include <gtest/gtest.h>

#include <memory>

#include "streams/split_fixture.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::SplitConfig;
using qrorb::test::SplitRun;
using Int = std::int64_t;

std::shared_ptr<SplitRun> instance(qr_int mix, qr_int solid) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  SplitConfig c;
  c.mix = mix, c.solid = solid, c.volume = true, c.nout = 3, c.codes = {9, 2, 10};
  return std::make_shared<SplitRun>(c);
}

qrorb::test::RoutineModel splitter(std::shared_ptr<SplitRun> run) {
  qrorb::test::RoutineModel m;
  m.name = "SPL1";
  m.other_active = run->other_active();
  m.sizes = [run](Int& nvar, Int& neq, Int& nnz) {
    run->sizes();
    nvar = run->total_vars(), neq = run->total_rows(), nnz = run->nnz + run->mnz;
  };
  m.residuals = [run](const double* x, double* f, Int& errors) { errors += run->res(x, f); };
  m.jacobian = [run](const double* x, double* f, double* values, const qrorb::test::JacobianPattern& p, double* work,
                     Int work_len, Int& errors) { run->jac(x, f, values, p, work, work_len, errors); };
  m.twin = [run](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int& errors) {
    errors = run->twin(g_p, ldx, x, g_x, ldf, f, g_f, errors);
  };
  return m;
}

qrorb::test::RoutineModel mixed() { return splitter(instance(2, 0)); }
qrorb::test::RoutineModel with_solid() { return splitter(instance(0, 2)); }

QRORB_ROUTINE_HARNESS(StreamSplitter, mixed, "streams/split.states");
QRORB_ROUTINE_HARNESS(StreamSplitterSolid, with_solid, "streams/split_solid.states");

}  // namespace
