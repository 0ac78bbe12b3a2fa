// Jacobian of the flash-with-entrainment block, vapour-liquid with entrainment both ways and mass
// and volume flows: its JAC (the block's twin in coloured column passes) against the central
// differences of its residuals that it replaces, 5 and 20 components. BM_FlashEnt<n>Jacobian
// reports jac_over_differences.
#include "instance_bench.h"

#include <string>
#include <vector>

#include "stream_bench_host.h"

namespace {

const std::vector<std::string> kTwenty = {"METHANE",  "ETHANE",   "PROPANE",  "NBUTANE",  "IBUTANE",
                                          "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE",
                                          "NNONANE",  "NDECANE",  "N2",       "CO2",      "H2S",
                                          "BENZENE",  "TOLUENE",  "ETHYLENE", "PROPYLEN", "CYCLOHEX"};

// Both instances in one host: a host started afresh under a live instance would drop the work-array
// slices the library keeps between calls.
qrorb::bench::InstanceBench block(std::size_t nc) {
  static const bool started = (qrorb::bench::start_bench_host(kTwenty), true);
  (void)started;
  std::string list;
  // Appended piece by piece: GCC 12 takes a literal prefixed to a temporary string
  // (operator+(const char*, std::string&&)) for a copy of more than any object can hold.
  for (std::size_t i = 1; i <= nc; ++i) {
    if (i > 1) list += ',';
    list += std::to_string(i);
  }
  const qrorb::kit::Config c{"FLASHENT", "FE", "",
                             qrorb::kit::Options::parse(
                                 {"COMPONENTS=" + list, "MASS=1", "VOLUME=1", "ENT_L_IN_V=1", "ENT_V_IN_L=1"})};
  return qrorb::bench::InstanceBench(c);
}

qrorb::bench::InstanceBench five() { return block(5); }
qrorb::bench::InstanceBench twenty() { return block(20); }

}  // namespace

QRORB_INSTANCE_BENCHMARKS(FlashEnt5, five)
QRORB_INSTANCE_BENCHMARKS(FlashEnt20, twenty)

BENCHMARK_MAIN();
