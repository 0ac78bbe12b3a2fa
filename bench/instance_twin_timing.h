// An instance's twin against central differences of its residuals along every variable, timed
// as block_twin_timing.h times a block's twin: reports twin_over_differences.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "block_twin_timing.h"
#include "instance_bench.h"

namespace qrorb::bench {

// An instance's twin and residuals as block_twin_timing.h drives them.
struct InstanceTwinRun {
  std::unique_ptr<kit::Instance> m;
  std::vector<double> x, f, gf;
  kit::Int errors = 0;
  explicit InstanceTwinRun(InstanceBench& b) : m(std::move(b.instance)), x(b.x) {
    f.assign(static_cast<std::size_t>(m->sizes().neq), 0.0);
  }
  void residuals(std::int64_t) { errors += m->residuals(x.data(), f.data()); }
  void twin(std::int64_t g_p, std::int64_t ld, std::vector<double>& gx, std::int64_t) {
    gf.assign(f.size() * static_cast<std::size_t>(ld), 0.0);
    errors += m->twin(g_p, x.data(), gx.data(), ld, f.data(), gf.data(), ld);
  }
};

inline void instance_twin_over_differences(benchmark::State& state, InstanceBench (*make)()) {
  InstanceBench b = make();
  InstanceTwinRun run(b);
  double twin_s = 0.0, diff_s = 0.0;
  for (auto _ : state)
    time_twin_and_differences(
        run, 0, [](double v) { return 1e-6 * std::max(1.0, std::fabs(v)); }, twin_s, diff_s);
  state.counters["twin_over_differences"] = twin_s / diff_s;
  state.counters["nvar"] = static_cast<double>(run.x.size());
  if (run.errors != 0) state.SkipWithError("the model counted errors");
}

}  // namespace qrorb::bench
