// The stream splitter's Jacobian: its JAC (the residual twin, inlet-mixing block included, in
// coloured column passes) against the central differences of its residuals that it replaces,
// for three inlets of ten components mixed in front and three outlets with a molar-flow, a
// fraction and a cumulative specification. BM_SplitJacobian reports jac_over_differences, the
// time of one JAC over the time of the 2 NVAR residual calls of central differences.
#include <benchmark/benchmark.h>
#include "instance_bench.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "jacobian_ratio.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/split.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench splitter() {
  qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
  return qrorb::bench::InstanceBench(
      {"SPLIT", "SPL", "",
       qrorb::kit::Options::parse({"NOUT=3", "COMPONENTS=1,2,3,4,5,6,7,8,9,10", "MIX=3", "SMOOTHING=0.1",
                                   "CODES=9,2,10", "ORDER=-1,-2,3", "VOLFAC=0"})});
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(Split, splitter)

BENCHMARK_MAIN();
