// The tray correlations and the packing fits on arbitrary reals (zero, negative, not a number,
// huge): the first six bytes choose the tray type and the codes, the rest are read as doubles
// (missing ones 1.0). Invariants: no sanitizer report; each routine writes exactly its rows; the
// twin's values equal the base's, bit for bit or both not a number.
#include <cmath>
#include <cstring>
#include <vector>

#include "../support/tray_call.h"
#include "framework/active.h"
#include "framework/twin.h"
#include "fuzz_support.h"
#include "models/hydraulics/packing_fits.h"
#include "models/hydraulics/tray_correlation.h"

namespace {

namespace h = qrorb::hydraulics;

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::quiet_host();
  if (size < 6) return 0;
  const auto tray = static_cast<h::Tray>(1 + data[0] % 3);
  auto code = [&](int i) { return static_cast<std::int64_t>(static_cast<std::int8_t>(data[i])) % 4; };
  const h::TrayCodes codes{code(1), code(2), code(3), code(4), code(5), 0.1247};
  std::vector<double> reals(h::kTrayValues + 2, 1.0);
  for (std::size_t i = 0; i < reals.size() && 6 + 8 * (i + 1) <= size; ++i)
    std::memcpy(&reals[i], data + 6 + 8 * i, 8);

  qrorb::test::TrayArray v{};
  std::copy_n(reals.begin(), h::kTrayValues, v.begin());
  constexpr double kGuard = -7.125e101;
  std::vector<double> f(64, kGuard);
  std::int64_t row = 15;
  qrorb::test::call_tray(tray, row, f.data(), codes, v);
  FUZZ_CHECK(row == 15 + h::tray_rows_count(tray, codes.downcomer, codes.gradient));
  for (std::size_t r = 15; r < f.size(); ++r) FUZZ_CHECK((static_cast<std::int64_t>(r) < row) == (f[r] != kGuard));

  // The twin on the same values, one direction.
  std::vector<double> g(64, 0.0), ft(64, kGuard);
  qrorb::twin::run(1, [&] {
    std::vector<qrorb::ad::Fwd> xs(h::kTrayValues);
    h::TrayRefs<qrorb::ad::Fwd> refs{};
    for (std::size_t i = 0; i < xs.size(); ++i) {
      xs[i] = qrorb::ad::Fwd(reals[i]);
      xs[i].d[0] = 1.0;
      refs[i] = &xs[i];
    }
    std::int64_t trow = 15;
    h::tray_rows(qrorb::io::Twin{{}, {ft.data(), g.data(), 1}}, tray, codes, trow, refs);
    FUZZ_CHECK(trow == row);
  });
  for (std::int64_t r = 15; r < row; ++r)
    FUZZ_CHECK(same(ft[static_cast<std::size_t>(r)], f[static_cast<std::size_t>(r)]));

  // The packing fits and their twins on the last two reals.
  const double a = reals[h::kTrayValues], c = reals[h::kTrayValues + 1];
  for (auto fit : {0, 1}) {
    const double y = fit == 0 ? h::dumped_fit(a, c) : h::structured_fit(a, c);
    qrorb::twin::run(1, [&] {
      qrorb::ad::Fwd fa(a), fc(c);
      fa.d[0] = 1.0;
      const qrorb::ad::Fwd yt = fit == 0 ? h::dumped_fit(fa, fc) : h::structured_fit(fa, fc);
      FUZZ_CHECK(same(yt.v, y));
    });
  }
  return 0;
}
