// Cost of a derivative twin against its base routine on a residual of realistic shape
// (an equilibrium stage: 24 components, about 350 operations with exp and log), for 1 to 100
// directions, next to central differences (2 x directions base calls). Prints the ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "framework/arena.h"
#include "framework/fwd.h"
#include "framework/twin.h"

namespace {

constexpr int kNc = 24;
constexpr int kVars = 4 * kNc + 4;  // z, x, y, A per component; T, P, V, L
constexpr int kRows = 3 * kNc + 2;

template <class T>
void stage_residual(const T* v, T* f) {
  using std::exp;
  using std::log;
  const T* z = v;
  const T* x = v + kNc;
  const T* y = v + 2 * kNc;
  const T* a = v + 3 * kNc;
  const T& t = v[4 * kNc];
  const T& p = v[4 * kNc + 1];
  const T& vap = v[4 * kNc + 2];
  const T& liq = v[4 * kNc + 3];
  T sx = 0.0, sy = 0.0, h = 0.0, s = 0.0;
  for (int i = 0; i < kNc; ++i) {
    const double b = 2000.0 + 50.0 * i;
    const T k = exp(a[i] - b / t) / p;
    f[i] = y[i] - k * x[i];
    f[kNc + i] = z[i] - vap * y[i] - liq * x[i];
    const T cp = 8.0 + 0.01 * i + 1e-4 * t;
    f[2 * kNc + i] = cp * (t - 300.0) * x[i] - log(k + 1.0) * y[i];
    sx += x[i];
    sy += y[i];
    h += z[i] * cp * t;
    s += y[i] * log(y[i] + 1e-3);
  }
  f[3 * kNc] = sx - sy;
  f[3 * kNc + 1] = h / (vap + liq) + 8.314 * t * s - 1000.0;
}

// The twin as an entry point would be: read triples, run the template, write values and derivatives.
void g_stage_residual(std::int64_t g_p, const double* v, const double* g_v, std::int64_t ldv, double* f, double* g_f,
                      std::int64_t ldf) {
  qrorb::twin::run(g_p, [&] {
    qrorb::twin::Frame frame;
    const auto vf = frame.in(v, g_v, ldv, kVars);
    const auto ff = frame.zeros(kRows);
    stage_residual(vf.data(), ff.data());
    qrorb::twin::out(ff, f, g_f, ldf);
  });
}

// Best of five timed runs of ~50 ms each: the machine may be shared, the minimum is the cost.
template <class F>
double seconds_per_call(F&& f) {
  using clock = std::chrono::steady_clock;
  long reps = 1;
  for (;;) {
    const auto t0 = clock::now();
    for (long r = 0; r < reps; ++r) f();
    if (std::chrono::duration<double>(clock::now() - t0).count() > 0.05) break;
    reps *= 2;
  }
  double best = 1e300;
  for (int trial = 0; trial < 5; ++trial) {
    const auto t0 = clock::now();
    for (long r = 0; r < reps; ++r) f();
    const double s = std::chrono::duration<double>(clock::now() - t0).count() / static_cast<double>(reps);
    if (s < best) best = s;
  }
  return best;
}

}  // namespace

int main() {
  std::vector<double> v(kVars), f(kRows);
  for (int i = 0; i < kNc; ++i) {
    v[i] = 1.0 + 0.1 * i;
    v[kNc + i] = 0.02 + 0.001 * i;
    v[2 * kNc + i] = 0.03 + 0.001 * i;
    v[3 * kNc + i] = 10.0 + 0.05 * i;
  }
  v[4 * kNc] = 350.0;
  v[4 * kNc + 1] = 5.0;
  v[4 * kNc + 2] = 40.0;
  v[4 * kNc + 3] = 60.0;

  const double base = seconds_per_call([&] {
    stage_residual(v.data(), f.data());
    benchmark::DoNotOptimize(f.data());
    benchmark::ClobberMemory();
  });
  std::printf("Residual: %d variables, %d rows; base call %.3f us\n", kVars, kRows, base * 1e6);
  std::printf("%10s %12s %12s %14s %14s\n", "directions", "twin (us)", "twin/base", "central/base", "twin/central");
  for (int g : {1, 2, 5, 10, 20, 50, 100}) {
    std::vector<double> seed(static_cast<std::size_t>(g) * kVars, 0.0), gf(static_cast<std::size_t>(g) * kRows);
    for (int d = 0; d < g; ++d) seed[static_cast<std::size_t>(d + g * d)] = 1.0;  // direction d moves variable d
    const double twin = seconds_per_call([&] {
      g_stage_residual(g, v.data(), seed.data(), g, f.data(), gf.data(), g);
      benchmark::DoNotOptimize(gf.data());
      benchmark::ClobberMemory();
    });
    const double central = 2.0 * g;
    std::printf("%10d %12.3f %12.2f %14.1f %14.3f\n", g, twin * 1e6, twin / base, central, twin / base / central);
  }
  return 0;
}
