// The pump's Jacobian: its JAC (the residual twin in coloured column passes) against the central
// differences of its residuals that it replaces, for the full form of n-hexane with a spline
// efficiency curve, a cubic head curve at a reference speed and the suction-head block with its
// flash. BM_PumpJacobian reports jac_over_differences, the time of one JAC over the time of the
// 2 NVAR residual calls of central differences.
#include "instance_bench.h"

#include <benchmark/benchmark.h>

#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& pump() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host({"NHEXANE", "NHEPTANE"});
    qrorb::kit::Config c{"PUMP", "P1", "",
                         qrorb::kit::Options::parse({"COMPONENTS=NHEXANE,NHEPTANE", "FORM=2", "SPEED=1", "EFFFORM=-5",
                                                     "EFFTABLE=0,0,5.5;10,45,3;20,65,1.4;30,72,0.15;40,68,-0.7",
                                                     "HEADFORM=1", "SUCTION=1", "SPHASE=0", "AREA=0.05", "EXTRA=1",
                                                     "NPSHFORM=1"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_PumpDifferences(benchmark::State& state) { qrorb::bench::differences(state, &pump()); }
void BM_PumpJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &pump()); }

BENCHMARK(BM_PumpDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PumpJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
