// The compressor's Jacobian: its JAC (the residual twin in coloured column passes) against the
// central differences of its residuals that it replaces, for a natural gas of ten components with
// a flashed outlet, by the isentropic method (4) and the entropy-based method (5) with head and
// efficiency curves. BM_Compr*Jacobian reports jac_over_differences, the time of one JAC over the
// time of the 2 NVAR residual calls of central differences.
#include "instance_bench.h"

#include <benchmark/benchmark.h>

#include <string>

#include "stream_bench_host.h"

namespace {

const char kComponents[] = "COMPONENTS=NITROGEN,CO2,METHANE,ETHANE,PROPANE,IBUTANE,NBUTANE,IPENTANE,NPENTANE,NHEXANE";

qrorb::bench::InstanceBench compressor(const std::string& method, const std::vector<std::string>& more) {
  qrorb::bench::start_bench_host(
      {"NITROGEN", "CO2", "METHANE", "ETHANE", "PROPANE", "IBUTANE", "NBUTANE", "IPENTANE", "NPENTANE", "NHEXANE"});
  std::vector<std::string> words = {kComponents, "METHOD=" + method, "PHASE=0", "MIX=1"};
  words.insert(words.end(), more.begin(), more.end());
  return qrorb::bench::InstanceBench(qrorb::kit::Config{"COMPR", "C1", "", qrorb::kit::Options::parse(words)});
}

qrorb::bench::InstanceBench& isentropic() {
  static qrorb::bench::InstanceBench b = compressor("4", {});
  return b;
}
qrorb::bench::InstanceBench& entropy_based() {
  static qrorb::bench::InstanceBench b = compressor("5", {"HEAD=1,1,1,0,8,0,1", "EFF=1,1,0,0,8,0,1"});
  return b;
}

void BM_ComprIsentropicDifferences(benchmark::State& state) { qrorb::bench::differences(state, &isentropic()); }
void BM_ComprIsentropicJacobian(benchmark::State& state) {
  qrorb::bench::jacobian_over_differences(state, &isentropic());
}
void BM_ComprEntropyDifferences(benchmark::State& state) { qrorb::bench::differences(state, &entropy_based()); }
void BM_ComprEntropyJacobian(benchmark::State& state) {
  qrorb::bench::jacobian_over_differences(state, &entropy_based());
}

BENCHMARK(BM_ComprIsentropicDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComprIsentropicJacobian)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComprEntropyDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComprEntropyJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
