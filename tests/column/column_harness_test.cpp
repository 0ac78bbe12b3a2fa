// The reference column (benzene/toluene, 8 trays, condenser with reflux, reboiler, flashed feed,
// side draw) in the shared model harness, at its constructed solution, a host's start state and
// the solution perturbed by about 1 %.
#include <memory>

#include "column/reference_column.h"
#include "column/run_column.h"
#include "support/routine_harness.h"
#include "qrorb/option_words.h"

namespace {

using qrorb::test::RunColumn;
using Int = std::int64_t;

// One column per test, set up once the components are loaded.
std::shared_ptr<RunColumn> instance() {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  qrorb::test::Options o;
  o[THERMO_OPT_LEVEL] = 4;
  o[THERMO_OPT_DIST_FIRST] = 1;
  o[THERMO_OPT_DIST_LAST] = 2;
  auto run = std::make_shared<RunColumn>();
  qrorb::test::reference_shape(run->c);
  run->build({1, 2}, std::vector<qr_int>(o.w.begin(), o.w.end()));
  return run;
}

qrorb::test::RoutineModel column() {
  auto run = instance();
  qrorb::test::RoutineModel m;
  m.name = "COL1";
  m.other_active = 2 * qrorb::test::kNr + 3 * run->c.nc;
  // The property calls carry rounding of about 1e-12 of the enthalpies: at the default step their
  // noise reaches the tolerance.
  m.difference_step = 1e-5;
  m.sizes = [run](Int& nvar, Int& neq, Int& nnz) { nvar = run->s.nvar, neq = run->s.neq, nnz = run->s.nnz; };
  m.pattern = [run](Int* rows, Int* cols, Int& count) {
    count = run->s.nnz;
    for (Int k = 0; k < count; ++k) {
      rows[k] = run->p.rows[static_cast<std::size_t>(k)];
      cols[k] = run->p.cols[static_cast<std::size_t>(k)];
    }
  };
  m.residuals = [run](const double* x, double* f, Int& errors) { run->residuals(x, f, errors); };
  m.jacobian = [run](const double* x, double* f, double* values, const qrorb::test::JacobianPattern& p, double* work,
                     Int work_len, Int& errors) { run->jacobian(x, f, values, p, work, work_len, errors); };
  m.twin = [run](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int& errors) {
    ASSERT_EQ(ldx, ldf) << "the column's twin takes one leading dimension";
    run->twin(g_p, x, g_x, f, g_f, ldx, errors);
  };
  return m;
}

QRORB_ROUTINE_HARNESS(ReferenceColumn, column, "column/reference_column.states");

}  // namespace
