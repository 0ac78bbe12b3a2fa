// The stream mixer's Jacobian: its JAC (the residual twin in coloured column passes) against the
// central differences of its residuals that it replaces, for three inlets of ten components into
// a flashed outlet. BM_MixerJacobian reports jac_over_differences, the time of one JAC over the
// time of the 2 NVAR residual calls of central differences.
#include <benchmark/benchmark.h>
#include "instance_bench.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "jacobian_ratio.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/mixer.h"
#include "qrorb/option_words.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& mixer() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
    const std::string ten = "1,2,3,4,5,6,7,8,9,10";
    qrorb::kit::Config c{"MIXER", "MIX", "",
                         qrorb::kit::Options::parse({"NIN=3", "LISTS=" + ten + ";" + ten + ";" + ten + ";" + ten,
                                                     "PHASE=0", "SMOOTHING=0.1", "DUTYFAC=1E-3", "VOLFAC=0",
                                                     "DIST=1,10"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_MixerDifferences(benchmark::State& state) { qrorb::bench::differences(state, &mixer()); }
void BM_MixerJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &mixer()); }

BENCHMARK(BM_MixerDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixerJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
