// The extent-of-reaction reactor's Jacobian: its JAC (the residual twin in coloured column passes)
// against the central differences of its residuals that it replaces, for ten components and three
// reactions in parallel (two combustions and a hydrogen burn), two with conversions, configured
// through its reader. BM_XntJacobian
// reports jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls of
// central differences.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "instance_bench.h"
#include "jacobian_ratio.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& reactor() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host(
        {"H2", "N2", "O2", "CO", "CO2", "WATER", "METHANE", "ETHANE", "PROPANE", "NBUTANE"});
    const auto dir = std::filesystem::temp_directory_path() / "qrorb-xnt-bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "XNT.CFG") << "STREAM COMPONENTS = H2,N2,O2,CO,CO2,WATER,METHANE,ETHANE,PROPANE,NBUTANE\n"
                                      "OUTLET PHASE = VAPOR\n"
                                      "REACTION MECHANISM\n"
                                      "METHANE : COMBUSTION\n"
                                      "CO : COMBUSTION\n"
                                      "H2 : 2 * H2 + O2 => 2 * WATER\n"
                                      "REACTION MECHANISM\n";
    qrorb::kit::Config c{"XNT", "XNT", dir.string(), qrorb::kit::Options::parse({"CONV=1,1,0"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_XntDifferences(benchmark::State& state) { qrorb::bench::differences(state, &reactor()); }
void BM_XntJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &reactor()); }

BENCHMARK(BM_XntDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XntJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
