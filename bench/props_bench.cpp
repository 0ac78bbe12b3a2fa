// Cost of one property request: "VMX HMX SMX PHIMX" for a vapour and a liquid, the same with
// their first derivatives, and with every derivative name, for 5, 20 and 60 components; with
// the heap allocations of one call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_count.h"
#include "props/databank.h"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/props.h"

namespace {

struct Request {
  std::vector<qr_int> ids;
  std::vector<double> x;
  std::string names, phases;
  qr_int nnames = 0;
  std::vector<double> results;
  std::vector<qr_int> positions;
};

std::string pad32(const std::string& s) { return s + std::string(32 - s.size(), ' '); }

// n identifiers over the loaded databank (repeated when n exceeds it), vapour and liquid columns.
Request make_request(std::size_t n, const std::vector<std::string>& names) {
  static bool loaded = false;
  if (!loaded) {
    std::vector<std::string> all;
    for (const auto& c : qrorb::props::databank()) all.push_back(c.id);
    qrorb::host::reset_plex();
    qrorb::host::load_components(all);
    loaded = true;
  }
  const auto nbank = static_cast<qr_int>(qrorb::props::databank().size());
  Request r;
  for (std::size_t i = 0; i < n; ++i) r.ids.push_back(static_cast<qr_int>(i) % nbank + 1);
  for (int ph = 0; ph < 2; ++ph)
    for (std::size_t i = 0; i < n; ++i)
      r.x.push_back(ph == 0 ? 1.0 + static_cast<double>(i % 7) : 1.0 + static_cast<double>(i % 3));
  for (const auto& nm : names) r.names += pad32(nm);
  r.phases = pad32("V") + pad32("L");
  r.nnames = static_cast<qr_int>(names.size());
  r.results.assign(2 * names.size() * (n * n + 2), 0.0);
  r.positions.assign(2 * names.size(), 0);
  return r;
}

void run(benchmark::State& state, const std::vector<std::string>& names) {
  Request r = make_request(static_cast<std::size_t>(state.range(0)), names);
  const double t = 350.0, p = 2.0e6;
  const qr_int np = 2, nc = static_cast<qr_int>(r.ids.size()), four = 4, one = 1,
               cap = static_cast<qr_int>(r.results.size());
  qr_int desc[6] = {1, 0, 0, 0, 1, 0}, ierr = 0;
  auto call = [&] {
    TFMAIN_CALPRP(&t, &p, r.x.data(), &np, &nc, r.ids.data(), desc, &four, &one, r.names.data(), &r.nnames,
                  r.phases.data(), &np, r.results.data(), &cap, r.positions.data(), &ierr, 32, 32);
    benchmark::DoNotOptimize(r.results.data());
  };
  call();  // warm-up: buffers reach their size
  const long before = bench_alloc::count();
  for (auto _ : state) call();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench_alloc::count() - before),
                                                benchmark::Counter::kAvgIterations);
  if (ierr != 0) state.SkipWithError("property request failed");
}

void BM_ValuesVHSPhi(benchmark::State& state) { run(state, {"VMX", "HMX", "SMX", "PHIMX"}); }

void BM_ValuesWithFirstDerivatives(benchmark::State& state) {
  std::vector<std::string> names = {"VMX", "HMX", "SMX", "PHIMX"};
  for (const char* b : {"VMX", "HMX", "SMX", "PHIMX"})
    for (const char* s : {".DT", ".DP", ".DN"}) names.push_back(std::string(b) + s);
  run(state, names);
}

void BM_PhiWithDerivatives(benchmark::State& state) { run(state, {"PHIMX", "PHIMX.DT", "PHIMX.DP", "PHIMX.DN"}); }

void BM_ValuesWithAllDerivatives(benchmark::State& state) {
  std::vector<std::string> names = {"VMX", "HMX", "SMX", "PHIMX"};
  for (const char* b : {"VMX", "HMX", "SMX", "PHIMX"})
    for (const char* s : {".DT", ".DP", ".DN"}) names.push_back(std::string(b) + s);
  for (const char* s : {"HMX.DT2", "HMX.DPDT", "HMX.DNDT"}) names.emplace_back(s);
  run(state, names);
}

}  // namespace

BENCHMARK(BM_ValuesVHSPhi)->Arg(5)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValuesWithFirstDerivatives)->Arg(5)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhiWithDerivatives)->Arg(5)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValuesWithAllDerivatives)->Arg(5)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
