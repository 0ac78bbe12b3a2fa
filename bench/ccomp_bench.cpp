// The centrifugal compressor's Jacobian: its JAC (the residual twin in coloured column passes)
// against the central differences of its residuals that it replaces, for three linked stages of
// a ten-component gas in the extended form (coefficients, base speeds and wheel diameters as
// variables). BM_...Jacobian reports jac_over_differences, the time of one JAC over the time of
// the 2 NVAR residual calls of central differences.
#include <benchmark/benchmark.h>

#include "instance_bench.h"
#include "stream_bench_host.h"

namespace {

qrorb::bench::InstanceBench three_stage_extended() {
  const std::vector<std::string> gas = {"N2",      "CO2",     "METHANE",  "ETHANE",   "PROPANE",
                                        "IBUTANE", "NBUTANE", "IPENTANE", "NPENTANE", "NHEXANE"};
  qrorb::bench::start_bench_host(gas);
  const qrorb::kit::Config c{
      "CCOMP", "CC1", "",
      qrorb::kit::Options::parse(
          {"COMPONENTS=N2,CO2,METHANE,ETHANE,PROPANE,IBUTANE,NBUTANE,IPENTANE,NPENTANE,NHEXANE", "NSTAGE=3",
           "LINKSTRM=2,3,0", "CASES=1,2,3", "SECTIONS=4", "EXTENDED=1", "HEADFORM=1",
           "HEADC=28,0.0005,0,-0.004,0,0,0,0", "EFFFORM=2", "EFFC=80,300,-3000,0", "DIAM=30", "SURGEFORM=1",
           "SURGEC=40,0.01,0", "LOSSFORM=1", "LOSSC=1e-9,1e-12"})};
  return qrorb::bench::InstanceBench(c);
}

}  // namespace

QRORB_INSTANCE_BENCHMARKS(ThreeStageCompressor, three_stage_extended)

BENCHMARK_MAIN();
