// Inlet mixing positions: IMIX1IDX1's words for every inlet and substream (inlets with an empty
// substream, a solid row the lengths skip, one inlet), written out by hand, and the mixing rows
// reading the same places as they walk the inlets.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "flashent/entry.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

namespace fe = qrorb::flashent;

// Two substreams and a solid row per stream; the mixed stream (the last column) holds 3 and 2
// components at positions 1 to 15. Inlets list their components per substream (0: none there) and
// 2 solid components each, which no length counts.
struct PositionRun {
  std::vector<std::vector<qr_int>> subs;  // per inlet, then the mixed stream: component ids of substreams 1 and 2
  qr_int nss = 2, cls = 0, solid_flag = 1, ld = 3;
  std::vector<qr_int> gen = std::vector<qr_int>(60, 0), counts, ids;
  qr_int mixpos = 1, next = 15;
  explicit PositionRun(std::vector<std::vector<qr_int>> streams) : subs(std::move(streams)) {
    const qr_int inlets = static_cast<qr_int>(subs.size()) / 2 - 1;
    for (std::size_t c = 0; c < subs.size(); c += 2) {
      const bool mixed = c + 2 == subs.size();
      for (std::size_t j = 0; j < 2; ++j) {
        counts.push_back(static_cast<qr_int>(subs[c + j].size()));
        std::vector<qr_int> col = subs[c + j];
        col.resize(3, 0);
        ids.insert(ids.end(), col.begin(), col.end());
      }
      counts.push_back(mixed ? 0 : 2);
      ids.insert(ids.end(), {1, 2, 0});
    }
    gen[GEN_OPT_MIX_ON] = 1;
    gen[GEN_OPT_MIX_PHASE] = -1;
    gen[GEN_OPT_MIX_INLETS] = inlets;
    const double e = 0.5;
    std::memcpy(&gen[GEN_OPT_PMIN_SMOOTHING], &e, sizeof e);
  }
  void place() {
    qr_int p = next;
    KAV_IMIX1IDX(&p, &mixpos, gen.data(), &nss, &cls, &solid_flag, counts.data());
  }
  qr_int idx1(qr_int k, qr_int j) {
    return KAV_IMIX1IDX1(&k, &j, gen.data(), &nss, &cls, &solid_flag, counts.data());
  }
};

// Inlet 1: substreams of 2 and 1 components; inlet 2: none in substream 1, 2 in substream 2;
// inlet 3: 3 in substream 1, none in substream 2.
PositionRun three_inlets() {
  return PositionRun({{1, 2}, {3}, {}, {3, 4}, {2, 1, 3}, {}, {1, 2, 3}, {3, 4}});
}

struct Words {
  qr_int k, j;
  qr_int mix_mole;  // word 28
  qr_int in_mole;   // word 1 (0: words 1 to 7 left as they were)
  qr_int in_dp;     // word 7
};

void expect_words(PositionRun& run, const std::vector<Words>& table) {
  run.place();
  for (const Words& c : table) {
    SCOPED_TRACE(testing::Message() << "inlet " << c.k << ", substream " << c.j);
    std::vector<qr_int> before(IMIX1_IDX, IMIX1_IDX + 8);
    const qr_int last = run.idx1(c.k, c.j);
    for (qr_int i = 0; i < 6; ++i) EXPECT_EQ(IMIX1_IDX[28 + i], c.mix_mole + i) << "word " << 28 + i;
    if (c.in_mole == 0) {
      EXPECT_EQ(last, c.mix_mole);
      for (int i = 1; i < 8; ++i) EXPECT_EQ(IMIX1_IDX[i], before[static_cast<std::size_t>(i)]) << "word " << i;
      continue;
    }
    EXPECT_EQ(last, c.in_dp);
    for (qr_int i = 0; i < 6; ++i) EXPECT_EQ(IMIX1_IDX[1 + i], c.in_mole + i) << "word " << 1 + i;
    EXPECT_EQ(IMIX1_IDX[7], c.in_dp);
  }
}

