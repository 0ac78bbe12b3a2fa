// Cost of one property call at property level 5 with heat capacities, for 5 and 20 components:
// the value call, its twin over all n + 2 directions, and the two derivative paths of
// KAV_THERMODX (twin passes against n + 3 value calls), and the twin G_KAV_THERMO over n + 2
// directions.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "twin_ratio.h"

namespace {

// Runs call once to warm up, then times it and reports its heap allocations per call.
template <class F>
void timed(benchmark::State& state, F&& call) {
  // This call runs before the count is read, so whatever a first call allocates stays out of the
  // "allocs" counter.
  call();
  const long before = bench_alloc::count();
  for (auto _ : state) call();
  // kAvgIterations divides the total by the iteration count: 3000 allocations over 1000 iterations
  // are reported as 3.
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench_alloc::count() - before),
                                                benchmark::Counter::kAvgIterations);
}

// The arguments of one property call, inputs and outputs together. The library routines get raw
// pointers into these vectors, so their sizes must be settled before a call; make_case sets those
// that depend on n.
struct Case {
  std::vector<qr_int> ids;
  std::vector<double> x, y;
  std::array<qr_int, 75> opt{};
  // The two records have a fixed 20 entries whatever n is, and the twin benchmarks size their
  // derivative arrays as 20 times the number of directions to match.
  std::vector<double> res1 = std::vector<double>(20), res2 = std::vector<double>(20), phi1, phi2, k, dx;
  double t = 100.0, p = 200.0;
  qr_int phase = 0, nc = 0, ierr = 0;
};

// Builds a case for the first n components of the list, so n may not exceed the 20 names; n = 5
// takes METHANE to IBUTANE. The source argument goes into the option that BM_ThermoDx labels as
// twin passes (0) or differences (1).
Case make_case(std::size_t n, qr_int source) {
  static bool loaded = false;
  const std::vector<std::string> names = {"METHANE",  "ETHANE",   "PROPANE",  "NBUTANE",  "IBUTANE",
                                          "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE",
                                          "NNONANE",  "NDECANE",  "N2",       "CO2",      "H2S",
                                          "BENZENE",  "TOLUENE",  "ETHYLENE", "PROPYLEN", "CYCLOHEX"};
  // The host is reset and loaded by the first case only. Later cases share it, which lets
  // BM_ThermoDxSpeedUp hold two cases at once without the second reset disturbing the first.
  if (!loaded) {
    qrorb::host::reset_plex();
    qrorb::host::load_components(names);
    ORB_INIT_VIREX();
    // Both keys are four characters long, and the trailing blank is part of this one.
    qrorb::host::set_real("DDX ", 1e-7);
    qrorb::host::set_real("DOFF", 1e-3);
    loaded = true;
  }
  Case c;
  c.nc = static_cast<qr_int>(n);
  for (std::size_t i = 0; i < n; ++i) {
    c.ids.push_back(static_cast<qr_int>(i + 1));
    // Neither composition is normalised: for n = 5, x is 1, 2, 3, 4, 5 (sum 15) and y is 10, 5,
    // 3.33, 2.5, 2.
    c.x.push_back(1.0 + static_cast<double>(i % 5));
    c.y.push_back(10.0 / static_cast<double>(i + 1));
  }
  c.opt.fill(0);
  const char* units[8] = {"F", "psia", "BTU/LBMOL", "BTU/LBMOL R", "FT3/LBMOL", "cP", "Btu/h ft R", "dyn/cm"};
  for (int i = 0; i < 8; ++i) {
    qr_int err = 0;
    // The eight unit indices fill opt[2] to opt[9] in the order of the list above. The last
    // argument passes the length of the name explicitly.
    KAV_EUCINDEX(units[i], &c.opt[static_cast<std::size_t>(2 + i)], &err,
                 static_cast<qr_len>(std::string(units[i]).size()));
  }
  // The THERMO_OPT_ constants count from 1, hence the - 1 on each index.
  c.opt[THERMO_OPT_SOURCE - 1] = source;
  c.opt[THERMO_OPT_LEVEL - 1] = 5;
  c.opt[THERMO_OPT_HEAT_CAP - 1] = 1;
  c.opt[THERMO_OPT_OPTION_SET - 1] = 1;
  c.phi1.assign(n, 0.0);
  c.phi2 = c.k = c.phi1;
  // Grows with the square of n: 2240 entries for n = 5 and 20240 for n = 20. The value call and
  // the twin are handed this array as well as KAV_THERMODX.
  c.dx.assign(20 * (n + 2) * (2 * n + 6), 0.0);
  return c;
}

