// The stream duplicator in the shared model harness: one inlet of three components copied into
// two outlets with volume flows, scaled by one factor, at the states of streams/dupl.states.
#include <gtest/gtest.h>

#include <memory>

#include "streams/dupl_fixture.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::DuplConfig;
using qrorb::test::DuplRun;
using Int = std::int64_t;

std::shared_ptr<DuplRun> instance() {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE"});
  return std::make_shared<DuplRun>(DuplConfig{"scaled", {3}, 2, true, false, 2});
}

qrorb::test::RoutineModel duplicator() {
  auto run = instance();
  qrorb::test::RoutineModel m;
  m.name = "DUP1";
  m.sizes = [run](Int& nvar, Int& neq, Int& nnz) {
    run->sizes();
    nvar = run->nvar, neq = run->neq, nnz = run->nnz;
  };
  m.residuals = [run](const double* x, double* f, Int&) { run->res(x, f); };
  m.jacobian = [run](const double* x, double* f, double* values, const qrorb::test::JacobianPattern& p, double* work,
                     Int work_len, Int& errors) { run->jac(x, f, values, p, work, work_len, errors); };
  m.twin = [run](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    run->twin(g_p, x, g_x, ldx, f, g_f, ldf);
  };
  return m;
}

QRORB_ROUTINE_HARNESS(StreamDuplicator, duplicator, "streams/dupl.states");

}  // namespace
