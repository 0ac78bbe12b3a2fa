// The multistream exchanger's grid rows against composite curves built here by hand: a hot stream
// and a cold entry with straight profiles on unequal points, countercurrent, so the grid
// temperatures, interpolated duties, approaches, log means, UA and transfer units all follow from
// the two straight lines; every row must vanish there, and the row count is the sizes' count.
#include <cmath>
#include <vector>

#include "framework/twin.h"
#include "models/exchangers/mheatx_grid_rows.h"
#include "support/central_difference.h"

namespace {

using qrorb::exchangers::Int;
namespace mx = qrorb::exchangers::mheatx;

struct Case {
  const char* what;
  Int hot_flag, cold_flag;
};

const Int N = 4, m = N + 1, n = 1, a = 1;
const Int kCodes[] = {-1};
const Int kDutyPos[] = {1}, kTempPos[] = {m + 1};

// The hand-built state of the exchanger (positions from KAV_MHEATXIDX1 after the stream's profile).
std::vector<double> solved_state(const Case& c) {
  const double Q = 1000.0;
  const std::vector<double> own_share{0.0, 0.1, 0.45, 0.7, 1.0};   // hot stream: 400 -> 250
  const std::vector<double> entry_share{0.0, 0.3, 0.5, 0.8, 1.0};  // cold entry: 150 -> 350
  {
    // Positions: the stream's profile duties 1-5 and temperatures 6-10, then the exchanger's own.
    Int p = 2 * m;
    KAV_MHEATXIDX1(&p, &n, &a, &N);
    std::vector<double> x(static_cast<std::size_t>(p), 0.0);
    auto put = [&](Int pos, double v) { x[static_cast<std::size_t>(pos - 1)] = v; };
    auto W = [](int k) { return MHEATX_IDX[k - 1]; };
    // Single profiles copy the points as they are: give both tables the grid's equal steps then.
    const std::vector<double>& own = c.hot_flag == 1 ? std::vector<double>{0, .25, .5, .75, 1} : own_share;
    const std::vector<double>& entry = c.cold_flag == 1 ? std::vector<double>{0, .25, .5, .75, 1} : entry_share;
    for (Int k = 1; k <= m; ++k) {
      const double r = own[static_cast<std::size_t>(k - 1)], s = entry[static_cast<std::size_t>(k - 1)];
      put(k, Q * r), put(m + k, 400.0 - 150.0 * r);
      put(W(11) + k - 1, Q * s), put(W(11) + m + k - 1, 150.0 + 200.0 * s);
    }
    put(W(1), Q), put(W(2), Q), put(W(3), Q);
    // Equal duty steps: the hot grid runs 400 -> 250, the cold one (against it) 350 -> 150.
    double ua = 0.0;
    for (Int k = 1; k <= m; ++k) {
      const double f = static_cast<double>(k - 1) / N;
      const double th = 400.0 - 150.0 * f, tc = 350.0 - 200.0 * f;
      put(W(16) + k - 1, th), put(W(17) + k - 1, tc), put(W(18) + k - 1, th - tc);
      if (k >= 2 && k <= N) {
        put(W(12) + k - 2, Q * f), put(W(13) + k - 2, Q * f);
        put(W(14) + k - 2, Q * (1.0 - f)), put(W(15) + k - 2, Q * (1.0 - f));
      }
    }
    for (Int k = 1; k <= N; ++k) {
      const double d1 = 50.0 + 12.5 * (k - 1), d2 = d1 + 12.5, lm = (d2 - d1) / std::log(d2 / d1);
      ua += Q / N / lm;
      put(W(19) + k - 1, lm), put(W(20) + k - 1, Q / N / lm), put(W(21) + k - 1, ua);
      put(W(22) + k - 1, Q / N), put(W(23) + k - 1, Q * k / N);
    }
    put(W(6), ua), put(W(7), 50.0), put(W(8), Q / ua), put(W(9), ua * 150.0 / Q), put(W(10), ua * 200.0 / Q);
    return x;
  }
}

mx::GridCall grid_call(const Case& c, double e1, double e2) {
  mx::GridCall call;
  call.shape = mx::shape_of(n, 1, a, kCodes, c.hot_flag, c.cold_flag, N);
  call.entry_codes = kCodes, call.flowdir = 1, call.duty_pos = kDutyPos, call.temp_pos = kTempPos;
  call.e1 = e1, call.e2 = e2;
  return call;
}

// The rows at x; returns the number written.
Int rows_at(const mx::GridCall& call, const std::vector<double>& x, std::vector<double>& f) {
  std::vector<double> work(static_cast<std::size_t>(m));
  Int row = 0;
  double* w = work.data();
  mx::GridRows<qrorb::io::Plain>(qrorb::io::Plain{x.data(), f.data()}, row, call, w).write();
  return row;
}

const Int kRows = 2 * (N - 1) * (n + a) + 8 * N + 8;

TEST(MultistreamGrid, RowsVanishOnCompositesBuiltByHand) {
  for (const Case& c : {Case{"interpolated", 0, 0}, Case{"single profiles", 1, 1}}) {
    const std::vector<double> x = solved_state(c);
    std::vector<double> f(200, 123.0);
    EXPECT_EQ(rows_at(grid_call(c, 0.0, 0.0), x, f), kRows) << c.what;
    for (Int r = 1; r <= kRows; ++r)
      EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, 1e-9) << c.what << " row " << r;
  }
}

// The rows on the forward-mode type against central differences of the base rows, with smoothing
// on, at a state moved off the solution (away from the clips and the table's knots).
TEST(MultistreamGrid, TwinAgainstDifferences) {
  for (const Case& c : {Case{"interpolated", 0, 0}, Case{"single profiles", 1, 1}}) {
    std::vector<double> x = solved_state(c);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] *= 1.0 + 0.003 * std::sin(static_cast<double>(i) + 0.5);
    const mx::GridCall call = grid_call(c, 0.5, 0.3);
    const Int V = static_cast<Int>(x.size());
    std::vector<double> gx(static_cast<std::size_t>(V * V), 0.0), f(kRows), gf(static_cast<std::size_t>(kRows * V));
    std::vector<double> work(static_cast<std::size_t>(m)), gwork(static_cast<std::size_t>(m * V));
    for (Int i = 0; i < V; ++i) gx[static_cast<std::size_t>(i * V + i)] = 1.0;
    qrorb::twin::run(V, [&] {
      const qrorb::io::Twin io{{x.data(), gx.data(), V}, {f.data(), gf.data(), V}};
      const qrorb::io::Twin::Out w{work.data(), gwork.data(), V};
      Int row = 0;
      mx::GridRows<qrorb::io::Twin>(io, row, call, w).write();
    });
    const auto d = qrorb::test::central_differences([&](const std::vector<double>& at, std::vector<double>& out,
                                                        std::int64_t&) { rows_at(call, at, out); },
                                                    x, static_cast<std::size_t>(kRows));
    for (Int r = 0; r < kRows; ++r)
      for (Int v = 0; v < V; ++v) {
        const double want = d.by_row[static_cast<std::size_t>(r)][static_cast<std::size_t>(v)];
        const double got = gf[static_cast<std::size_t>(r * V + v)];
        EXPECT_NEAR(got, want, 1e-6 * (1.0 + std::fabs(want))) << c.what << " row " << r + 1 << " var " << v + 1;
      }
  }
}

}  // namespace