void BM_Thermo(benchmark::State& state) {
  Case c = make_case(static_cast<std::size_t>(state.range(0)), 0);
  // Overrides the 1 that make_case put there, so the second benchmark argument decides whether
  // heat capacities are requested.
  c.opt[THERMO_OPT_HEAT_CAP - 1] = state.range(1);
  state.SetLabel(state.range(1) == 1 ? "heat capacities" : "no heat capacities");
  timed(state, [&] {
    KAV_THERMO(c.opt.data(), &c.phase, &c.nc, c.ids.data(), c.x.data(), c.y.data(), &c.t, &c.p, c.res1.data(),
               c.res2.data(), c.phi1.data(), c.phi2.data(), c.k.data(), c.dx.data(), &c.ierr);
    benchmark::DoNotOptimize(c.res1.data());
  });
}

// G_KAV_THERMO over all n + 2 directions (every composition entry of both records, T, P), with
// heat capacities (whose derivatives add the heat slopes and the Cv request) and without.
void BM_ThermoTwin(benchmark::State& state) {
  Case c = make_case(static_cast<std::size_t>(state.range(0)), 0);
  c.opt[THERMO_OPT_HEAT_CAP - 1] = state.range(1);
  state.SetLabel(state.range(1) == 1 ? "heat capacities" : "no heat capacities");
  const qr_int n = c.nc, g = n + 2;
  std::vector<double> dx(static_cast<std::size_t>(g * n), 0.0), dy = dx, dt(static_cast<std::size_t>(g), 0.0),
                                                                dp = dt;
  // The direction index runs fastest, with g as the leading dimension: for n = 5 and g = 7 the
  // ones fall at 0, 8, 16, 24 and 32. Direction i seeds x[i] and y[i] together, so a result's
  // derivative along it is the sum of both effects. T and P take the last two directions, 5 and 6
  // in this example.
  for (qr_int i = 0; i < n; ++i)
    dx[static_cast<std::size_t>(i * g + i)] = dy[static_cast<std::size_t>(i * g + i)] = 1.0;
  dt[static_cast<std::size_t>(n)] = 1.0;
  dp[static_cast<std::size_t>(n + 1)] = 1.0;
  std::vector<double> dr1(static_cast<std::size_t>(20 * g)), dr2 = dr1, dphi1(static_cast<std::size_t>(n * g)),
                                                             dphi2 = dphi1, dk = dphi1;
  timed(state, [&] {
    G_KAV_THERMO(&g, c.opt.data(), &c.phase, &c.nc, c.ids.data(), c.x.data(), dx.data(), &g, c.y.data(), dy.data(),
                 &g, &c.t, dt.data(), &g, &c.p, dp.data(), &g, c.res1.data(), dr1.data(), &g, c.res2.data(),
                 dr2.data(), &g, c.phi1.data(), dphi1.data(), &g, c.phi2.data(), dphi2.data(), &g, c.k.data(),
                 dk.data(), &g, c.dx.data(), &c.ierr);
    benchmark::DoNotOptimize(dr1.data());
  });
}

