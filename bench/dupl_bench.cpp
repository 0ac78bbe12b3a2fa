// The stream duplicator's Jacobian: its JAC (the residual twin in coloured column passes) against
// the central differences of its residuals that it replaces, for a stream of ten components copied
// into three outlets scaled by one factor, with volume flows. BM_DuplJacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls.
#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& duplicator() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    qrorb::kit::Config c{"DUPL", "DUP", "",
                         qrorb::kit::Options::parse({"COMPONENTS=1,2,3,4,5,6,7,8,9,10", "NOUT=3", "MODE=2",
                                                     "VOLUNIT=CFM", "MASSFAC=1E-3", "VOLFAC=1E-3"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_DuplDifferences(benchmark::State& state) { qrorb::bench::differences(state, &duplicator()); }
void BM_DuplJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &duplicator()); }

BENCHMARK(BM_DuplDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuplJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
