#include "framework/io_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace qrorb::io {
namespace {

// One body, both policies: the twin reads X and a work array with the caller's leading dimension
// (wider than the active width), gives the base's values, and writes each row's derivatives over
// the active width only.
template <class Io>
typename Io::T body(const Io& io, const typename Io::Out& rec) {
  Inputs<typename Io::Policy> in(io);
  const typename Io::T* x = in.at(2, 2);    // X(2), X(3)
  const typename Io::T* r = in.of(rec, 2);  // word 2 of the record
  const typename Io::T v = x[0] * x[1] + *r * word(from(rec, 3), 1);
  io.put(2, v);
  set(rec, 1, io.at(1) + io.get(2));
  return v;
}

TEST(IoPolicy, TwinReadsColumnsOfItsLeadingDimensionAndWritesTheActiveWidth) {
  constexpr std::int64_t ld = 4;
  ad::WidthScope scope(2);
  std::vector<double> x = {1.0, 2.0, 3.0}, rec = {0.0, 5.0, 7.0}, f(3, 0.0);
  // Directions: d1 = d/dX(2), d2 = d/dRec(3); the fourth row of each column must stay untouched.
  std::vector<double> gx = {0, 0, 0, -9, 1, 0, 0, -9, 0, 0, 0, -9};
  std::vector<double> grec = {0, 0, 0, -9, 0, 0, 0, -9, 0, 1, 0, -9};
  std::vector<double> gf(3 * ld, -9.0);
  const Twin twin{{x.data(), gx.data(), ld}, {f.data(), gf.data(), ld}};
  std::vector<double> prec = rec, pf(3, 0.0);
  const double plain = body(Plain{x.data(), pf.data()}, prec.data());
  const ad::Fwd v = body(twin, ActiveOut{rec.data(), grec.data(), ld});

  EXPECT_EQ(v.v, plain);  // 2 * 3 + 5 * 7
  EXPECT_EQ(plain, 41.0);
  EXPECT_EQ(v.d[0], 3.0);  // d/dX(2) of X(2) X(3)
  EXPECT_EQ(v.d[1], 5.0);  // d/dRec(3) of Rec(2) Rec(3)
  EXPECT_EQ(f, pf);
  EXPECT_EQ((std::vector<double>{gf[ld], gf[ld + 1], gf[ld + 2]}), (std::vector<double>{3.0, 5.0, -9.0}));
  EXPECT_EQ(rec[0], prec[0]);  // X(1) + F(2)
  EXPECT_EQ((std::vector<double>{grec[0], grec[1], grec[2], grec[3]}), (std::vector<double>{3.0, 5.0, 0.0, -9.0}));
}

TEST(IoPolicy, ZerosStartAtZeroOverTheActiveWidth) {
  ad::WidthScope scope(3);
  {
    twin::Frame dirty;  // leave non-zero values in the pool where the zeros will come from
    for (ad::Fwd& y : dirty.zeros(4)) y.v = y.d[0] = y.d[2] = 8.0;
  }
  Zeros<Twin, 4> twin;
  Zeros<Plain, 4> plain;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(plain.span()[i], 0.0);
    EXPECT_EQ(twin.span()[i].v, 0.0);
    EXPECT_EQ(twin.span()[i].d[0], 0.0);
    EXPECT_EQ(twin.span()[i].d[2], 0.0);
  }
}

}  // namespace
}  // namespace qrorb::io
