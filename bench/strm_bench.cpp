// The stream specification's Jacobian: its JAC (the residual twin in coloured column passes)
// against the central differences of its residuals that it replaces, for a liquid of ten
// components passed through and given in a mass flow unit. BM_StrmJacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls.
#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& strm() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    qrorb::kit::Config c{"STRM", "STRM", "",
                         qrorb::kit::Options::parse(
                             {"LIST=1,2,3,4,5,6,7,8,9,10", "LDC=10", "PASSTHRU=1", "COMPUNIT=10", "DIST=1,10"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_StrmDifferences(benchmark::State& state) { qrorb::bench::differences(state, &strm()); }
void BM_StrmJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &strm()); }

BENCHMARK(BM_StrmDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrmJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
