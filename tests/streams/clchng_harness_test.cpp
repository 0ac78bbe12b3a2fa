// The stream-class change in the shared model harness: a two-substream inlet class into an
// outlet class with one matched and one unmatched substream, at the states of
// streams/clchng.states.
#include <gtest/gtest.h>

#include <memory>

#include "streams/clchng_fixture.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::ClchngConfig;
using qrorb::test::ClchngRun;
using Int = std::int64_t;

std::shared_ptr<ClchngRun> instance() {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE"});
  return std::make_shared<ClchngRun>(ClchngConfig{"harness",
                                                  {{"MIXED", {1, 2, 3}}, {"CISOLID", {4}}},
                                                  {{"MIXED", {2, 1, 4}}, {"NEWSS", {1, 2}}},
                                                  1});
}

qrorb::test::RoutineModel class_change() {
  auto run = instance();
  qrorb::test::RoutineModel m;
  m.name = "CLC1";
  m.other_active = qrorb::test::kPropLen;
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

QRORB_ROUTINE_HARNESS(StreamClassChange, class_change, "streams/clchng.states");

}  // namespace
