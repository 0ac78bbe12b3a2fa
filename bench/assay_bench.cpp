// Derivative twins of the assay's curve fit against central differences of their bases, timed as
// block_twin_timing.h times a twin: the decomposition of a 15 by 3 design matrix along 3 and 20
// of its elements, and the TBP curve of 20 components refined over fifteen resampled points
// (method 3) along its 20 amounts. Reports twin_over_differences.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "block_twin_timing.h"
#include "models/assay/curve_twins.h"
#include "models/assay/svd_twins.h"
#include "qrorb/assay.h"
#include "qrorb/curvefit.h"

namespace {

// DSVDC of a design matrix of the TBP fit (the basis 1, x, x^2 at fifteen reduced temperatures),
// u in the matrix's own array as the fit asks for it.
struct DecompositionRun {
  static constexpr qr_int n = 15, p = 3, job = 21;
  std::vector<double> x, a, s, e, v, work, gs, ge, gv, gwork, ga;
  DecompositionRun() : x(n * p), s(p), e(p), v(p * p), work(n) {
    for (qr_int i = 0; i < n; ++i) {
      const double t = 0.8 + 0.1 * static_cast<double>(i);
      x[static_cast<std::size_t>(i)] = 1.0;
      x[static_cast<std::size_t>(i + n)] = t;
      x[static_cast<std::size_t>(i + 2 * n)] = t * t;
    }
  }
  void residuals(std::int64_t) {
    a = x;
    qr_int info = 0;
    DSVDC(a.data(), &n, &n, &p, s.data(), e.data(), a.data(), &n, v.data(), &p, work.data(), &job, &info);
    benchmark::DoNotOptimize(s.data());
  }
  void twin(qr_int g_p, qr_int ld, std::vector<double>& gx, std::int64_t) {
    a = x;
    ga = gx;
    for (auto* g : {&gs, &ge, &gwork}) g->assign(static_cast<std::size_t>(ld * n), 0.0);
    gv.assign(static_cast<std::size_t>(ld * p * p), 0.0);
    qr_int info = 0;
    G_DSVDC(&g_p, a.data(), ga.data(), &ld, &n, &n, &p, s.data(), gs.data(), &ld, e.data(), ge.data(), &ld, a.data(),
            ga.data(), &ld, &n, v.data(), gv.data(), &ld, &p, work.data(), gwork.data(), &ld, &job, &info);
    benchmark::DoNotOptimize(gs.data());
  }
};

void BM_DecompositionTwinOverDifferences(benchmark::State& state) {
  DecompositionRun run;
  double twin_s = 0.0, diff_s = 0.0;
  for (auto _ : state)
    qrorb::bench::time_twin_and_differences(
        run, 0, state.range(0), [](double v) { return 1e-6 * std::max(1.0, std::fabs(v)); }, twin_s, diff_s);
  state.counters["twin_over_differences"] = twin_s / diff_s;
}
BENCHMARK(BM_DecompositionTwinOverDifferences)->Arg(3)->Arg(20);

// KAV_TBP, method 3 (cubic), 20 components at the nine percentages of the assay's curve; every
// work array at the size the interface states, the point fractions passed again as the fit's work.
struct TbpRun {
  static constexpr qr_int n = 20, m = 9, basis = 1, method = 3, order = 3, np = 4, left_out = 0;
  std::vector<double> x, mw, tb, rho, pct = {0.05, 5, 10, 30, 50, 70, 90, 95, 99.95}, amt, temps, coef, cum, frac, z,
                                      g, w, u, v;
  std::vector<double> gamt, gtemps, gcoef, gcum, gfrac, gz, gg, gu, gv;
  std::vector<qr_int> order_of;
  const double ends[2] = {1.0, 99.0}, window = 2.0, tol = 0.0;
  TbpRun() : amt(n), temps(m), coef(np), cum(n), frac(4 * np + n), z(n), g(n), w(n), u(n * np), v(np * np) {
    for (qr_int j = 0; j < n; ++j) {
      const double t = static_cast<double>(j);
      tb.push_back(400.0 + 45.0 * t);
      x.push_back(0.02 + 0.01 * t - 0.0004 * t * t);
      mw.push_back(60.0 + 12.0 * t);
      rho.push_back(0.6 + 0.015 * t);
      order_of.push_back(j + 1);
    }
  }
  void residuals(std::int64_t) {
    qr_int ierr = 0;
    KAV_TBP(&n, x.data(), mw.data(), tb.data(), rho.data(), amt.data(), order_of.data(), &left_out, pct.data(), &m,
            temps.data(), &basis, &method, ends, coef.data(), &order, &window, nullptr, cum.data(), frac.data(),
            z.data(), g.data(), w.data(), &tol, u.data(), v.data(), frac.data(), &n, &np, nullptr, &ierr);
    benchmark::DoNotOptimize(temps.data());
  }
  void twin(qr_int g_p, qr_int ld, std::vector<double>& gx, std::int64_t) {
    for (auto [d, size] : {std::pair{&gamt, n},
                           {&gtemps, m},
                           {&gcoef, np},
                           {&gcum, n},
                           {&gfrac, 4 * np + n},
                           {&gz, n},
                           {&gg, n},
                           {&gu, n * np},
                           {&gv, np * np}})
      d->assign(static_cast<std::size_t>(size * ld), 0.0);
    qr_int ierr = 0;
    G_KAV_TBP(&g_p, &n, x.data(), gx.data(), &ld, mw.data(), tb.data(), rho.data(), amt.data(), gamt.data(), &ld,
              order_of.data(), &left_out, pct.data(), &m, temps.data(), gtemps.data(), &ld, &basis, &method, ends,
              coef.data(), gcoef.data(), &ld, &order, &window, nullptr, cum.data(), gcum.data(), &ld, frac.data(),
              gfrac.data(), &ld, z.data(), gz.data(), &ld, g.data(), gg.data(), &ld, w.data(), &tol, u.data(),
              gu.data(), &ld, v.data(), gv.data(), &ld, frac.data(), gfrac.data(), &ld, &n, &np, nullptr, &ierr);
    benchmark::DoNotOptimize(gtemps.data());
  }
};

void BM_TbpTwinOverDifferences(benchmark::State& state) {
  TbpRun run;
  double twin_s = 0.0, diff_s = 0.0;
  for (auto _ : state)
    qrorb::bench::time_twin_and_differences(
        run, 0, [](double v) { return 1e-6 * std::max(1.0, std::fabs(v)); }, twin_s, diff_s);
  state.counters["twin_over_differences"] = twin_s / diff_s;
}
BENCHMARK(BM_TbpTwinOverDifferences);

}  // namespace

BENCHMARK_MAIN();
