// The flange's Jacobian: its JAC (the residual twin in coloured column passes) against the central
// differences of its residuals that it replaces, for a SELVA feed of six components into a
// two-phase ORB stream with the embedded flash block, flash efficiency and free water.
// BM_FlangeJacobian reports jac_over_differences, the time of one JAC over the time of the
// 2 NVAR residual calls.
#include <benchmark/benchmark.h>
#include "instance_bench.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "jacobian_ratio.h"
#include "qrorb/flange.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench& flange() {
  static qrorb::bench::InstanceBench b = [] {
    qrorb::bench::start_bench_host({"METHANE", "PROPANE", "NHEXANE", "BENZENE", "TOLUENE", "WATER"});
    qrorb::kit::Config c{"FLNG", "FLNG", "",
                         qrorb::kit::Options::parse(
                             {"LIST=1,2,3,4,5,6", "FLTYPE=2", "PHASE=0", "NFW=6", "EFFICIENCY=1", "VOLFAC=1"})};
    return qrorb::bench::InstanceBench(c);
  }();
  return b;
}

void BM_FlangeDifferences(benchmark::State& state) { qrorb::bench::differences(state, &flange()); }
void BM_FlangeJacobian(benchmark::State& state) { qrorb::bench::jacobian_over_differences(state, &flange()); }

BENCHMARK(BM_FlangeDifferences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlangeJacobian)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
