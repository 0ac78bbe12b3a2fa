// The stream duplicator's Jacobian: its JAC (the residual twin in coloured column passes) against
// the central differences of its residuals that it replaces, for a stream of ten components copied
// into three outlets scaled by one factor, with volume flows. BM_DuplJacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls.
#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench duplicator() {
  qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
  return qrorb::bench::InstanceBench(
      {"DUPL", "DUP", "",
       qrorb::kit::Options::parse(
           {"COMPONENTS=1,2,3,4,5,6,7,8,9,10", "NOUT=3", "MODE=2", "VOLUNIT=CFM", "MASSFAC=1E-3", "VOLFAC=1E-3"})});
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(Dupl, duplicator)

BENCHMARK_MAIN();
