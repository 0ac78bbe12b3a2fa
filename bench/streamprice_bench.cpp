// The stream price model's Jacobian: its JAC (the residual twin in coloured column passes)
// against the central differences of its residuals that it replaces, for twenty streams of all
// four bases, the table bases with five components each. BM_StreamPriceJacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls.
#include <string>

#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench stream_prices() {
  qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
  std::string basis, ncomp, comps;
  for (int s = 1; s <= 20; ++s) {
    const int b = 1 + (s - 1) % 4;
    const bool table = b == 2 || b == 4;
    // Appended piece by piece: GCC 12 takes a literal prefixed to a temporary string for a copy
    // of more than any object can hold.
    if (s > 1) {
      basis += ',';
      ncomp += ',';
      comps += ';';
    }
    basis += std::to_string(b);
    ncomp += table ? "5" : "0";
    comps += table ? "1,3,5,7,9" : "0";
  }
  return qrorb::bench::InstanceBench(
      {"STREAMPRICE", "SP", "", qrorb::kit::Options::parse({"BASIS=" + basis, "NCOMP=" + ncomp, "COMPS=" + comps})});
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(StreamPrice, stream_prices)

BENCHMARK_MAIN();
