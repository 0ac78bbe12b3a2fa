// The tray model's Jacobian: its JAC (the residual twin with the sieve correlation in coloured
// column passes) against the central differences of its residuals that it replaces, for a sieve
// section with the gradient and downcomer blocks on ten components. BM_TrayJacobian reports
// jac_over_differences, the time of one JAC over the time of the 2 NVAR residual calls.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& tray() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    const qrorb::kit::Config c{"TRADP", "TR1", "",
                               qrorb::kit::Options::parse(
                                   {"LIST=1,2,3,4,5,6,7,8,9,10", "TRAY_TYPE=2", "DOWNCOMER=1", "GRADIENT=1"})};
    // The benchmarks' generic state with the tray type the instance was sized for.
    qrorb::kit::Int errors = 0;
    auto probe = qrorb::kit::make(c, errors);
    const auto labels = probe->labels();
    std::vector<double> x;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::string& l = labels[i];
      x.push_back(l.ends_with(".T")   ? 100.0
                  : l.ends_with(".P") ? 200.0
                                      : 0.05 + 0.1 * static_cast<double>((i * 7) % 11) / 11.0);
    }
    probe->start(x);
    return qrorb::bench::InstanceBench(c, x);
  }();
  return b;
}

void BM_TrayDifferences(benchmark::State& state) { qrorb::bench::differences(state, &tray()); }
void BM_TrayJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &tray()); }

BENCHMARK(BM_TrayDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrayJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
