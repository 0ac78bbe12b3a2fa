// What the model benchmarks share: an instance at a state, its central differences over every
// variable, its pattern (the model's own, else probed) coloured as the host colours it, and its
// JAC's time per call as a ratio to the differences it replaces.
//
//   qrorb::bench::InstanceBench& b = ...;  // an instance of kit::make at a state
//   BENCHMARK_CAPTURE(qrorb::bench::differences, Mixer, &mixer);
//   BENCHMARK_CAPTURE(qrorb::bench::jacobian_over_differences, Mixer, &mixer);
// or both at once: QRORB_INSTANCE_BENCHMARKS(Mixer, make_mixer_bench).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "kit/families.h"
#include "qrorb/host_differences.hpp"

namespace qrorb::bench {

struct InstanceBench {
  std::unique_ptr<kit::Instance> instance;
  std::vector<double> x, f, values, work;
  kit::Pattern pattern;
  kit::Int errors = 0;  // errors the set-up and the calls counted

  // Configures the instance and lays out its pattern and work space at a state: the one given, or
  // (empty) the benchmarks' generic state: 100 at temperatures, 200 at pressures (by the
  // variables' labels), values between 0.05 and 0.15 elsewhere.
  InstanceBench(const kit::Config& config, std::vector<double> state = {});
  kit::Int nvar() const { return static_cast<kit::Int>(x.size()); }
  // JAC once at the state.
  void jacobian();
  // Central differences over every variable at the state.
  host::Differences differences();
};

inline void differences(benchmark::State& state, InstanceBench* b) {
  for (auto _ : state) benchmark::DoNotOptimize(b->differences());
  state.counters["nvar"] = static_cast<double>(b->nvar());
}

inline void jacobian_over_differences(benchmark::State& state, InstanceBench* b) {
  const auto t0 = std::chrono::steady_clock::now();
  b->differences();
  const double differences = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const auto start = std::chrono::steady_clock::now();
  std::int64_t calls = 0;
  for (auto _ : state) {
    b->jacobian();
    benchmark::DoNotOptimize(b->values.data());
    ++calls;
  }
  const double per_call = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                          static_cast<double>(calls);
  state.counters["jac_over_differences"] = per_call / differences;
  state.counters["directions"] = static_cast<double>(b->pattern.ndir);
  if (b->errors != 0) state.SkipWithError("the model counted errors");
}

}  // namespace qrorb::bench

// BM_<Name>Differences and BM_<Name>Jacobian over the InstanceBench that make() returns, set up
// once on first use.
#define QRORB_INSTANCE_BENCHMARKS(Name, make)                                                                      \
  namespace {                                                                                                      \
  ::qrorb::bench::InstanceBench& Name##_bench() {                                                                  \
    static ::qrorb::bench::InstanceBench b = make();                                                               \
    return b;                                                                                                      \
  }                                                                                                                \
  void BM_##Name##Differences(benchmark::State& s) { ::qrorb::bench::differences(s, &Name##_bench()); }            \
  void BM_##Name##Jacobian(benchmark::State& s) { ::qrorb::bench::jacobian_over_differences(s, &Name##_bench()); } \
  BENCHMARK(BM_##Name##Differences)->Unit(benchmark::kMicrosecond);                                                \
  BENCHMARK(BM_##Name##Jacobian)->Unit(benchmark::kMicrosecond);                                                   \
  }
