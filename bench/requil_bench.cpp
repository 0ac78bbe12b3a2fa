// The chemical-equilibrium reactor's Jacobian: its JAC (the residual twin in coloured column
// passes, ln K through the forward-difference bridge) against the central differences of its
// residuals, for ten components and three reactions at equilibrium with a vapour outlet.
// BM_RequilJacobian reports jac_over_differences.
#include <benchmark/benchmark.h>

#include "instance_bench.h"
#include "jacobian_ratio.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& reactor() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    // METHANE ETHANE PROPANE NBUTANE IBUTANE NPENTANE NHEXANE BENZENE TOLUENE N2
    qrorb::kit::Config c{"REQUIL", "EQ", "",
                         qrorb::kit::Options::parse({"LISTS=1,2,3,4,5,6,7,8,9,10",
                                                     "NU=0,0,0,-1,1,0,0,0,0,0;-1,1,0,1,0,-1,0,0,0,0;"
                                                     "0,0,-3,0,0,0,0,-16,15,0",
                                                     "PHASE=1"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_RequilDifferences(benchmark::State& state) { qrorb::bench::differences(state, &reactor()); }
void BM_RequilJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &reactor()); }

BENCHMARK(BM_RequilDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequilJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
