// The analyzer's slots: each instance's JAC (its exported twin in coloured passes) against the
// central differences of its residuals that it replaces, and, timed as block_twin_timing.h times
// a twin, G_KAV_RVPRES and G_KAV_ASSAYRES (method 2, the windowed fits) along every variable
// against central differences. Reports jac_over_differences and twin_over_differences.
#include <string>
#include <vector>

#include "instance_bench.h"
#include "instance_twin_timing.h"
#include "stream_bench_host.h"

namespace {

const std::vector<std::string> kComponents = {"NPENTANE", "NHEXANE", "CYCLOHEX", "NHEPTANE", "TOLUENE", "NOCTANE",
                                              "NNONANE",  "NDECANE", "N2",       "O2",       "AR"};

qrorb::kit::Config slot(const std::string& type, const std::vector<std::string>& words) {
  return {type, type + "1", "", qrorb::kit::Options::parse(words)};
}

const std::vector<std::string> kRvp = {"COMPONENTS=NPENTANE,NHEXANE", "X=0.6,0.4"};
const std::vector<std::string> kFlashPoint = {"COMPONENTS=NOCTANE,NHEXANE", "X=0.9,0.1", "FLAGS=1,1"};
const std::vector<std::string> kAssay = {
    "COMPONENTS=NPENTANE,NHEXANE,CYCLOHEX,NHEPTANE,TOLUENE,NOCTANE,NNONANE,NDECANE",
    "X=0.08,0.12,0.1,0.2,0.15,0.15,0.12,0.08",
    "TBP=10,30,50,70,90",
    "D86=10,50,90",
    "D1160=10,30",
    "D2887=10,50,90",
    "VOLATILITY=1",
    "METHOD=2"};

qrorb::bench::InstanceBench rvp() {
  qrorb::bench::start_bench_host(kComponents);
  return qrorb::bench::InstanceBench(slot("RVP", kRvp));
}
qrorb::bench::InstanceBench flash_point() {
  qrorb::bench::start_bench_host(kComponents);
  return qrorb::bench::InstanceBench(slot("FLSHPT", kFlashPoint));
}
qrorb::bench::InstanceBench assay() {
  qrorb::bench::start_bench_host(kComponents);
  return qrorb::bench::InstanceBench(slot("ASSAY", kAssay));
}

void BM_RvpTwinOverDifferences(benchmark::State& s) { qrorb::bench::instance_twin_over_differences(s, rvp); }
void BM_AssayTwinOverDifferences(benchmark::State& s) { qrorb::bench::instance_twin_over_differences(s, assay); }
BENCHMARK(BM_RvpTwinOverDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssayTwinOverDifferences)->Unit(benchmark::kMicrosecond);

}  // namespace

QRORB_INSTANCE_BENCHMARKS(Rvp, rvp)
QRORB_INSTANCE_BENCHMARKS(FlashPoint, flash_point)
QRORB_INSTANCE_BENCHMARKS(Assay, assay)

BENCHMARK_MAIN();
