// The stream-class change's Jacobian: its JAC (the residual twin in coloured column passes)
// against the central differences of its residuals that it replaces, for an inlet of ten
// components and a solid substream into an outlet whose "MIXED" lists them in reverse and whose
// second substream, unmatched, takes its enthalpy and volume from property calls.
// BM_ClchngJacobian reports jac_over_differences, the time of one JAC over the time of the
// 2 NVAR residual calls.
#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench class_change() {
  qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
  return qrorb::bench::InstanceBench(
      {"CLCHNG", "CLC", "",
       qrorb::kit::Options::parse({"INCLASS=MIXED,CISOLID", "INCOMPONENTS=1,2,3,4,5,6,7,8,9,10;8,9",
                                   "OUTCLASS=MIXED,NEWSS", "OUTCOMPONENTS=10,9,8,7,6,5,4,3,2,1;1,2,3"})});
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(Clchng, class_change)

BENCHMARK_MAIN();
