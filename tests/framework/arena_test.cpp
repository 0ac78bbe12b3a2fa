#include "framework/arena.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/twin.h"

namespace qrorb::twin {
namespace {

// Nested frames hand out disjoint values; a frame gives its values back when it ends, and a
// repeated pattern of calls reuses the pool without growing it.
TEST(Arena, NestedFramesAreDisjointAndRepeatedCallsReuseThePool) {
  ad::WidthScope scope(3);
  const std::vector<double> v = {1.0, 2.0, 3.0, 4.0};
  const std::vector<double> g = {1, 2, 3, 9, 4, 5, 6, 9, 7, 8, 9, 9, 1, 1, 1, 9};  // ld 4, width 3
  auto call = [&] {
    Frame outer;
    const auto a = outer.in(v.data(), g.data(), 4, 4);
    const ad::Fwd* inner_first = nullptr;
    {
      Frame inner;
      const auto b = inner.zeros(5000);  // larger than the first block: a block of its own
      const auto c = inner.constants(v.data(), 2);
      inner_first = b.data();
      EXPECT_TRUE(b.data() + b.size() <= a.data() || a.data() + a.size() <= b.data());
      EXPECT_EQ(b[4999].v, 0.0);
      EXPECT_EQ(b[4999].d[2], 0.0);
      EXPECT_EQ(c[1].v, 2.0);
      EXPECT_EQ(c[1].d[0], 0.0);
    }
    Frame again;
    EXPECT_EQ(again.zeros(5000).data(), inner_first);  // the inner frame's values came back
    EXPECT_EQ(a[2].v, 3.0);
    EXPECT_EQ(a[2].d[0], 7.0);
    EXPECT_EQ(a[2].d[2], 9.0);
    EXPECT_EQ(a[3].d[1], 1.0);
  };
  call();
  const std::size_t warmed = arena_capacity();
  for (int i = 0; i < 3; ++i) call();
  EXPECT_EQ(arena_capacity(), warmed);
  Frame none;
  EXPECT_TRUE(none.zeros(0).empty());
  EXPECT_TRUE(none.in(v.data(), g.data(), 4, -2).empty());
}

TEST(Arena, OutWritesValuesAndOnlyTheActiveRows) {
  ad::WidthScope scope(2);
  Frame frame;
  const auto x = frame.zeros(2);
  x[0].v = 5.0;
  x[0].d[0] = 1.0;
  x[0].d[1] = 2.0;
  x[1].v = 6.0;
  x[1].d[0] = 3.0;
  x[1].d[1] = 4.0;
  std::vector<double> v(2, -1.0), g(6, -1.0);
  out(x, v.data(), g.data(), 3);
  EXPECT_EQ(v, (std::vector<double>{5.0, 6.0}));
  EXPECT_EQ(g, (std::vector<double>{1.0, 2.0, -1.0, 3.0, 4.0, -1.0}));
}

}  // namespace
}  // namespace qrorb::twin
