// Benchmark bodies shared by the model benchmarks: a model's central differences over every
// variable, the pattern probed from them, and its Jacobian's time per call as a ratio to those
// differences.
//
// A model M offers x, f, nvar, res(at, out), the pattern members row_starts, columns, dir_map
// and ndir, val, differences(d) (one column of d per variable) and jac().
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "qrorb/host_jacobian.hpp"

namespace qrorb::bench {

// Central differences of the model's residuals over every variable at its state: d[v][i] is
// the derivative of row i by variable v.
template <class M>
void central_columns(M& m, std::vector<std::vector<double>>& d) {
  std::vector<double> xp = m.x, fp(m.f.size()), fm(m.f.size());
  for (std::size_t v = 0; v < m.x.size(); ++v) {
    const double h = 1e-6 * std::max(1.0, std::fabs(m.x[v]));
    xp[v] = m.x[v] + h;
    m.res(xp, fp);
    xp[v] = m.x[v] - h;
    m.res(xp, fm);
    xp[v] = m.x[v];
    for (std::size_t i = 0; i < m.f.size(); ++i) d[v][i] = (fp[i] - fm[i]) / (2 * h);
  }
}

// The model's pattern from the differences at its state, in row order, coloured as the host
// colours it.
template <class M>
void probe_pattern(M& m) {
  std::vector<std::vector<double>> d(m.x.size(), std::vector<double>(m.f.size()));
  central_columns(m, d);
  std::vector<qr_int> r, c;
  m.row_starts.assign(1, 1);
  m.columns.clear();
  for (std::size_t i = 0; i < m.f.size(); ++i) {
    for (std::size_t v = 0; v < m.x.size(); ++v)
      if (d[v][i] != 0.0) {
        m.columns.push_back(static_cast<qr_int>(v + 1));
        r.push_back(static_cast<qr_int>(i + 1));
        c.push_back(static_cast<qr_int>(v + 1));
      }
    m.row_starts.push_back(static_cast<qr_int>(m.columns.size()) + 1);
  }
  m.dir_map.assign(m.x.size(), 0);
  m.ndir = qrorb::host::colour_columns(m.nvar, r, c, m.dir_map);
}

template <class M>
void differences(benchmark::State& state, M& m) {
  std::vector<std::vector<double>> d(m.x.size(), std::vector<double>(m.f.size()));
  for (auto _ : state) {
    m.differences(d);
    benchmark::DoNotOptimize(d.data());
  }
  state.counters["nvar"] = static_cast<double>(m.nvar);
}

template <class M>
void jacobian_over_differences(benchmark::State& state, M& m) {
  std::vector<std::vector<double>> d(m.x.size(), std::vector<double>(m.f.size()));
  const auto t0 = std::chrono::steady_clock::now();
  m.differences(d);
  const double differences = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const auto start = std::chrono::steady_clock::now();
  std::int64_t calls = 0;
  for (auto _ : state) {
    m.jac();
    benchmark::DoNotOptimize(m.val.data());
    ++calls;
  }
  const double per_call = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                          static_cast<double>(calls);
  state.counters["jac_over_differences"] = per_call / differences;
  state.counters["directions"] = static_cast<double>(m.ndir);
}

}  // namespace qrorb::bench
