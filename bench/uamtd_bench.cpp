// The UA exchanger's Jacobian: KAV_UAMTDJAC (its residual twin in coloured column passes) against
// the central differences of its residuals that it replaces, for the kettle reboiler of the
// examples (log mean, two bundles) with FT, and for the radiant section. Each BM_...Jacobian
// reports jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls of
// central differences.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

// The configuration files of both instances, in a folder of this process; the host started once.
std::string bench_folder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / "qrorb-uamtd-bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "REB.CFG") << "MAXIMUM AREA CALCULATION = YES\nNUMBER OF BUNDLES = 2\n";
    std::ofstream(dir / "RAD.CFG") << "HEAT TRANSFER METHOD = RADIANT\n";
    qrorb::bench::start_bench_host({});
    return dir.string();
  }();
  return folder;
}

qrorb::kit::Config config(const char* name) {
  return {"UAMTD", name, bench_folder(), qrorb::kit::Options::parse({"FT=1"})};
}

qrorb::bench::InstanceBench& kettle() {
  static qrorb::bench::InstanceBench b(config("REB"));
  return b;
}
qrorb::bench::InstanceBench& radiant() {
  static qrorb::bench::InstanceBench b(config("RAD"));
  return b;
}

void BM_UamtdKettleDifferences(benchmark::State& state) { qrorb::bench::differences(state, &kettle()); }
void BM_UamtdKettleJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &kettle()); }
void BM_UamtdRadiantDifferences(benchmark::State& state) { qrorb::bench::differences(state, &radiant()); }
void BM_UamtdRadiantJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &radiant()); }

BENCHMARK(BM_UamtdKettleDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UamtdKettleJacobian)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UamtdRadiantDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UamtdRadiantJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
