// The multistream exchanger's grid rows against composite curves built here by hand: a hot stream
// and a cold entry with straight profiles on unequal points, countercurrent, so the grid
// temperatures, interpolated duties, approaches, log means, UA and transfer units all follow from
// the two straight lines; every row must vanish there, and the row count is the sizes' count.
#include <cmath>
#include <vector>

#include "models/exchangers/mheatx_grid_rows.h"

namespace {

using qrorb::exchangers::Int;
namespace mx = qrorb::exchangers::mheatx;

struct Case {
  const char* what;
  Int hot_flag, cold_flag;
};

TEST(MultistreamGrid, RowsVanishOnCompositesBuiltByHand) {
  const Int N = 4, m = N + 1, n = 1, a = 1;
  const double Q = 1000.0;
  const std::vector<double> own_share{0.0, 0.1, 0.45, 0.7, 1.0};    // hot stream: 400 -> 250
  const std::vector<double> entry_share{0.0, 0.3, 0.5, 0.8, 1.0};  // cold entry: 150 -> 350
  for (const Case& c : {Case{"interpolated", 0, 0}, Case{"single profiles", 1, 1}}) {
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

    const Int codes[] = {-1};
    const Int duty_pos[] = {1}, temp_pos[] = {m + 1};
    mx::GridCall call;
    call.shape = mx::shape_of(n, 1, a, codes, c.hot_flag, c.cold_flag, N);
    call.entry_codes = codes, call.flowdir = 1, call.duty_pos = duty_pos, call.temp_pos = temp_pos;
    std::vector<double> f(200, 123.0), work(static_cast<std::size_t>(m));
    Int row = 0;
    double* w = work.data();
    mx::GridRows<qrorb::io::Plain>(qrorb::io::Plain{x.data(), f.data()}, row, call, w).write();
    EXPECT_EQ(row, 2 * (N - 1) * (n + a) + 8 * N + 8) << c.what;
    for (Int r = 1; r <= row; ++r) EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, 1e-9) << c.what << " row " << r;
  }
}

}  // namespace
