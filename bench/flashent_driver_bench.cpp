// Jacobian of the flash-with-entrainment block, vapour-liquid with entrainment both ways and
// mass and volume flows: the twin (one direction per variable, in passes of at most 100) against
// central differences of the driver, 5 and 20 components. Reports twin_over_differences.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "block_twin_timing.h"
#include "flashent/block_fixture.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"

namespace {

using qrorb::test::BlockRun;
using qrorb::test::BlockSpec;

void load_once() {
  static bool loaded = false;
  if (loaded) return;
  const std::vector<std::string> names = {"METHANE", "ETHANE",  "PROPANE", "NBUTANE",  "IBUTANE",
                                          "NPENTANE", "IPENTANE", "NHEXANE", "NHEPTANE", "NOCTANE",
                                          "NNONANE", "NDECANE", "N2",      "CO2",      "H2S",
                                          "BENZENE", "TOLUENE", "ETHYLENE", "PROPYLEN", "CYCLOHEX"};
  qrorb::host::reset_plex();
  qrorb::host::load_components(names);
  ORB_INIT_VIREX();
  qr_int errors = 0;
  const qr_logical force = -1;
  KAV_ORBINITEX(&errors, &force);
  loaded = true;
}

void BM_TwinOverDifferences(benchmark::State& state) {
  load_once();
  BlockSpec spec;
  spec.counts = {state.range(0)};
  spec.mass = 1;
  spec.volume = 1;
  spec.modes[0] = 1;  // liquid into the vapour outlet
  spec.modes[3] = 1;  // vapour into the liquid outlet
  BlockRun run(spec);
  const auto t = run.sizes();
  run.generic_state();
  double twin_s = 0.0, diff_s = 0.0;
  for (auto _ : state) {
    qrorb::bench::time_twin_and_differences(run, t.eqs, [](double) { return 1e-6; }, twin_s, diff_s);
    benchmark::DoNotOptimize(run.res.data());
  }
  state.counters["twin_over_differences"] = twin_s / diff_s;
  state.counters["variables"] = static_cast<double>(run.x.size());
}
BENCHMARK(BM_TwinOverDifferences)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
