// The host solver's linear algebra on matrices shaped like a column's Jacobian: block
// tridiagonal, one block of 4 NC + 13 rows per tray (a tray's phase slots), each tray coupled
// to its neighbours through their flows and compositions. KLU refactorisation (the solver's
// per-iteration path, pivots reused) against a dense LU of the same matrix (LAPACK dgetrf),
// at 10, 20 and 40 trays of 3 and 10 components. The ratio of the two times is the counter
// "dense_over_klu" of the KLU runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "solver/sparse_lu.h"

extern "C" void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);

namespace {

using qrorb::host::solver::CscPattern;
using qrorb::host::solver::SparseLu;

struct Matrix {
  CscPattern pattern;
  std::vector<double> values;  // one per pattern entry
  std::vector<double> dense;   // column-major
};

Matrix column_shaped(int trays, int nc) {
  const int b = 4 * nc + 13, n = trays * b;
  std::mt19937 rng(12345u + static_cast<unsigned>(trays * 100 + nc));
  std::uniform_real_distribution<double> value(-1.0, 1.0), coin(0.0, 1.0);
  std::map<std::pair<int, int>, double> entries;  // (column, row)
  for (int t = 0; t < trays; ++t) {
    const int o = t * b;
    for (int i = 0; i < b; ++i)
      for (int j = 0; j < b; ++j)
        if (i == j || coin(rng) < 0.3) entries[{o + j, o + i}] = value(rng) + (i == j ? b : 0.0);
    // Balances of the tray (its first nc + 1 rows) see the neighbours' flows and compositions.
    for (int nb : {t - 1, t + 1}) {
      if (nb < 0 || nb >= trays) continue;
      for (int i = 0; i <= nc; ++i)
        for (int j = 0; j < nc + 2; ++j) entries[{nb * b + j, o + i}] = value(rng);
    }
  }
  Matrix m;
  m.pattern.n = n;
  m.pattern.starts.assign(static_cast<std::size_t>(n) + 1, 0);
  m.dense.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  for (const auto& [cr, v] : entries) {
    m.pattern.rows.push_back(cr.second);
    m.values.push_back(v);
    ++m.pattern.starts[static_cast<std::size_t>(cr.first) + 1];
    m.dense[static_cast<std::size_t>(cr.first) * static_cast<std::size_t>(n) + static_cast<std::size_t>(cr.second)] =
        v;
  }
  for (int j = 0; j < n; ++j)
    m.pattern.starts[static_cast<std::size_t>(j) + 1] += m.pattern.starts[static_cast<std::size_t>(j)];
  return m;
}

double dense_seconds(const Matrix& m) {
  const int n = m.pattern.n;
  std::vector<double> a = m.dense;
  std::vector<int> ipiv(static_cast<std::size_t>(n));
  int info = 0;
  const auto t0 = std::chrono::steady_clock::now();
  dgetrf_(&n, &n, a.data(), &n, ipiv.data(), &info);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_KluRefactor(benchmark::State& state) {
  const Matrix m = column_shaped(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  SparseLu lu(m.pattern);
  if (!lu.factor(m.values)) state.SkipWithError("singular");
  std::vector<double> values = m.values;
  const auto t0 = std::chrono::steady_clock::now();
  std::int64_t runs = 0;
  for (auto _ : state) {
    values[0] += 1e-9;  // new values, same pattern: the solver's case at every iteration
    benchmark::DoNotOptimize(lu.factor(values));
    ++runs;
  }
  const double klu = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                     static_cast<double>(runs);
  state.counters["n"] = m.pattern.n;
  state.counters["nnz"] = static_cast<double>(m.values.size());
  state.counters["dense_over_klu"] = dense_seconds(m) / klu;
}

void BM_DenseLu(benchmark::State& state) {
  const Matrix m = column_shaped(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int n = m.pattern.n;
  std::vector<double> a;
  std::vector<int> ipiv(static_cast<std::size_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    a = m.dense;
    state.ResumeTiming();
    int info = 0;
    dgetrf_(&n, &n, a.data(), &n, ipiv.data(), &info);
    benchmark::DoNotOptimize(info);
  }
  state.counters["n"] = n;
}

}  // namespace

BENCHMARK(BM_KluRefactor)->ArgsProduct({{10, 20, 40}, {3, 10}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseLu)->ArgsProduct({{10, 20, 40}, {3, 10}})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
