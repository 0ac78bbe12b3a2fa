// The control valve's Jacobian: its JAC (the residual twin in coloured column passes) against the
// central differences of its residuals that it replaces, for a liquid valve of ten components on a
// tabulated characteristic with its choked-liquid block and the inlet vapour-pressure flash block.
// BM_ValveJacobian reports jac_over_differences, the time of one JAC over the time of the 2 NVAR
// residual calls of central differences.
#include <benchmark/benchmark.h>

#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench choked_liquid_valve() {
  qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
  const qrorb::kit::Config c{"VALVE", "V1", "",
                             qrorb::kit::Options::parse({"LIST=1,2,3,4,5,6,7,8,9,10", "PHASE=-1", "TYPE=-4",
                                                         "CVTABLE=0,0,0.2;0.3,0.1,0.6;0.7,0.5,1.2;1,1,2",
                                                         "FL=0,0.95,-0.05;0.5,0.92,-0.08;1,0.85,-0.2", "SIZE=3",
                                                         "DRED=4"})};
  return qrorb::bench::InstanceBench(c);
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(ChokedValve, choked_liquid_valve)

BENCHMARK_MAIN();
