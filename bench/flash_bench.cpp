// The Jacobian of a model that embeds one flash block over the real property call, for 5 and 20
// components: through the derivative twin (G_KAV_THERMO and G_KAV_FLASH, every variable its own
// direction), through central differences of the residuals, and through the hand-coded
// KAV_FLASHJAC. The counters print the ratios to the twin.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "framework/fwd.h"
#include "framework/jacobian_passes.h"
#include "qrorb/flash.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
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
  static std::vector<std::string> names = {"METHANE", "ETHANE",  "PROPANE", "NBUTANE",  "IBUTANE",
                                           "NPENTANE", "IPENTANE", "NHEXANE", "NHEPTANE", "NOCTANE",
                                           "NNONANE", "NDECANE", "N2",      "CO2",      "H2S",
                                           "BENZENE", "TOLUENE", "ETHYLENE", "PROPYLEN", "CYCLOHEX"};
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
  s.opt[2] = 4;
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

enum class Path { kTwin, kDifferences, kHandCoded };

void BM_FlashJacobian(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto path = static_cast<Path>(state.range(1));
  Setup& s = setup(n);
  const FlashModel m(ModelConfig{}, s.ids, s.opt);
  const auto x = point(m, n);
  const auto pattern = m.pattern(true);
  std::vector<double> f(static_cast<std::size_t>(m.nrows())), values(pattern.columns.size());
  std::vector<double> work(static_cast<std::size_t>((m.nvar() + m.nrows()) * pattern.ndir));
  const auto twin = m.by_twin(), hand = m.by_hand();
  std::vector<double> xp = x, fp(f.size()), fm(f.size());
  for (auto _ : state) {
    std::int64_t e = 0;
    switch (path) {
      case Path::kTwin: twin.jacobian(x, f, values, pattern, work, e); break;
      case Path::kHandCoded: hand.jacobian(x, f, values, pattern, work, e); break;
      case Path::kDifferences:
        for (std::size_t v = 0; v < x.size(); ++v) {
          const double h = 1e-6 * std::max(1.0, std::abs(x[v]));
          xp[v] = x[v] + h;
          m.residual(xp.data(), fp.data(), e);
          xp[v] = x[v] - h;
          m.residual(xp.data(), fm.data(), e);
          xp[v] = x[v];
        }
        break;
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(fp.data());
  }
  state.counters["directions"] = static_cast<double>(pattern.ndir);
}

}  // namespace

// Arguments: components, path (0 twin with coloured directions, 1 central differences, 2
// KAV_FLASHJAC with the property twin for its derivative vectors).
BENCHMARK(BM_FlashJacobian)->ArgsProduct({{5, 20}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
