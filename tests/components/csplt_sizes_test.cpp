// The component splitter's sizes and positions: the worked instance A, B, C into A, B and B, C
// counted by hand, its variants (volume flows, heat streams, equal temperatures, a no-flash code, a
// single outlet) and a flashed outlet whose placed block ends where the sizes say.
#include <gtest/gtest.h>

#include <vector>

#include "components/csplt_tables.h"
#include "qrorb/host_streams.hpp"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class CspltSizesTest : public HostFixture {};

constexpr std::int64_t A = 1, B = 2, C = 3;

CspltTables worked() {
  CspltTables t;
  t.list(0, {A, B, C});
  t.list(1, {A, B});
  t.list(2, {B, C});
  return t;
}

// Walks the instance as the residual routine does; returns the last position before the duty.
std::int64_t walk(CspltTables& t) {
  std::int64_t p = t.place(0, 0);
  for (std::int64_t j = 1; j <= t.noutlet; ++j) p = t.place(p, j);
  return p;
}

TEST_F(CspltSizesTest, WorkedInstanceSizesAndPositions) {
  CspltTables t = worked();
  EXPECT_EQ(t.nsplit[0], 1);
  EXPECT_EQ(t.nsplit[1], 2);
  EXPECT_EQ(t.nsplit[2], 1);
  const auto z = t.sizes();
  EXPECT_EQ(z.nvar, 31);
  EXPECT_EQ(z.neq, 18);
  EXPECT_EQ(z.nnz, 77);

  std::int64_t p = t.place(0, 0);
  for (int w = 1; w <= 6; ++w) EXPECT_EQ(t.word(w), w);
  EXPECT_EQ(t.word(7), 1);  // no second inlet block
  p = t.place(p, 1);
  EXPECT_EQ(t.word(23), 9);
  EXPECT_EQ(t.word(24), 9);
  for (int w = 25; w <= 30; ++w) EXPECT_EQ(t.word(w), w - 15);
  EXPECT_EQ(t.word(31), 9);  // no second outlet block
  EXPECT_EQ(t.word(47), 17);
  EXPECT_EQ(t.word(48), 18);
  for (int w = 49; w <= 52; ++w) EXPECT_EQ(t.word(w), 19);
  EXPECT_EQ(p, 19);
  p = t.place(p, 2);
  EXPECT_EQ(t.word(23), 20);
  for (int w = 25; w <= 30; ++w) EXPECT_EQ(t.word(w), w - 4);
  EXPECT_EQ(t.word(47), 28);
  EXPECT_EQ(t.word(48), 29);
  for (int w = 49; w <= 52; ++w) EXPECT_EQ(t.word(w), 30);
  EXPECT_EQ(p, 30);  // the duty is variable 31

  const std::int64_t k = 1, none = 0;
  KAV_CSPLTIDX1(&k, &none, &none, t.ncomp.data());
  for (int w = 13; w <= 18; ++w) EXPECT_EQ(t.word(w), w - 12);
  KAV_CSPLTIDX2(&k, &none, &none, &t.ncomp[4], &none, &none, &none, &t.volunit);
  for (int w = 39; w <= 46; ++w) EXPECT_EQ(t.word(w), t.word(w - 16));
}

TEST_F(CspltSizesTest, VariantsOfTheWorkedInstance) {
  struct Case {
    const char* what;
    void (*change)(CspltTables&);
    std::int64_t nvar, neq, nnz, last;  // `last`: the walk's last position before the duty
  };
  const Case cases[] = {
      {"volume flows: one slot and three nonzeros per outlet substream", [](CspltTables& t) { t.volunit = 5; }, 33,
       20, 83, 32},
      {"heat streams switched on, none given: the duty moves to word 20",
       [](CspltTables& t) { t.gen_opt[GEN_OPT_CLIPPED] = 1; }, 31, 18, 77, 31},
      {"two inlet and three outlet heat streams",
       [](CspltTables& t) {
         t.gen_opt[GEN_OPT_CLIPPED] = 1;
         t.gen_opt[GEN_OPT_INLET_HEAT] = 2;
         t.gen_opt[GEN_OPT_OUTLET_HEAT] = 3;
       },
       37, 20, 85, 37},
      {"heat streams given but word 29 at 2: not switched on",
       [](CspltTables& t) {
         t.gen_opt[GEN_OPT_CLIPPED] = 2;
         t.gen_opt[GEN_OPT_INLET_HEAT] = 2;
       },
       31, 18, 77, 30},
      {"all outlets at the first outlet's temperature", [](CspltTables& t) { t.gen_opt[52] = 1; }, 31, 19, 79, 30},
      {"an outlet without a flash: two nonzeros", [](CspltTables& t) { t.phase[0] = -3; }, 31, 18, 69, 30},
      {"component flows, mass fractions and a standard-volume row on outlet 2",
       [](CspltTables& t) {
         t.ncflow[1] = 2;
         t.nmfrac[1] = 1;
         t.svcode[1] = 2;
       },
       35, 22, 77 + 6 + 4 + 4, 34},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CspltTables t = worked();
    c.change(t);
    const auto z = t.sizes();
    EXPECT_EQ(z.nvar, c.nvar);
    EXPECT_EQ(z.neq, c.neq);
    EXPECT_EQ(z.nnz, c.nnz);
    EXPECT_EQ(walk(t), c.last);
  }
}

