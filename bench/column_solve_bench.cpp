// The host's Newton solver on columns shaped like the reference column (a condenser with its
// reflux block and a liquid distillate on tray 1, a reboiler on the last tray, a flashed feed in
// the middle, two pressure points), COLUMN instances of the kit at 10, 20, 40, 80 and 160 trays of 3 and 10
// alkanes. Every tray starts from the feed's flash with the flows of the held top vapour and reflux
// (FEEDSTART). Held: the default specification string's variables and the reflux flow. The solve's time (the thread's
// CPU time, which a loaded machine disturbs less than wall time) is split into shares: the residuals and the Jacobian
// by derivative passes (timed around the solver's calls of them), the KLU refactorisation and the triangular solves
// (each timed on the free variables' Jacobian of the start, times the iterations), and the rest (set-up, scaling,
// line search, bookkeeping); "ms_per_iteration" is the solve's time over its iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "column_bench_config.h"
#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/host_solver.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "solver/sparse_lu.h"

namespace {

using qrorb::host::solver::CscPattern;
using qrorb::host::solver::SparseLu;
// The calling thread's CPU time.
struct Clock {
  using time_point = std::chrono::duration<double>;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec));
  }
};

// The free variables' Jacobian in compressed columns, for timing KLU on it.
struct FreeMatrix {
  CscPattern csc;
  std::vector<std::int64_t> slot;  // entry of each pattern value, -1 for a held variable
  std::vector<double> values;
};

FreeMatrix free_matrix(const qrorb::host::NewtonSystem& s) {
  FreeMatrix m;
  std::vector<int> column(s.fixed.size(), -1);
  int n = 0;
  for (std::size_t v = 0; v < s.fixed.size(); ++v)
    if (!s.fixed[v]) column[v] = n++;
  std::vector<std::vector<std::pair<int, std::size_t>>> by_col(static_cast<std::size_t>(n));
  for (std::size_t k = 0; k < s.pattern_rows.size(); ++k) {
    const int c = column[static_cast<std::size_t>(s.pattern_cols[k] - 1)];
    if (c >= 0) by_col[static_cast<std::size_t>(c)].push_back({static_cast<int>(s.pattern_rows[k] - 1), k});
  }
  m.slot.assign(s.pattern_rows.size(), -1);
  m.csc.n = n;
  m.csc.starts.push_back(0);
  for (auto& col : by_col) {
    std::sort(col.begin(), col.end());
    for (const auto& [row, k] : col) {
      m.slot[k] = static_cast<std::int64_t>(m.csc.rows.size());
      m.csc.rows.push_back(row);
    }
    m.csc.starts.push_back(static_cast<int>(m.csc.rows.size()));
  }
  m.values.assign(m.csc.rows.size(), 0.0);
  return m;
}

template <class Fn>
double seconds(Fn&& fn, int reps) {
  const auto t0 = Clock::now();
  for (int i = 0; i < reps; ++i) fn();
  return std::chrono::duration<double>(Clock::now() - t0).count() / reps;
}

void BM_ColumnSolve(benchmark::State& state) {
  qrorb::bench::load_alkanes();
  const qr_int ntray = state.range(0), nc = state.range(1);
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Int errors = 0;
  qrorb::kit::Member& m = sheet.add(qrorb::kit::make(qrorb::bench::column_config(ntray, nc), errors));
  qrorb::kit::Flowsheet::Stacked stacked = sheet.stack({&m});
  qrorb::host::NewtonSystem& s = stacked.system;
  const qrorb::kit::Int neq = m.instance->sizes().neq;
  s.fixed[static_cast<std::size_t>(m.position("REFLUX.FLOW") - 1)] = true;
  const std::vector<double> start = stacked.x;
  if (errors != 0) {
    state.SkipWithError("the column's start counted errors");
    return;
  }

  // KLU on the start's Jacobian: one refactorisation and one solve.
  FreeMatrix fm = free_matrix(s);
  std::vector<double> f(static_cast<std::size_t>(neq)), values(s.pattern_rows.size());
  s.jacobian(start, f, values);
  for (std::size_t k = 0; k < values.size(); ++k)
    if (fm.slot[k] >= 0) fm.values[static_cast<std::size_t>(fm.slot[k])] += values[k];
  SparseLu lu(fm.csc);
  if (fm.csc.n != neq || !lu.analysed() || !lu.factor(fm.values)) {
    state.SkipWithError("the start's Jacobian cannot be factored");
    return;
  }
  const double factor = seconds([&] { benchmark::DoNotOptimize(lu.factor(fm.values)); }, 5);
  std::vector<double> rhs(f.size());
  const double solve = seconds([&] { rhs = f, benchmark::DoNotOptimize(lu.solve(rhs)); }, 5);

  // The solve, its residual and Jacobian calls timed.
  double res = 0.0, jac = 0.0, total = 0.0;
  int iterations = 0;
  bool converged = false;
  const auto inner_res = s.residuals;
  const auto inner_jac = s.jacobian;
  s.residuals = [&](std::span<const double> x, std::span<double> ff) {
    const auto t0 = Clock::now();
    const auto e = inner_res(x, ff);
    res += std::chrono::duration<double>(Clock::now() - t0).count();
    return e;
  };
  s.jacobian = [&](std::span<const double> x, std::span<double> ff, std::span<double> v) {
    const auto t0 = Clock::now();
    const auto e = inner_jac(x, ff, v);
    jac += std::chrono::duration<double>(Clock::now() - t0).count();
    return e;
  };
  for (auto _ : state) {
    res = jac = 0.0;
    std::vector<double> x = start;
    const auto t0 = Clock::now();
    const qrorb::host::NewtonResult r = qrorb::host::solve_newton(s, x);
    total = std::chrono::duration<double>(Clock::now() - t0).count();
    iterations = r.iterations;
    converged = r.outcome == qrorb::host::NewtonOutcome::converged;
    if (!converged) {  // why, with the worst rows by label
      std::string why = r.message;
      for (std::size_t k = 0; k < r.largest_rows.size(); ++k)
        why += (k ? ", " : "; largest rows: ") + qrorb::host::row_label(s, r.largest_rows[k]);
      state.SetLabel(why);
    }
  }
  const double lin_factor = factor * iterations, lin_solve = solve * iterations;
  state.counters["n"] = static_cast<double>(neq);
  state.counters["converged"] = converged ? 1.0 : 0.0;
  state.counters["iterations"] = iterations;
  state.counters["solve_ms"] = 1e3 * total;
  state.counters["ms_per_iteration"] = iterations > 0 ? 1e3 * total / iterations : 0.0;
  state.counters["residuals"] = res / total;
  state.counters["jacobian"] = jac / total;
  state.counters["klu_factor"] = lin_factor / total;
  state.counters["klu_solve"] = lin_solve / total;
  state.counters["rest"] = std::max(0.0, total - res - jac - lin_factor - lin_solve) / total;
}

}  // namespace

BENCHMARK(BM_ColumnSolve)
    ->ArgsProduct({{10, 20, 40, 80, 160}, {3, 10}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
