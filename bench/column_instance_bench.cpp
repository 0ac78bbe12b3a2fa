// The column's JAC through its instance (the column's own derivative passes on its own pattern,
// coloured as the host colours it) against the central differences it replaces, at the start of
// a 20-tray column of 3 and of 10 alkanes (column_bench_config.h). BM_Column*Jacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls.
#include "column_bench_config.h"
#include "instance_bench.h"
#include "kit/families.h"

namespace {

// The instance at its own start state (a generic state is no column's).
qrorb::bench::InstanceBench column_bench(qr_int nc) {
  qrorb::bench::load_alkanes();
  const qrorb::kit::Config c = qrorb::bench::column_config(20, nc);
  qrorb::kit::Int errors = 0;
  const auto made = qrorb::kit::make(c, errors);
  std::vector<double> x(static_cast<std::size_t>(made->sizes().nvar), 0.0);
  made->start(x);
  qrorb::bench::InstanceBench b(c, x);
  b.errors += errors;
  return b;
}

qrorb::bench::InstanceBench three() { return column_bench(3); }
qrorb::bench::InstanceBench ten() { return column_bench(10); }

}  // namespace

QRORB_INSTANCE_BENCHMARKS(Column20Trays3Components, three)
QRORB_INSTANCE_BENCHMARKS(Column20Trays10Components, ten)

BENCHMARK_MAIN();
