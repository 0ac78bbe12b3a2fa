// Derivative twins of the assay's curve fit against central differences of their bases, timed as
// block_twin_timing.h times a twin: the decomposition of a 15 by 3 design matrix along 3 and 20
// of its elements. Reports twin_over_differences.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "block_twin_timing.h"
#include "models/analyzer/svd_twins.h"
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
    qrorb::bench::time_twin_and_differences(run, 0, state.range(0), [](double v) { return 1e-6 * std::max(1.0, std::fabs(v)); },
                                            twin_s, diff_s);
  state.counters["twin_over_differences"] = twin_s / diff_s;
}
BENCHMARK(BM_DecompositionTwinOverDifferences)->Arg(3)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
