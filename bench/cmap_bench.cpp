// The component mapper's Jacobian: its JAC (the residual twin in coloured column passes) against
// the central differences of its residuals that it replaces, for ten components mapped onto eight
// (the three heaviest lumped into one) with every calculated property, the outlet flashed.
// BM_CmapJacobian reports jac_over_differences, the time of one JAC over the time of the 2 NVAR
// residual calls.
#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench component_mapper() {
  qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
  return qrorb::bench::InstanceBench(
      {"CMAP", "CMAP1", "",
       qrorb::kit::Options::parse({"IN=1,2,3,4,5,6,7,8,9,10", "OUT=1,2,3,4,5,6,7,8", "SLOTS=9,8;10,8",
                                   "CALC=1,1,1,1,1,1,1,1", "DIFF=1", "PHASE=0"})});
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(Cmap, component_mapper)

BENCHMARK_MAIN();
