// The mixture molecular weight and its twin run in every residual and Jacobian evaluation of
// most models: one pass over the component list, nothing allocated.
#include <benchmark/benchmark.h>

#include <vector>

#include "qrorb/components.h"
#include "twin_ratio.h"

namespace {

constexpr qr_int kComponents = 20;

// Writes the component count and one row of the property table straight into the library's shared
// globals, so no component load is needed; both benchmarks call it before timing. The entries run
// 16, 30, 44 and so on up to 16 + 14 * 19 = 282.
void fill_database() {
  KAV_CMPNAME.ncomp = kComponents;
  for (int i = 0; i < kComponents; ++i) KAV_CRITPROP[0][i] = 16.0 + 14.0 * i;
}

void BM_StreamMw(benchmark::State& state) {
  fill_database();
  std::vector<qr_int> ids(kComponents);
  std::vector<double> f(kComponents, 1.0);
  for (int i = 0; i < kComponents; ++i) ids[i] = i + 1;
  double mw = 0.0;
  for (auto _ : state) {
    KAV_STREAMMW(&kComponents, ids.data(), f.data(), &mw);
    benchmark::DoNotOptimize(mw);
  }
}
BENCHMARK(BM_StreamMw);

void BM_StreamMwTwin(benchmark::State& state) {
  fill_database();
  // The leading dimension stays 100 for every argument, matching the 100 slots per component in
  // g_f and the largest registered direction count. A larger Arg would need ld, g_f and g_mw to
  // grow together.
  const qr_int g_p = state.range(0), ld = 100;
  std::vector<qr_int> ids(kComponents);
  std::vector<double> f(kComponents, 1.0), g_f(100 * kComponents, 0.5), g_mw(100, 0.0);
  for (int i = 0; i < kComponents; ++i) ids[i] = i + 1;
  double mw = 0.0;
  auto twin = [&] {
    G_KAV_STREAMMW(&g_p, &kComponents, ids.data(), f.data(), g_f.data(), &ld, &mw, g_mw.data(), &ld);
    benchmark::DoNotOptimize(g_mw.data());
  };
  for (auto _ : state) twin();
  state.counters["twin_over_base"] = qrorb::bench::twin_over_base(
      [&] {
        KAV_STREAMMW(&kComponents, ids.data(), f.data(), &mw);
        benchmark::DoNotOptimize(mw);
      },
      twin);
}
BENCHMARK(BM_StreamMwTwin)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
