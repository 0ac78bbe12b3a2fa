// The Jacobian of a model that embeds one flash block over the real property call, for 5 and 20
// components: through the derivative twin (G_KAV_THERMO and G_KAV_FLASH over the coloured
// directions), through central differences of the residuals, and through the hand-coded
// KAV_FLASHJAC; the counters print the last two as multiples of the first.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "framework/fwd.h"
#include "framework/jacobian_passes.h"
#include "qrorb/flash.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

// The test model is shared with the tests; it needs their fixture's option record only.
#include "flash/flash_model.h"

namespace {

using qrorb::test::FlashModel;
using qrorb::test::ModelConfig;

struct Setup {
  std::vector<qr_int> ids;
  qrorb::test::Options opt;
};

Setup& setup(std::size_t n) {
  static std::vector<std::string> names = {"METHANE",  "ETHANE",   "PROPANE",  "NBUTANE",  "IBUTANE",
                                           "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE",
                                           "NNONANE",  "NDECANE",  "N2",       "CO2",      "H2S",
                                           "BENZENE",  "TOLUENE",  "ETHYLENE", "PROPYLEN", "CYCLOHEX"};
  static Setup s;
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
  s.ids.resize(n);
  for (std::size_t i = 0; i < n; ++i) s.ids[i] = static_cast<qr_int>(i + 1);
  s.opt = qrorb::test::Options();
  s.opt[THERMO_OPT_LEVEL] = 4;
  return s;
}

std::vector<double> point(const FlashModel& m, std::size_t n) {
  const auto& a = m.layout();
  std::vector<double> x(static_cast<std::size_t>(m.nvar()), 0.5);
  x[static_cast<std::size_t>(a.ft - 1)] = 100.0;
  x[static_cast<std::size_t>(a.fp - 1)] = 200.0;
  for (std::size_t i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(a.fz) - 1 + i] = 1.0 / static_cast<double>(n);
    x[static_cast<std::size_t>(a.vcomp) - 1 + i] = 1.0 / static_cast<double>(n);
    x[static_cast<std::size_t>(a.lcomp) - 1 + i] = 1.0 / static_cast<double>(n);
  }
  x[static_cast<std::size_t>(a.vfrac - 1)] = 0.4;
  return x;
}

// Seconds per evaluation of fn, over reps repetitions.
template <class Fn>
double seconds(int reps, Fn&& fn) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int r = 0; r < reps; ++r) fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// Times the model's Jacobian by the twin (coloured directions); the counters give the time of
// central differences of the residuals and of KAV_FLASHJAC (its property derivatives by the
// property twin) as multiples of it.
void BM_FlashJacobian(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Setup& s = setup(n);
  const FlashModel m(ModelConfig{}, s.ids, s.opt);
  const auto x = point(m, n);
  const auto pattern = m.pattern(true);
  std::vector<double> f(static_cast<std::size_t>(m.nrows())), values(pattern.columns.size());
  std::vector<double> work(static_cast<std::size_t>((m.nvar() + m.nrows()) * pattern.ndir));
  const auto twin = m.by_twin(), hand = m.by_hand();
  std::vector<double> xp = x, fp(f.size()), fm(f.size());
  std::int64_t e = 0;
  auto by_twin = [&] { twin.jacobian(x, f, values, pattern, work, e); };
  auto by_hand = [&] { hand.jacobian(x, f, values, pattern, work, e); };
  auto by_differences = [&] {
    for (std::size_t v = 0; v < x.size(); ++v) {
      const double h = 1e-6 * std::max(1.0, std::abs(x[v]));
      xp[v] = x[v] + h;
      m.residual(xp.data(), fp.data(), e);
      xp[v] = x[v] - h;
      m.residual(xp.data(), fm.data(), e);
      xp[v] = x[v];
    }
  };
  const int reps = n > 10 ? 5 : 50;
  const double t_twin = seconds(reps, by_twin);
  state.counters["differences/twin"] = seconds(reps, by_differences) / t_twin;
  state.counters["hand-coded/twin"] = seconds(reps, by_hand) / t_twin;
  state.counters["directions"] = static_cast<double>(pattern.ndir);
  for (auto _ : state) {
    by_twin();
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_FlashJacobian)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

// The block's twin alone (G_KAV_FLASH with every input its own direction), to separate its
// share from that of the property twin.
void BM_FlashTwinAlone(benchmark::State& state) {
  const auto n = static_cast<qr_int>(state.range(0));
  const qr_int g = 100, nc = n, water = 0, row_enth = 1, row_prop2 = 2, msg = 6, no = 0;
  qr_int first = 1, last = n, row = 3, ierr = 0;
  const qr_logical yes = -1;
  std::vector<double> v(64 * static_cast<std::size_t>(n + 1), 0.5), d(v.size() * g, 0.0), res(512), g_res(512 * g);
  for (std::size_t k = 0; k < v.size(); ++k) d[k * g + k % g] = 1.0;
  auto at = [&](std::size_t k) { return &v[k * static_cast<std::size_t>(n + 1)]; };
  auto dd = [&](std::size_t k) { return &d[k * static_cast<std::size_t>(n + 1) * g]; };
  for (auto _ : state) {
    row = 3;
#define QRORB_B(k) at(k), dd(k), &g
    G_KAV_FLASH(&g, &nc, &first, &last, &water, &row_enth, &row_prop2, &row, &yes, &yes, res.data(), g_res.data(), &g,
                QRORB_B(0), QRORB_B(1), QRORB_B(2), QRORB_B(3), QRORB_B(4), QRORB_B(5), QRORB_B(6), QRORB_B(7),
                QRORB_B(8), QRORB_B(9), QRORB_B(10), QRORB_B(11), QRORB_B(12), QRORB_B(13), QRORB_B(14), QRORB_B(15),
                QRORB_B(16), QRORB_B(17), QRORB_B(18), QRORB_B(19), QRORB_B(20), QRORB_B(21), QRORB_B(22),
                QRORB_B(23), QRORB_B(24), QRORB_B(25), QRORB_B(26), QRORB_B(27), QRORB_B(28), QRORB_B(29),
                QRORB_B(30), QRORB_B(31), QRORB_B(32), QRORB_B(33), QRORB_B(34), QRORB_B(35), QRORB_B(36),
                QRORB_B(37), QRORB_B(38), QRORB_B(39), QRORB_B(40), &no, &no, QRORB_B(41), nullptr, &msg, &ierr);
#undef QRORB_B
    benchmark::DoNotOptimize(g_res.data());
  }
}
BENCHMARK(BM_FlashTwinAlone)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
