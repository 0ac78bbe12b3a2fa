// The two-side exchanger's Jacobian: its JAC (the residual twin in coloured column passes) against
// the central differences of its residuals that it replaces, for a gas of ten components cooled by
// a propane-rich liquid in three zones rated on reference tables, FT for one shell pass.
// BM_HtxchJacobian reports jac_over_differences, the time of one JAC over the time of the 2 NVAR
// residual calls of central differences.
#include "instance_bench.h"

#include <benchmark/benchmark.h>

#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& htxch() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host(
        {"N2", "CO2", "METHANE", "ETHANE", "PROPANE", "NBUTANE", "IBUTANE", "NPENTANE", "IPENTANE", "NHEXANE"});
    qrorb::kit::Config c{"HTXCH", "E1", "",
                         qrorb::kit::Options::parse(
                             {"HOT=N2,CO2,METHANE,ETHANE,PROPANE,NBUTANE,IBUTANE,NPENTANE,IPENTANE,NHEXANE",
                              "HOTPHASE=1", "COLD=PROPANE,NBUTANE", "COLDPHASE=-1", "W=1", "FT=1", "FLOW=1",
                              "DF=1e-6", "SCALE=1e-6", "ZONE=1,3,4,2,0,2,0", "ZONES=0,1,1,1;0,2,2,-1;0,3,3,3",
                              "HOTREF=0,1,2,3", "COLDREF=0,1,2,3", "ZONEREF=1,2,3", "POINTREF=1,2,3"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_HtxchDifferences(benchmark::State& state) { qrorb::bench::differences(state, &htxch()); }
void BM_HtxchJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &htxch()); }

BENCHMARK(BM_HtxchDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HtxchJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
