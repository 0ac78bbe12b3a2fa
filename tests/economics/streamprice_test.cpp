// The stream price model against its layout worked by hand: sizes per basis, the full map of
// streams with bases 2, 1, 3 and 4, the tables each basis reads, and what a basis code, a
// component number or a count outside its range does (nothing read, sizes and rows agreeing).
#include <gtest/gtest.h>

#include "economics/economics_fixture.h"
#include "qrorb/economics.h"
#include "qrorb/host_records.hpp"
#include "qrorb/wksmgr.h"

namespace qrorb::test {
namespace {

using kit::Int;

class StreamPriceTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "METHANE", "ETHANE", "NBUTANE"});
    // Table 1: component c has 100 + c; table 2: 200 + c.
    for (Int t = 0; t < 2; ++t) {
      const Int first = host::plex_reserve(7);
      for (Int c = 1; c <= 7; ++c)
        WKS_PLEX[first + c - 2].r = 100.0 * static_cast<double>(t + 1) + static_cast<double>(c);
      WKS_IPOFF1[t == 0 ? STREAMPRICE_TABLE1_WORD : STREAMPRICE_TABLE2_WORD] = first - 1;
    }
  }

  struct Model {
    std::vector<Int> basis, ncomp, comps;
    Int ns() const { return static_cast<Int>(basis.size()); }
    std::vector<Int> sizes() const {
      std::vector<Int> s(3);
      const Int n = ns();
      KAV_STREAMPRICENMZ(nullptr, &n, basis.data(), &s[0], &s[1], &s[2], nullptr, ncomp.data());
      return s;
    }
    // Residuals with one spare row that must stay untouched.
    std::vector<double> rows(const std::vector<double>& x, Int neq) const {
      std::vector<double> f(static_cast<std::size_t>(neq + 1), 99.0);
      const Int n = ns();
      Int err = 0;
      KAV_STREAMPRICERES("P", x.data(), f.data(), &n, basis.data(), nullptr, nullptr, nullptr, nullptr, &err,
                         ncomp.data(), comps.data(), 1);
      EXPECT_EQ(err, 0);
      EXPECT_EQ(f.back(), 99.0);
      f.pop_back();
      return f;
    }
  };
};

// x = position: each row's value names the variables it reads.
std::vector<double> numbered(Int nvar) {
  std::vector<double> x(static_cast<std::size_t>(nvar));
  for (Int p = 1; p <= nvar; ++p) x[static_cast<std::size_t>(p - 1)] = static_cast<double>(p);
  return x;
}
double at(const std::vector<double>& x, Int p) { return x[static_cast<std::size_t>(p - 1)]; }

TEST_F(StreamPriceTest, SizesPerBasis) {
  struct Case {
    Model m;
    std::vector<Int> sizes;
  };
  const std::vector<Case> cases = {
      {{{1}, {0}, {0}}, {3, 1, 3}},
      {{{3}, {0}, {0}}, {5, 2, 6}},
      {{{2}, {3}, {2, 5, 7}}, {8, 3, 10}},
      {{{4}, {3}, {2, 5, 7}}, {8, 3, 10}},
      {{{}, {}, {}}, {0, 0, 0}},
      // A code outside 1..4: its cost and flow, and a cost row of the cost alone.
      {{{7}, {0}, {0}}, {2, 1, 1}},
      // A negative count: no composition.
      {{{2}, {-4}, {0}}, {5, 3, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.m.sizes(), c.sizes) << c.m.basis.size();
}

TEST_F(StreamPriceTest, TheFullMapOfFourBases) {
  // Bases 2, 1, 3, 4 with component counts 2, 0, 0, 3: stream 1 components 2 and 5, stream 4
  // components 2, 5 and 7 (the same numbers: stream 4 reads the second table).
  const Model m{{2, 1, 3, 4}, {2, 0, 0, 3}, {2, 0, 0, 2, 5, 0, 0, 5, 0, 0, 0, 7}};
  ASSERT_EQ(m.sizes(), (std::vector<Int>{23, 9, 28}));
  const auto x = numbered(23);
  const auto f = m.rows(x, 9);
  auto v = [&](Int p) { return at(x, p); };
  const std::vector<double> want = {
      v(1) - v(10) * v(13),                               // stream 1: cost - price Q
      v(2) - v(9) * v(6),                                 // stream 2: cost - price flow
      v(3) - v(11) * v(14),                               // stream 3: cost - price Q
      v(4) - v(12) * v(16),                               // stream 4: cost - price Q
      v(18) - (v(19) * 102 + v(20) * 105),                // stream 1: Y - z . table 1
      v(13) - v(18) * v(5),                               // stream 1: Q - Y flow
      v(14) - v(15) * v(7),                               // stream 3: Q - R flow
      v(17) - (v(21) * 202 + v(22) * 205 + v(23) * 207),  // stream 4: Y - z . table 2
      v(16) - v(17) * v(8),                               // stream 4: Q - Y flow
  };
  for (std::size_t r = 0; r < want.size(); ++r) EXPECT_DOUBLE_EQ(f[r], want[r]) << "row " << r + 1;
}

TEST_F(StreamPriceTest, OutOfRangeInputsReadNothingAndKeepSizesAndRowsTogether) {
  // Stream 1 of an unknown basis between two streams of basis 1 and 2; stream 3's components 3, 0
  // and 99 (outside 1..7): only component 3 enters.
  const Model m{{1, 9, 2}, {0, 0, 3}, {0, 0, 3, 0, 0, 0, 0, 0, 99}};
  ASSERT_EQ(m.sizes(), (std::vector<Int>{3 * 2 + 1 + 1 + 2 + 3, 5, 3 + 1 + 3 + 4 + 3}));
  const auto x = numbered(13);
  const auto f = m.rows(x, 5);
  auto v = [&](Int p) { return at(x, p); };
  // Costs 1..3, flows 4..6, prices 7 (stream 1) and 8 (stream 3), Q 9, Y 10, compositions 11..13.
  EXPECT_DOUBLE_EQ(f[0], v(1) - v(7) * v(4));
  EXPECT_DOUBLE_EQ(f[1], v(2));  // the unknown basis: its cost alone
  EXPECT_DOUBLE_EQ(f[2], v(3) - v(8) * v(9));
  EXPECT_DOUBLE_EQ(f[3], v(10) - v(11) * 103);
  EXPECT_DOUBLE_EQ(f[4], v(9) - v(10) * v(6));
}

}  // namespace
}  // namespace qrorb::test
