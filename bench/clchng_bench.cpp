// The stream-class change's Jacobian: its JAC (the residual twin in coloured column passes)
// against the central differences of its residuals that it replaces, for an inlet of ten
// components and a solid substream into an outlet whose "MIXED" lists them in reverse and whose
// second substream, unmatched, takes its enthalpy and volume from property calls.
// BM_ClchngJacobian reports jac_over_differences, the time of one JAC over the time of the
// 2 NVAR residual calls.
#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& class_change() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    qrorb::kit::Config c{"CLCHNG", "CLC", "",
                         qrorb::kit::Options::parse({"INCLASS=MIXED,CISOLID", "INCOMPONENTS=1,2,3,4,5,6,7,8,9,10;8,9",
                                                     "OUTCLASS=MIXED,NEWSS", "OUTCOMPONENTS=10,9,8,7,6,5,4,3,2,1;1,2,3"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_ClchngDifferences(benchmark::State& state) { qrorb::bench::differences(state, &class_change()); }
void BM_ClchngJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &class_change()); }

BENCHMARK(BM_ClchngDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClchngJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
