// The property-set block: its instance's JAC (the shared pass driver over G_KAV_PROPSETRES)
// against the central differences of KAV_PROPSETRES it replaces, and, timed as
// block_twin_timing.h times a twin, G_KAV_PROPSETRES along every variable against central
// differences, for one property (liquid Cv), a set over its own temperatures and the vapour
// fraction of the stream's flash. Reports jac_over_differences and twin_over_differences.
#include <string>
#include <vector>

#include "instance_bench.h"
#include "instance_twin_timing.h"
#include "stream_bench_host.h"

namespace {

const std::vector<std::string> kComponents = {"TOLUENE", "NHEXANE", "BENZENE"};

// The stream of the block (composition, t, p, flow 2) and its n values at 0.
qrorb::bench::InstanceBench block(std::vector<std::string> words, std::size_t n, double t = 320, double p = 2e5) {
  qrorb::bench::start_bench_host(kComponents);
  std::vector<double> x = {0.3, 0.3, 0.4, t, p, 2.0};
  x.resize(x.size() + n, 0.0);
  words.insert(words.end(), {"COMPONENTS=TOLUENE,NHEXANE,BENZENE", "X=0.3,0.3,0.4"});
  return qrorb::bench::InstanceBench({"PROPSET", "PS1", "", qrorb::kit::Options::parse(words)}, x);
}
qrorb::bench::InstanceBench cv() { return block({"PROPERTY=CVMX"}, 1); }
qrorb::bench::InstanceBench curve() { return block({"SET=CPCURVE", "PROPERTY=CPMX"}, 3); }
// Two phases at 358 K and 1 atm.
qrorb::bench::InstanceBench vapour_fraction() { return block({"SET=VAPORFR", "PROPERTY=VFRAC"}, 1, 358, 101325); }

void BM_PropsetCvTwinOverDifferences(benchmark::State& s) { qrorb::bench::instance_twin_over_differences(s, cv); }
void BM_PropsetCurveTwinOverDifferences(benchmark::State& s) {
  qrorb::bench::instance_twin_over_differences(s, curve);
}
BENCHMARK(BM_PropsetCvTwinOverDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropsetCurveTwinOverDifferences)->Unit(benchmark::kMicrosecond);
void BM_PropsetVapourFractionTwinOverDifferences(benchmark::State& s) {
  qrorb::bench::instance_twin_over_differences(s, vapour_fraction);
}
BENCHMARK(BM_PropsetVapourFractionTwinOverDifferences)->Unit(benchmark::kMicrosecond);

}  // namespace

QRORB_INSTANCE_BENCHMARKS(PropsetCv, cv)
QRORB_INSTANCE_BENCHMARKS(PropsetCurve, curve)
QRORB_INSTANCE_BENCHMARKS(PropsetVapourFraction, vapour_fraction)

BENCHMARK_MAIN();
