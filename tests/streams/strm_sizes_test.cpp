// The stream specification model's sizes and position words: one liquid substream, the compact form,
// the inlet block with and without NORMALIZE, an empty substream and the water pair. (Sizes
// against positions, rows and structural nonzeros for every branch are the instance harness's.)
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "kit/stream_tables.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "qrorb/thermo.h"
#include "streams/strm_fixture.h"

namespace qrorb::test {
namespace {

TEST_F(StrmFixture, SizesAndPositionsOfOneLiquidSubstream) {
  auto m = strm({});  // one "MIXED" substream of 3 components, code 1, no pass-through, phase -1
  const kit::Sizes s = m->sizes();
  EXPECT_EQ(s.nvar, 17);
  EXPECT_EQ(s.neq, 10);
  EXPECT_EQ(s.nnz, 42);
  EXPECT_EQ(m->last_position(), 17);
  const qr_int* w = STRM_IDX;
  // mass, volume (= standard volume), 3 values, their sum, mole .. mvol, 3 fractions, sum, MW, Z
  const int words[] = {STRM_IDX_OUT1_MASS,    STRM_IDX_OUT1_VOLU, STRM_IDX_OUT1_STDV, STRM_IDX_OUT1_SPEC,
                       STRM_IDX_OUT1_SPECSUM, STRM_IDX_OUT1_MOLE, STRM_IDX_OUT1_TEMP, STRM_IDX_OUT1_PRES,
                       STRM_IDX_OUT1_ENTH,    STRM_IDX_OUT1_MVOL, STRM_IDX_OUT1_COMP, STRM_IDX_OUT1_SUM,
                       STRM_IDX_OUT1_MW,      STRM_IDX_OUT1_ZFAC};
  const qr_int expected[] = {1, 2, 2, 3, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17};
  for (std::size_t i = 0; i < std::size(words); ++i) EXPECT_EQ(w[words[i]], expected[i]) << "word " << words[i];
  // No solid block: SOL_FRAC 0, the rest repeat OUT1_MOLE .. OUT1_SUM; no feed: OUT1_MOLE .. OUT1_COMP.
  EXPECT_EQ(w[STRM_IDX_SOL_FRAC], 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(w[STRM_IDX_SOL_MOLE + i], w[STRM_IDX_OUT1_MOLE + i]);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w[STRM_IDX_FEED_MOLE + i], w[STRM_IDX_OUT1_MOLE + i]);
  m->streams();  // places substream 1 by the substream position routine
  for (int i = 0; i < 14; ++i) EXPECT_EQ(w[STRM_IDX_OUT_MASS + i], w[STRM_IDX_OUT1_MASS + i]);
}

// Without pass-through every composition row counts three entries, whatever the unit code: a code
// outside 1 to 12 adds nothing to them (its rows are refused with a box and a count).
TEST_F(StrmFixture, CompositionRowsOfAnUnknownUnitCode) {
  // Code 1's 42 less its N entries; a code above 8 counts a flow-unit row of two more. A host hands
  // such a code to the entry points; an instance refuses it by name.
  const std::pair<qr_int, kit::Sizes> cases[] = {{0, {17, 10, 39}}, {-1, {17, 10, 39}}, {13, {17, 11, 41}}};
  for (const auto& [code, sizes] : cases) {
    SCOPED_TRACE(code);
    StrmHostCall host(code, 0.8);
    EXPECT_EQ((kit::Sizes{host.nvar, host.neq, host.nnz}), sizes);
    std::vector<double> x(17, 0.5), f(static_cast<std::size_t>(sizes.neq) + 1, -7.0);
    clear(kMessageUnit);
    EXPECT_EQ(host.res(x.data(), f.data()), 1);
    EXPECT_NE(messages().find("Invalid composition units in model"), std::string::npos) << messages();
    EXPECT_EQ(f.back(), -7.0);
    kit::Int errors = 0;
    EXPECT_THROW(kit::make({"STRM", "STRM1", "", kit::Options::parse({"COMPUNIT=" + std::to_string(code)})}, errors),
                 kit::OptionError);
  }
}

// The standard-volume flag is on for 1 alone, in the sizes and in both position routines: a host
// word 9 of another value places no slot that the sizes do not count.
TEST_F(StrmFixture, StandardVolumeFlagReadOneWay) {
  const qr_int nss = 1, ssrec = 0, ncomp[2] = {3, 0}, ids[3] = {1, 2, 3}, phase = -1, none = 0, code = 1, k = 1;
  std::vector<qr_int> thermo_opt(KAV_THERMO_OPT_WORDS, -1), gen_opt(64, 0);
  thermo_opt[THERMO_OPT_DIST_FIRST - 1] = 1, thermo_opt[THERMO_OPT_DIST_LAST - 1] = 3;
  for (const qr_int flag : {0, 1, 9, -1}) {
    SCOPED_TRACE(flag);
    gen_opt[GEN_OPT_STD_VOLUME] = flag;
    qr_int nvar = 0, neq = 0, nnz = 0, next = 0, stdvol = flag;
    KAV_STRMNMZ(&nss, &ssrec, ncomp, ids, thermo_opt.data(), &phase, &none, &none, &none, gen_opt.data(), &none,
                &none, &none, &code, &nvar, &neq, &nnz);
    EXPECT_EQ(nvar, flag == 1 ? 18 : 17);
    KAV_STRMIDX(&next, &nss, &ssrec, ncomp, &phase, &none, &none, &none, &none, &none, &stdvol, gen_opt.data());
    EXPECT_EQ(next, nvar);
    KAV_STRMIDX1(&k, ncomp, &none, &none, &stdvol, gen_opt.data());
    EXPECT_EQ(STRM_IDX[STRM_IDX_OUT_STDV], flag == 1 ? 3 : 2);
    EXPECT_EQ(STRM_IDX[STRM_IDX_OUT_ZFAC], nvar);
  }
}

TEST_F(StrmFixture, CompactForm) {
  auto m = strm({"PASSTHRU=1", "CLASS=MIXED,CISOLID", "LIST2=5,4", "COMPACT=1"});
  EXPECT_EQ(m->sizes(), (kit::Sizes{1, 0, 0}));
}

// The inlet block with and without NORMALIZE: N + 8 variables (duty right after the fractions)
// or N + 9 (the sum first); substream 2's blocks follow substream 1's.
TEST_F(StrmFixture, PassThroughPositions) {
  for (bool norm : {false, true}) {
    SCOPED_TRACE(norm ? "NORMALIZE" : "plain");
    auto m = strm({"PASSTHRU=1", norm ? "NORMALIZE=1" : "NORMALIZE=0", "CLASS=MIXED,CISOLID", "LIST2=5,4"});
    m->last_position();
    const qr_int* w = STRM_IDX;
    const qr_int d = norm ? 1 : 0;
    EXPECT_EQ(w[STRM_IDX_IN1_COMP], 6);
    EXPECT_EQ(w[STRM_IDX_IN1_SUM], 9);
    EXPECT_EQ(w[STRM_IDX_IN1_DUTY], 9 + d);
    EXPECT_EQ(w[STRM_IDX_IN1_DTEMP], 10 + d);
    EXPECT_EQ(w[STRM_IDX_IN1_DPRES], 11 + d);
    EXPECT_EQ(w[STRM_IDX_OUT1_MASS], 11 + d + 10 + d + 1);  // after both inlet blocks (3 + 8, 2 + 8)
    // Substream 2's blocks as the substream position routine places them, by their labels.
    EXPECT_EQ(position_of(*m, "IN/2.FLOW"), 12 + d);
    EXPECT_EQ(position_of(*m, "IN/2.DP"), 12 + d + 9 + d);
    EXPECT_EQ(position_of(*m, "OUT/2.MASS"), position_of(*m, "OUT.MASS") + 17);
  }
}

// A substream without components still has its fixed block: the next substream shifts by 11.
// (The instance refuses a first substream without components, so the entry points are called as a
// host with such a class would call them; the instance shows an empty second substream's block.)
TEST_F(StrmFixture, EmptySubstreamShiftsTheNext) {
  const qr_int nss = 2, ncomp[3] = {0, 2, 0}, ids[4] = {0, 0, 5, 4}, phase = -1, none = 0, codes[2] = {1, 1};
  const qr_int ssrec = kit::stream_class({"MIXED", "CISOLID"});
  std::vector<qr_int> thermo_opt(KAV_THERMO_OPT_WORDS, -1), gen_opt(64, 0);
  qr_int nvar = 0, neq = 0, nnz = 0, next = 0;
  KAV_STRMNMZ(&nss, &ssrec, ncomp, ids, thermo_opt.data(), &phase, &none, &none, &none, gen_opt.data(), &none, &none,
              &none, codes, &nvar, &neq, &nnz);
  KAV_STRMIDX(&next, &nss, &ssrec, ncomp, &phase, &none, &none, &none, &none, &none, &none, gen_opt.data());
  EXPECT_EQ(next, nvar);
  const qr_int two = 2;
  KAV_STRMIDX1(&two, ncomp, &none, &none, &none, gen_opt.data());
  EXPECT_EQ(STRM_IDX[STRM_IDX_OUT_MASS], STRM_IDX[STRM_IDX_OUT1_MASS] + 11);
  EXPECT_EQ(STRM_IDX[STRM_IDX_OUT_ZFAC], nvar);

  auto m = strm({"CLASS=MIXED,CISOLID", "LIST2="});
  EXPECT_EQ(m->last_position(), m->sizes().nvar);
  EXPECT_EQ(position_of(*m, "OUT/2.MASS"), position_of(*m, "OUT.Z") + 1);
  EXPECT_EQ(position_of(*m, "OUT/2.Z"), m->sizes().nvar);
  EXPECT_EQ(position_of(*m, "OUT/2.Z"), position_of(*m, "OUT/2.MASS") + 10);
}

// Phase code -1 with free water: the liquid pair and the water pair, placed once.
TEST_F(StrmFixture, WaterPairOnce) {
  auto m = strm({"PHASE=-1", "LIST=1,2,5", "NFW=3"});
  EXPECT_EQ(m->last_position(), m->sizes().nvar);
  EXPECT_EQ(STRM_IDX[STRM_IDX_WAT_MW], STRM_IDX[STRM_IDX_LIQ_ZFAC] + 1);
  EXPECT_EQ(STRM_IDX[STRM_IDX_WAT_ZFAC], m->sizes().nvar);
}

}  // namespace
}  // namespace qrorb::test
