// The column's Jacobian by derivative passes (KAV_COLJACA with the host's coloured direction map)
// against central differences over the same map (2 x directions calls of KAV_COLRES), at 10, 20
// and 40 trays of 3 and 10 components; "ratio" is the median over five alternating rounds of the
// Jacobian's time over the differences' (the thread's CPU time, which a loaded machine disturbs
// less than wall time). The residuals and the Jacobian are also timed per tray ("per_tray",
// seconds), and at 10 to 160 trays of 20 components (BM_ColumnScale) to show both linear in the
// trays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "column/run_column.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/option_words.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "thermo/thermo_fixture.h"

namespace {

using qrorb::test::RunColumn;

std::vector<qr_int> load(std::size_t nc) {
  static const std::vector<std::string> names = {"METHANE",  "ETHANE",   "PROPANE",  "NBUTANE",  "IBUTANE",
                                                 "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE",
                                                 "NNONANE",  "NDECANE",  "N2",       "CO2",      "H2S",
                                                 "BENZENE",  "TOLUENE",  "ETHYLENE", "PROPYLEN", "CYCLOHEX"};
  static bool loaded = false;
  if (!loaded) {
    qrorb::host::reset_plex();
    qrorb::host::load_components(names);
    ORB_INIT_VIREX();
    qr_int errors = 0;
    const qr_logical force = -1;
    KAV_ORBINITEX(&errors, &force);
    loaded = true;
  }
  std::vector<qr_int> ids(nc);
  for (std::size_t i = 0; i < nc; ++i) ids[i] = static_cast<qr_int>(i + 1);
  return ids;
}

// A column of equilibrium trays with a liquid feed in the middle and two pressure points.
struct Bench {
  RunColumn r;
  std::vector<double> x, f, values, work;
  qrorb::test::JacobianPattern pattern;
  qr_int ncolours = 0;

  Bench(qr_int ntray, qr_int nc) {
    qrorb::test::Options o;
    o[THERMO_OPT_LEVEL] = 4;
    o[THERMO_OPT_DIST_FIRST] = 1;
    o[THERMO_OPT_DIST_LAST] = nc;
    r.c.nc = nc;
    r.c.ntray = ntray;
    r.c.spcode = 3;
    r.c.feeds = {qrorb::test::HostFeed{ntray / 2, -1}};
    r.c.pres_trays = {1, ntray};
    r.build(load(static_cast<std::size_t>(nc)), std::vector<qr_int>(o.w.begin(), o.w.end()));
    x = r.state();
    f.assign(static_cast<std::size_t>(r.s.neq), 0.0);
    pattern = r.coloured(ncolours);
    values.assign(pattern.columns.size(), 0.0);
    work.assign(static_cast<std::size_t>(r.need(ncolours)), 0.0);
  }
  qr_int residuals() {
    qr_int ierr = 0;
    r.residuals(x.data(), f.data(), ierr);
    return ierr;
  }
  qr_int jacobian() {
    qr_int ierr = 0;
    r.jacobian(x.data(), f.data(), values.data(), pattern, work.data(), static_cast<qr_int>(work.size()), ierr);
    return ierr;
  }
  // Central differences along the coloured directions: two residual calls per direction.
  void differences() {
    std::vector<double> xp = x;
    std::vector<double> fp(f.size()), fm(f.size());
    for (qr_int d = 1; d <= ncolours; ++d) {
      for (std::size_t v = 0; v < x.size(); ++v)
        if (pattern.dir_map[v] == d) xp[v] = x[v] + 1e-6 * std::max(1.0, std::abs(x[v]));
      qr_int ierr = 0;
      r.residuals(xp.data(), fp.data(), ierr);
      for (std::size_t v = 0; v < x.size(); ++v)
        if (pattern.dir_map[v] == d) xp[v] = x[v] - 1e-6 * std::max(1.0, std::abs(x[v]));
      r.residuals(xp.data(), fm.data(), ierr);
      xp = x;
      benchmark::DoNotOptimize(fm.data());
    }
  }
};

double cpu_now() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The thread's CPU time of one call of fn, averaged over reps calls.
template <class Fn>
double seconds(Fn&& fn, int reps) {
  const double t0 = cpu_now();
  for (int i = 0; i < reps; ++i) fn();
  return (cpu_now() - t0) / reps;
}

void BM_ColumnJacobianAgainstDifferences(benchmark::State& state) {
  const qr_int ntray = state.range(0), nc = state.range(1);
  Bench b(ntray, nc);
  if (b.jacobian() != 0) {  // also warms the forward-mode arena
    state.SkipWithError("the column counted an error");
    return;
  }
  for (auto _ : state) b.jacobian();
  std::array<double, 5> ratios{};
  double jac = 0.0;
  for (double& r : ratios) {
    const double j = seconds([&] { b.jacobian(); }, 3);
    r = j / seconds([&] { b.differences(); }, 1);
    jac += j / static_cast<double>(ratios.size());
  }
  std::nth_element(ratios.begin(), ratios.begin() + 2, ratios.end());
  state.counters["directions"] = static_cast<double>(b.ncolours);
  state.counters["ratio"] = ratios[2];
  state.counters["per_tray"] = jac / static_cast<double>(ntray);
}

void BM_ColumnResiduals(benchmark::State& state) {
  const qr_int ntray = state.range(0), nc = state.range(1);
  Bench b(ntray, nc);
  if (b.residuals() != 0) {
    state.SkipWithError("the column counted an error");
    return;
  }
  for (auto _ : state) b.residuals();
  state.counters["per_tray"] = seconds([&] { b.residuals(); }, 10) / static_cast<double>(ntray);
}

// Residuals and Jacobian per tray at 20 components as the column grows: both should stay flat.
void BM_ColumnScale(benchmark::State& state) {
  const qr_int ntray = state.range(0), nc = 20;
  Bench b(ntray, nc);
  if (b.jacobian() != 0) {
    state.SkipWithError("the column counted an error");
    return;
  }
  for (auto _ : state) b.jacobian();
  std::array<double, 5> res{}, jac{};
  for (std::size_t i = 0; i < res.size(); ++i) {
    res[i] = seconds([&] { b.residuals(); }, 3) / static_cast<double>(ntray);
    jac[i] = seconds([&] { b.jacobian(); }, 1) / static_cast<double>(ntray);
  }
  std::nth_element(res.begin(), res.begin() + 2, res.end());
  std::nth_element(jac.begin(), jac.begin() + 2, jac.end());
  state.counters["directions"] = static_cast<double>(b.ncolours);
  state.counters["residuals_per_tray"] = res[2];
  state.counters["jacobian_per_tray"] = jac[2];
}

void sizes(benchmark::internal::Benchmark* bm) {
  for (const int64_t nc : {3, 10})
    for (const int64_t trays : {10, 20, 40}) bm->Args({trays, nc});
  bm->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ColumnResiduals)->Apply(sizes);
BENCHMARK(BM_ColumnJacobianAgainstDifferences)->Apply(sizes);
BENCHMARK(BM_ColumnScale)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
