// The multistream exchanger's own positions and its monotone profile table: positions by hand,
// the variable total against the count the sizes give, the balance variables placed without
// entries, the table's steps against the tolerance and the twin against differences.
#include <cmath>
#include <vector>

#include "models/exchangers/mheatx_table.h"
#include "qrorb/mheatx.h"
#include "support/central_difference.h"

namespace {

using Int = std::int64_t;

std::vector<Int> words() { return std::vector<Int>(MHEATX_IDX, MHEATX_IDX + 23); }

TEST(MultistreamPositions, ByHand) {
  Int p = 100;
  const Int n = 2, a = 2, N = 3;
  KAV_MHEATXIDX1(&p, &n, &a, &N);
  // 1: two entry duties at 101-102; 3, 2, 4, 5 at 103-106; 7, 8, 6, 9, 10 at 107-111;
  // 11: 2a(N+1) = 16 from 112; 12: n(N-1) = 4 from 128; 14: 4 from 132; 13: 4 from 136;
  // 15: 4 from 140; 16-18: 4 each from 144; 19-23: 3 each from 156.
  const std::vector<Int> want{101, 104, 103, 105, 106, 109, 107, 108, 110, 111, 112, 128,
                              136, 132, 140, 144, 148, 152, 156, 159, 162, 165, 168};
  EXPECT_EQ(words(), want);
  EXPECT_EQ(p, 170);
}

TEST(MultistreamPositions, TotalIsTheSizesCount) {
  struct Case {
    Int n, a, N;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{3, 2, 1}, Case{3, 2, 10}, Case{1, 4, 20}, Case{2, 0, 5}}) {
    Int p = 7;
    KAV_MHEATXIDX1(&p, &c.n, &c.a, &c.N);
    Int want = c.a + 4;
    if (c.N > 0) want += 2 * c.a * (c.N + 1) + 2 * (c.N - 1) * (c.n + c.a) + 8 * c.N + 8;
    EXPECT_EQ(p - 7, want) << c.n << " " << c.a << " " << c.N;
  }
}

TEST(MultistreamPositions, BalanceVariablesWithoutEntriesAndNoGrid) {
  for (Int k = 0; k < 24; ++k) MHEATX_IDX[k] = -3;
  Int p = 50;
  const Int n = 2, a = 0, N = 0;
  KAV_MHEATXIDX1(&p, &n, &a, &N);
  const std::vector<Int> w = words();
  EXPECT_EQ(w[2], 51);  // hot duty
  EXPECT_EQ(w[1], 52);  // cold duty
  EXPECT_EQ(w[3], 53);  // heat leak
  EXPECT_EQ(w[4], 54);  // its fraction
  EXPECT_EQ(p, 54);
  for (int k = 6; k <= 10; ++k) EXPECT_EQ(w[k - 1], -3) << k;  // kept without a grid
  for (int k = 11; k <= 23; ++k) EXPECT_EQ(w[k - 1], 54) << k;
}

TEST(MultistreamTable, StrictlyMonotoneWithStepsOfAtLeastTheTolerancePerPoint) {
  const std::vector<double> src{300.0, 280.0, 281.0, 250.0, 250.0, 200.0, 120.0};
  const Int m = static_cast<Int>(src.size());
  const double tol = 0.7, e = tol / static_cast<double>(m);
  for (Int g : {-1, 1}) {
    std::vector<double> dst(src.size());
    KAV_MHEATX_TABLE_ADJUST(&m, src.data(), &g, &tol, dst.data());
    EXPECT_EQ(dst[0], src[0]);
    for (std::size_t j = 1; j < src.size(); ++j) {
      const double step = (dst[j] - dst[j - 1]) * static_cast<double>(g);
      const double source_step = (src[j] - src[j - 1]) * static_cast<double>(g);
      EXPECT_GE(step, e) << g << " " << j;
      // Well beyond the tolerance the source's own step is kept, up to e^2 / step.
      if (source_step > 10.0) {
        EXPECT_NEAR(step, source_step, e * e / (source_step - e)) << j;
      }
    }
  }
}

TEST(MultistreamTable, NoPointsOrOne) {
  const double src[] = {5.0, 6.0};
  const double tol = 1.0;
  const Int g = 1;
  for (Int m : {0, -2}) {
    double dst[] = {-9.0, -9.0};
    KAV_MHEATX_TABLE_ADJUST(&m, src, &g, &tol, dst);
    EXPECT_EQ(dst[0], -9.0) << m;
    EXPECT_EQ(dst[1], -9.0) << m;
  }
  const Int one = 1;
  double dst[] = {-9.0, -9.0};
  KAV_MHEATX_TABLE_ADJUST(&one, src, &g, &tol, dst);
  EXPECT_EQ(dst[0], 5.0);
  EXPECT_EQ(dst[1], -9.0);
}

TEST(MultistreamTable, TwinAgainstDifferences) {
  const std::vector<double> src{100.0, 130.0, 129.9, 160.0, 160.05};
  const Int m = 5, g = 1, ld = m;
  const double tol = 0.5;
  std::vector<double> seed(static_cast<std::size_t>(m * m), 0.0), gd(seed.size()), dst(5), base(5);
  for (Int i = 0; i < m; ++i) seed[static_cast<std::size_t>(i * m + i)] = 1.0;
  G_KAV_MHEATX_TABLE_ADJUST(&m, &m, src.data(), seed.data(), &ld, &g, &tol, dst.data(), gd.data(), &ld);
  KAV_MHEATX_TABLE_ADJUST(&m, src.data(), &g, &tol, base.data());
  EXPECT_EQ(dst, base);
  for (Int j = 0; j < m; ++j)
    for (Int i = 0; i < m; ++i) {
      const double diff = qrorb::test::central_difference(
          [&](double v) {
            std::vector<double> s = src, d(5);
            s[static_cast<std::size_t>(i)] = v;
            KAV_MHEATX_TABLE_ADJUST(&m, s.data(), &g, &tol, d.data());
            return d[static_cast<std::size_t>(j)];
          },
          src[static_cast<std::size_t>(i)]);
      EXPECT_NEAR(gd[static_cast<std::size_t>(j * m + i)], diff, 1e-6) << "value " << j + 1 << " by " << i + 1;
    }
}

}  // namespace
