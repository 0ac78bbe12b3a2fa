// Unit conversion sits in every residual and derivative evaluation; a resolved name is
// looked up again with its hint. These measure those paths.
#include <benchmark/benchmark.h>

#include <vector>

#include "qrorb/units.h"
#include "twin_ratio.h"

namespace {

qr_int unit_of(const char* name, qr_len len) {
  qr_int unit = 0, ierr = 0;
  KAV_EUCINDEX(name, &unit, &ierr, len);
  return unit;
}

void BM_ConvertTemperature(benchmark::State& state) {
  const qr_int from = unit_of("C", 1), to = unit_of("F", 1);
  double x = 25.0, y = 0.0;
  qr_int ierr = 0;
  for (auto _ : state) {
    KAV_EUCX(&from, &to, &x, &y, &ierr);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_ConvertTemperature);

void BM_ConvertTwin(benchmark::State& state) {
  const qr_int from = unit_of("kPa", 3), to = unit_of("psia", 4);
  const qr_int g_p = state.range(0), ld = 100;
  std::vector<double> gx(100, 1.0), gy(100, 0.0);
  double x = 101.3, y = 0.0;
  qr_int ierr = 0;
  auto twin = [&] {
    G_KAV_EUCX(&g_p, &from, &to, &x, gx.data(), &ld, &y, gy.data(), &ld, &ierr);
    benchmark::DoNotOptimize(gy.data());
  };
  for (auto _ : state) twin();
  state.counters["twin_over_base"] = qrorb::bench::twin_over_base(
      [&] {
        KAV_EUCX(&from, &to, &x, &y, &ierr);
        benchmark::DoNotOptimize(y);
      },
      twin);
}
BENCHMARK(BM_ConvertTwin)->Arg(1)->Arg(10)->Arg(100);

void BM_LookUpWithHint(benchmark::State& state) {
  qr_int unit = unit_of("M Btu/lbmol", 11), ierr = 0;
  for (auto _ : state) {
    KAV_EUCINDEX("M Btu/lbmol     ", &unit, &ierr, 16);
    benchmark::DoNotOptimize(unit);
  }
}
BENCHMARK(BM_LookUpWithHint);

void BM_LookUpWithoutHint(benchmark::State& state) {
  qr_int ierr = 0;
  for (auto _ : state) {
    qr_int unit = 0;
    KAV_EUCINDEX("M Btu/lbmol     ", &unit, &ierr, 16);
    benchmark::DoNotOptimize(unit);
  }
}
BENCHMARK(BM_LookUpWithoutHint);

}  // namespace

BENCHMARK_MAIN();