TEST_F(CspltSizesTest, HeatStreamWordsFollowTheInlet) {
  CspltTables t = worked();
  t.gen_opt[GEN_OPT_CLIPPED] = 1;
  t.gen_opt[GEN_OPT_INLET_HEAT] = 2;
  t.gen_opt[GEN_OPT_OUTLET_HEAT] = 3;
  EXPECT_EQ(t.place(0, 0), 8 + 7);
  EXPECT_EQ(t.word(19), 9);
  EXPECT_EQ(t.word(20), 11);
  EXPECT_EQ(t.word(21), 12);
  EXPECT_EQ(t.word(22), 13);

  t.gen_opt[GEN_OPT_INLET_HEAT] = 0;
  t.gen_opt[GEN_OPT_OUTLET_HEAT] = 0;
  EXPECT_EQ(t.place(0, 0), 9);
  EXPECT_EQ(t.word(19), 9);
  EXPECT_EQ(t.word(20), 9);
  EXPECT_EQ(t.word(21), 9);
  EXPECT_EQ(t.word(22), 10);
}

TEST_F(CspltSizesTest, ASingleOutletHasNoSplitFractions) {
  CspltTables t;
  t.list(0, {A, B, C});
  t.list(1, {A, B, C});
  EXPECT_EQ(t.nshared[0], 0);
  const auto z = t.sizes();
  EXPECT_EQ(z.nvar, 20);
  EXPECT_EQ(z.neq, 10);
  EXPECT_EQ(z.nnz, 45);
  EXPECT_EQ(walk(t) + 1, z.nvar);
}

TEST_F(CspltSizesTest, AFlashedOutletIsPlacedAsItIsCounted) {
  CspltTables t = worked();
  t.phase[1] = 0;
  for (std::int64_t j = 0; j <= 2; ++j) {
    t.thermo_opt[CSPLT_TOPT_STRIDE * j + THERMO_OPT_DIST_FIRST - 1] = 1;
    t.thermo_opt[CSPLT_TOPT_STRIDE * j + THERMO_OPT_DIST_LAST - 1] = 2;
  }
  const auto z = t.sizes();
  EXPECT_GT(z.nvar, 31);
  EXPECT_EQ(walk(t) + 1, z.nvar);
  EXPECT_EQ(t.word(53), 31);  // the flash block follows outlet 2's split fraction
}

// Only the substream named "MIXED" takes its outlet's phase code: a name that merely begins with
// those letters is another substream, one phase and never flashed, however its outlet is flashed.
TEST_F(CspltSizesTest, OnlyTheSubstreamNamedMixedTakesTheOutletPhase) {
  const auto sized = [](std::int64_t ssrec, std::int64_t phase) {
    CspltTables t = worked();
    t.ssrec = ssrec;
    t.phase[1] = phase;
    const auto z = t.sizes();
    EXPECT_EQ(walk(t) + 1, z.nvar);
    return std::vector<std::int64_t>{z.nvar, z.neq, z.nnz};
  };
  const auto named = [&](const char* name) { return sized(host::add_stream_class({{name, 1}}), 0); };
  const auto mixed = sized(0, 0), other = named("CISOLID");
  ASSERT_NE(mixed, other);
  const struct {
    const char* name;
    bool takes_phase;
  } cases[] = {{"MIXED", true}, {"MIXEDCI", false}, {"MIXEDNC", false}, {"MIXED2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(named(c.name), c.takes_phase ? mixed : other);
  }
}

}  // namespace
}  // namespace qrorb::test
