// The multistream exchanger's Jacobian: its JAC (the residual twin in coloured column passes) against
// the central differences of its residuals that it replaces, for three own hot streams against a hot
// and a cold entry on a grid of 20 equal duty steps (21 profile points a stream).
// BM_MheatxJacobian reports jac_over_differences, the time of one JAC over the time of the 2 NVAR
// residual calls of central differences.
#include "instance_bench.h"

#include <benchmark/benchmark.h>

#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& mheatx() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host({"METHANE", "ETHANE", "PROPANE", "NBUTANE"});
    qrorb::kit::Config c{"MHEATX", "X1", "",
                         qrorb::kit::Options::parse({"C=METHANE,ETHANE,PROPANE;METHANE,ETHANE;ETHANE,PROPANE,NBUTANE",
                                                     "CODE=1", "ENTRIES=1,-1", "GRID=20", "FLOW=1", "TOL=0.1"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_MheatxDifferences(benchmark::State& state) { qrorb::bench::differences(state, &mheatx()); }
void BM_MheatxJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &mheatx()); }

BENCHMARK(BM_MheatxDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MheatxJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
