// The measurement model's Jacobian: its JAC (the residual twin in coloured column passes) against
// the central differences of its residuals that it replaces, for 50 measurements from three data
// sources, each converted from a model value in F to plant units in C, with plant calculated values
// and weighted errors. BM_MeasJacobian reports jac_over_differences, the time of one JAC over
// the time of the 2 NVAR residual calls.
#include <filesystem>
#include <fstream>
#include <string>

#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

// The configuration file, written once into a folder of its own.
std::string meas_folder() {
  const auto dir = std::filesystem::temp_directory_path() / "qrorb-meas-bench";
  std::filesystem::create_directories(dir);
  std::ofstream cfg(dir / "MEAS50.CFG");
  cfg << "NUMBER OF MEASUREMENTS = 50\nNUMBER OF DATA SOURCES = 3\nPLANT CALCULATED VALUE = YES\n";
  for (int j = 1; j <= 50; ++j) {
    cfg << "PLANT UNITS(" << j << ") = C\nMODEL UNITS(" << j << ") = F\n";
    if (j % 2 == 0) cfg << "WEIGHTED ERROR(" << j << ") = " << (j % 4 == 0 ? "SQUARED" : "LINEAR") << "\n";
  }
  return dir.string();
}

qrorb::bench::InstanceBench measurements() {
  qrorb::bench::start_bench_host(qrorb::bench::kTenComponents);
  return qrorb::bench::InstanceBench({"MEAS", "MEAS50", meas_folder(), qrorb::kit::Options::parse({"POOL=200"})});
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(Meas, measurements)

BENCHMARK_MAIN();
