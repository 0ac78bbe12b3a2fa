// The stream analyzer's Jacobian: its JAC (the residual twin in column passes) against the
// central differences of its residuals that it replaces, for a naphtha liquid of n-pentane to
// n-decane with density, heating values, gravities, viscosity, weight percent with a sum and a
// ratio, a TBP curve, its Reid vapour pressure and its flash point, configured through its
// reader. BM_AnalyzerJacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls of
// central differences.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "instance_bench.h"
#include "jacobian_ratio.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& analyzer() {
  static qrorb::bench::InstanceBench b =
      [] {
        qrorb::bench::start_bench_host(
            {"NPENTANE", "NHEXANE", "NHEPTANE", "NOCTANE", "NNONANE", "NDECANE", "NITROGEN", "OXYGEN", "ARGON"});
        const auto dir = std::filesystem::temp_directory_path() / "qrorb-anlzr-bench";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "NAPHTHA.CFG")
            << "STREAM COMPONENTS = NPENTANE, NHEXANE, NHEPTANE, NOCTANE, NNONANE, NDECANE\n"
               "PHASE = LIQUID\n"
               "DENSITY = YES\n"
               "HEATING VALUE = YES\n"
               "SPECIFIC GRAVITY = YES\n"
               "API GRAVITY = YES\n"
               "LIQUID VISCOSITY = YES\n"
               "COMPOSITION UNITS = WTPCT\n"
               "SUM LIGHT = NPENTANE, NHEXANE\n"
               "RATIO C5C6 = NPENTANE, NHEXANE\n"
               "TBP ASSAY = YES\n"
               "TBP CUTPOINTS = 10, 50, 90\n"
               "REID VAPOR PRESSURE (PSIG) = YES\n"
               "FLASH POINT = PENNSKY-MARTENS\n";
        qrorb::kit::Config c{"ANLZR", "NAPHTHA", dir.string(), {}};
        return qrorb::bench::InstanceBench(c);
      }();
  return b;
}

void BM_AnalyzerDifferences(benchmark::State& state) { qrorb::bench::differences(state, &analyzer()); }
void BM_AnalyzerJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &analyzer()); }

BENCHMARK(BM_AnalyzerDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyzerJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
