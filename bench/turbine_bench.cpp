// The turbine's Jacobian: its JAC (the residual twin in coloured column passes) against the
// central differences of its residuals that it replaces, for a turbine with its gland stream and
// a two-phase exhaust of steam and light gas with its three flash blocks. BM_TurbineJacobian
// reports jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls of
// central differences.
#include <benchmark/benchmark.h>

#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench two_phase_turbine() {
  qrorb::bench::start_bench_host({"WATER", "METHANE", "N2"});
  const qrorb::kit::Config c{"TURB", "T1", "",
                             qrorb::kit::Options::parse({"LIST=1,2,3", "PHASE=0", "GLAND=1", "COEF=0,0.096,0,0"})};
  return qrorb::bench::InstanceBench(c);
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(TwoPhaseTurbine, two_phase_turbine)

BENCHMARK_MAIN();