// Inlets at 16-29 (14 long), 30-37 (8) and 38-46 (9) after the running position 15; the mixed
// stream's substream 2 at 9. The walk goes back and forth so no call leans on the one before.
TEST(MixPositions, EveryInletAndSubstreamReadsAsLaidOut) {
  PositionRun run = three_inlets();
  expect_words(run, {{3, 2, 9, 46, 46},
                     {1, 1, 1, 16, 29},
                     {0, 2, 9, 0, 0},
                     {2, 1, 1, 30, 37},
                     {3, 0, 1, 0, 0},
                     {1, 2, 9, 23, 29},
                     {2, 2, 9, 30, 37},
                     {3, 1, 1, 38, 46},
                     {0, 0, 1, 0, 0},
                     {0, 1, 1, 0, 0}});
  EXPECT_EQ(IMIX1_IDX[0], 16);
  EXPECT_EQ(IMIX1_IDX[34], 47);
  EXPECT_EQ(IMIX1_IDX[35], 48);
}

TEST(MixPositions, OneInletFollowsTheRunningPosition) {
  PositionRun run({{2, 1}, {3}, {1, 2, 3}, {3, 4}});  // inlet at 16-29, no PMIN
  expect_words(run, {{1, 2, 9, 23, 29}, {1, 1, 1, 16, 29}, {0, 2, 9, 0, 0}});
}

class MixPositionRows : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
  }
};

// The rows that read only positions (flows, fractions, enthalpies, pressures) at the hand layout
// above, every value telling its position apart: the rows walk the inlets keeping each start,
// which must land where IMIX1IDX1 places them, past the inlets with an empty substream too.
TEST_F(MixPositionRows, RowsReadTheLaidOutInletWords) {
  PositionRun run = three_inlets();
  Options opt;
  opt.set(THERMO_OPT_DIST_FIRST, 1);
  opt.set(THERMO_OPT_DIST_LAST, 3);
  std::vector<double> x(48), f(40, 0.0), rec[3], phi[3], kval(8, 0.0), dslot(64, 0.0), chem(64, 0.0);
  for (int i = 0; i < 3; ++i) rec[i].assign(20, 0.0), phi[i].assign(8, 0.0);
  for (std::size_t p = 1; p <= x.size(); ++p) x[p - 1] = 1.0 + 0.01 * static_cast<double>(p);
  auto v = [&](qr_int p) -> double& { return x[static_cast<std::size_t>(p - 1)]; };
  // The mixed stream's state, which its property calls read.
  v(2) = v(10) = 100.0, v(3) = v(11) = 35.0;
  v(6) = v(7) = v(8) = 1.0 / 3.0, v(14) = v(15) = 0.5;
  qr_int p = run.next, row = 0, ierr = 0;
  fe::KAV_IMIX1RES("MIX", x.data(), f.data(), &run.nss, &run.cls, &run.solid_flag, run.counts.data(), run.ids.data(),
                   &run.ld, opt.data(), run.gen.data(), &p, &run.mixpos, &row, rec[0].data(), rec[1].data(),
                   rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(),
                   nullptr, nullptr, &ierr, 3);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(p, 48);
  ASSERT_EQ(row, 19);
  auto r = [&](qr_int i) { return f[static_cast<std::size_t>(i - 1)]; };
  const double tol = 1e-12;
  // Substream 1: inlets 1 and 3 carry it.
  EXPECT_NEAR(r(1), v(1) - v(16) - v(38), tol);
  // Component 1: inlet 1's first, inlet 3's second; component 3: inlet 3's third alone.
  EXPECT_NEAR(r(4), v(1) * v(6) - v(16) * v(21) - v(38) * v(44), tol);
  EXPECT_NEAR(r(6), v(1) * v(8) - v(38) * v(45), tol);
  // Substream 2: inlets 1 and 2; component 4 is inlet 2's second.
  EXPECT_NEAR(r(7), v(9) - v(23) - v(30), tol);
  EXPECT_NEAR(r(13), v(9) * v(15) - v(30) * v(36), tol);
  EXPECT_NEAR(r(14),
              v(1) * v(4) + v(9) * v(12) - v(16) * v(19) - v(38) * v(41) - v(23) * v(26) - v(30) * v(33), 1e-9);
  // One pressure row per inlet (its first substream's pressure, empty or not), then the mixed one.
  EXPECT_NEAR(r(15), v(3) - v(18) + v(29), tol);
  EXPECT_NEAR(r(16), v(3) - v(32) + v(37), tol);
  EXPECT_NEAR(r(17), v(3) - v(40) + v(46), tol);
  EXPECT_NEAR(r(19), v(3) - v(47) + v(48), tol);
}

}  // namespace
}  // namespace qrorb::test
