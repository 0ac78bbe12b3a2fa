// The component splitter's Jacobian: its JAC (the residual twin in coloured column passes) against
// the central differences of its residuals that it replaces, for ten components split into three
// outlets of overlapping lists, the middle one flashed. BM_CspltJacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls.
#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench component_splitter() {
  qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
  return qrorb::bench::InstanceBench(
      {"CSPLT", "CS", "",
       qrorb::kit::Options::parse({"LISTS=1,2,3,4,5,6,7,8,9,10;1,2,3,4,5;3,4,5,6,7,8;6,7,8,9,10", "PHASE=1,0,-1",
                                   "MASSFAC=1E-3", "DUTYFAC=1E-3", "DIST=1,10"})});
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(Csplt, component_splitter)

BENCHMARK_MAIN();