// G_KAV_THERMO with one direction (T seeded) against the value call, as a model's Jacobian pass
// of width one calls it: "twin_over_base" is the ratio measured side by side.
void BM_ThermoTwinOneDirection(benchmark::State& state) {
  Case c = make_case(static_cast<std::size_t>(state.range(0)), 0);
  c.opt[30] = state.range(1);
  state.SetLabel(state.range(1) == 1 ? "heat capacities" : "no heat capacities");
  const qr_int n = c.nc, g = 1;
  // Only T carries a seed, so with g = 1 each derivative array holds one number per result, its
  // slope in T.
  std::vector<double> dx(static_cast<std::size_t>(n), 0.0), dy = dx, dt(1, 1.0), dp(1, 0.0);
  std::vector<double> dr1(20), dr2 = dr1, dphi1(static_cast<std::size_t>(n)), dphi2 = dphi1, dk = dphi1;
  auto twin = [&] {
    G_KAV_THERMO(&g, c.opt.data(), &c.phase, &c.nc, c.ids.data(), c.x.data(), dx.data(), &g, c.y.data(), dy.data(),
                 &g, &c.t, dt.data(), &g, &c.p, dp.data(), &g, c.res1.data(), dr1.data(), &g, c.res2.data(),
                 dr2.data(), &g, c.phi1.data(), dphi1.data(), &g, c.phi2.data(), dphi2.data(), &g, c.k.data(),
                 dk.data(), &g, c.dx.data(), &c.ierr);
    benchmark::DoNotOptimize(dr1.data());
  };
  timed(state, twin);
  // Runs after the timed loop, so its calls count in neither the reported time nor "allocs". Each
  // of the five rounds makes 300 calls of either routine, and both work on the same case and
  // buffers.
  state.counters["twin_over_base"] = qrorb::bench::twin_over_base(
      [&] {
        KAV_THERMO(c.opt.data(), &c.phase, &c.nc, c.ids.data(), c.x.data(), c.y.data(), &c.t, &c.p, c.res1.data(),
                   c.res2.data(), c.phi1.data(), c.phi2.data(), c.k.data(), c.dx.data(), &c.ierr);
        benchmark::DoNotOptimize(c.res1.data());
      },
      twin, 300);
}

// KAV_THERMODX's analytic path against its one-sided differences, side by side:
// "differences_over_analytic" is the speed-up of the derivative path.
void BM_ThermoDxSpeedUp(benchmark::State& state) {
  // Two cases that differ only in the source option, each with its own output buffers.
  Case a = make_case(static_cast<std::size_t>(state.range(0)), 0),
       d = make_case(static_cast<std::size_t>(state.range(0)), 1);
  auto call = [](Case& c) {
    KAV_THERMODX(c.opt.data(), &c.phase, &c.nc, c.ids.data(), c.x.data(), c.y.data(), &c.t, &c.p, c.res1.data(),
                 c.res2.data(), c.phi1.data(), c.phi2.data(), c.k.data(), c.dx.data(), &c.ierr);
    benchmark::DoNotOptimize(c.dx.data());
  };
  timed(state, [&] { call(a); });
  // The analytic call is passed as the base and the differences as the twin, so the ratio is
  // differences over analytic: 4 would mean the differences take four times as long. Swapping the
  // two would invert the counter.
  state.counters["differences_over_analytic"] = qrorb::bench::twin_over_base([&] { call(a); }, [&] { call(d); }, 300);
}

// Here the second argument selects the derivative path, not the heat capacities, which stay on as
// make_case sets them.
void BM_ThermoDx(benchmark::State& state) {
  Case c = make_case(static_cast<std::size_t>(state.range(0)), state.range(1));
  timed(state, [&] {
    KAV_THERMODX(c.opt.data(), &c.phase, &c.nc, c.ids.data(), c.x.data(), c.y.data(), &c.t, &c.p, c.res1.data(),
                 c.res2.data(), c.phi1.data(), c.phi2.data(), c.k.data(), c.dx.data(), &c.ierr);
    benchmark::DoNotOptimize(c.dx.data());
  });
  state.SetLabel(state.range(1) == 0 ? "twin passes" : "differences");
}

}  // namespace

// Arguments are the component count, then the heat capacity switch.
BENCHMARK(BM_Thermo)->Args({5, 1})->Args({20, 1})->Args({5, 0})->Args({20, 0});
BENCHMARK(BM_ThermoTwin)->Args({5, 1})->Args({20, 1})->Args({5, 0})->Args({20, 0});
// The second number is the source here: {5, 0} runs twin passes and {5, 1} differences.
BENCHMARK(BM_ThermoDx)->Args({5, 0})->Args({5, 1})->Args({20, 0})->Args({20, 1});
BENCHMARK(BM_ThermoTwinOneDirection)->Args({5, 1})->Args({20, 1})->Args({20, 0});
// Takes the component count alone, since each run measures both sources.
BENCHMARK(BM_ThermoDxSpeedUp)->Arg(5)->Arg(20);
BENCHMARK_MAIN();
