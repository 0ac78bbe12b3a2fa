// The analyzer's layout walk, its current-substream words, its property groups and its sizes,
// against positions and counts worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "qrorb/flash_point.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "qrorb/rvp.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

class AnalyzerLayout : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    ids_ = load({"BENZENE", "TOLUENE", "NHEXANE", "NOCTANE", "WATER"});
    d.ids.assign(10, 0);
    for (std::size_t i = 0; i < ids_.size(); ++i) d.ids[i] = ids_[i];
  }
  AnalyzerData d;
  std::vector<qr_int> ids_;
};

// A liquid of three components with nothing requested: the stream block, the conditions, one
// analyzer block, the (empty) groups, slots and sums, molecular weight and compressibility.
TEST_F(AnalyzerLayout, PlainLiquidOfThreeComponents) {
  ANLZR_IDX[ANLZR_IDX_FP] = -5;  // an absent slot's word keeps what it held
  EXPECT_EQ(d.walk(), 19);
  for (int w = 1; w <= 6; ++w) EXPECT_EQ(idx(w), w) << w;
  EXPECT_EQ(idx(14), 9);
  EXPECT_EQ(idx(15), 10);
  EXPECT_EQ(idx(16), 11);
  EXPECT_EQ(idx(18), 12);
  EXPECT_EQ(idx(19), 13);
  EXPECT_EQ(idx(20), 13);  // STDVF is VOLF without standard volume flows
  for (int w = 24; w <= 27; ++w) EXPECT_EQ(idx(w), w - 10) << w;
  for (int w = 32; w <= 63; ++w) EXPECT_EQ(idx(w), 18) << w;
  EXPECT_EQ(idx(64), 17);  // no composition unit: COMP1 is the position before
  EXPECT_EQ(idx(77), 18);
  for (int w = 80; w <= 83; ++w) EXPECT_EQ(idx(w), 18) << w;
  EXPECT_EQ(idx(84), 18);
  EXPECT_EQ(idx(85), 19);
  EXPECT_EQ(idx(130), 20);
  // No flash: the inlet is the stream at analyzer conditions, both phases the stream's own.
  EXPECT_EQ(idx(86), idx(1));
  EXPECT_EQ(idx(87), idx(24));
  EXPECT_EQ(idx(91), idx(6));
  EXPECT_EQ(idx(101), idx(6));
  EXPECT_EQ(idx(105), idx(6));
  EXPECT_EQ(ANLZR_IDX[ANLZR_IDX_FP], -5);
  EXPECT_TRUE((d.sizes() == AnalyzerData::Sizes{19, 9, 36}));
}

TEST_F(AnalyzerLayout, StandardVolumeFlowsMoveEverythingAfterTheVolumeFlow) {
  d.gopt[GEN_OPT_STD_VOLUME] = 1;
  EXPECT_EQ(d.walk(), 20);
  EXPECT_EQ(idx(19), 13);
  EXPECT_EQ(idx(20), 14);
  EXPECT_EQ(idx(24), 15);
  EXPECT_EQ(idx(27), 18);
  EXPECT_EQ(idx(32), 19);
  EXPECT_EQ(idx(130), 21);
  EXPECT_TRUE((d.sizes() == AnalyzerData::Sizes{20, 10, 41}));
}

TEST_F(AnalyzerLayout, ThreeCompositionBlocksThenTheSums) {
  d.nc = {4, 0};
  d.cunit = 14;
  d.nsum = 2;
  d.sumnc = {1, 2, 0, 0};
  d.walk();
  const qr_int p = idx(64);
  EXPECT_EQ(idx(13), 4 + 5 + 1);  // XSUM after the stream block
  EXPECT_EQ(idx(65), p + 4);
  EXPECT_EQ(idx(66), p + 5);
  EXPECT_EQ(idx(67), p + 9);
  EXPECT_EQ(idx(68), p + 10);
  EXPECT_EQ(idx(69), p + 14);
  EXPECT_EQ(idx(76), p + 15);
  EXPECT_EQ(idx(77), p + 17);  // the ratios after the two sums
  // The current-substream words of substream 1 are the first block's.
  const qr_int k = 1;
  KAV_ANLZRIDX1(&k, d.gopt.data(), &d.cunit, &d.nss, &d.ssclass, d.nc.data());
  for (int w = 0; w < 6; ++w) EXPECT_EQ(idx(70 + w), idx(64 + w)) << w;
  EXPECT_EQ(idx(92), idx(86));
  EXPECT_EQ(idx(94), idx(91));
}

TEST_F(AnalyzerLayout, HigherHeatingValueIsPlacedBeforeTheLower) {
  d.lhv[0] = 1;
  d.walk();
  EXPECT_EQ(idx(40), idx(36));
  d.hhv[0] = 1;
  d.walk();
  const qr_int p = idx(32);
  EXPECT_EQ(idx(40), p);
  EXPECT_EQ(idx(36), p + 1);
  EXPECT_EQ(idx(44), p + 2);
}

TEST_F(AnalyzerLayout, PropertyGroupsInPlacingOrder) {
  AnalyzerData::Slots one{1, 1, 1, 1};
  std::vector<qr_int> out(32, 0);
  qr_int p = 100;
  qr_int* o = out.data();
  KAV_PROPIDX(one.data(), one.data(), one.data(), one.data(), one.data(), one.data(), one.data(), one.data(), &p,
              &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13],
              &o[14], &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22], &o[23], &o[24], &o[25], &o[26],
              &o[27], &o[28], &o[29], &o[30], &o[31]);
  EXPECT_EQ(p, 132);
  // Outputs DENS, LHV, HHV, SG, API, VISC, SURFT, THCOND; placed DENS, HHV, LHV, SG, ...
  const std::vector<qr_int> starts = {100, 108, 104, 112, 116, 120, 124, 128};
  for (int g = 0; g < 8; ++g)
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(out[static_cast<std::size_t>(4 * g + s)], starts[static_cast<std::size_t>(g)] + s);
}

TEST_F(AnalyzerLayout, VapourHasNoFlashBlockAndTwoPhasesHaveOne) {
  d.phase = 1;
  EXPECT_EQ(d.walk(), d.sizes().nvar);
  EXPECT_EQ(idx(101), idx(6));
  EXPECT_EQ(idx(105), idx(6));
  d.phase = 0;
  const qr_int last = d.walk();
  EXPECT_EQ(last, d.sizes().nvar);
  EXPECT_GT(idx(96), 19);       // VFRAC inside the block after the stream's own positions
  EXPECT_NE(idx(101), idx(6));  // VCOMP is the block's
  const qr_int after_block = idx(112);
  EXPECT_EQ(idx(113), after_block + 1);
  EXPECT_EQ(idx(114), after_block + 2);
  EXPECT_EQ(idx(115), after_block + 3);
  EXPECT_EQ(idx(130), after_block + 4);
}

// The flash block's words its formulation does not place (the complementarity form's water
// vapour pressure and vapour-fraction limit) are 0, whatever the block's record held from the
// instance placed before; those it places are the block's own.
TEST_F(AnalyzerLayout, FlashBlockWordsItsFormulationLeavesAreZero) {
  d.phase = 0, d.iwat = 5, d.nc = {5, 0};
  d.gopt[GEN_OPT_COMPLEMENTARITY] = 1;
  std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 999);  // an earlier, larger instance
  const qr_int last = d.walk();
  EXPECT_EQ(last, d.sizes().nvar);
  EXPECT_EQ(idx(ANLZR_IDX_WVP + 1), 0);
  EXPECT_EQ(idx(ANLZR_IDX_MVAPF + 1), 0);
  for (int w : {ANLZR_IDX_VFRAC, ANLZR_IDX_WFRAC, ANLZR_IDX_VCOMP, ANLZR_IDX_WCOMP})
    EXPECT_TRUE(idx(w + 1) > 0 && idx(w + 1) <= last) << w;
}

// Composition units and component groups against the figures of one substream of n components.
TEST_F(AnalyzerLayout, CompositionSumsAndRatios) {
  const AnalyzerData::Sizes base = d.sizes();
  const qr_int n = 3;
  d.cunit = 1;
  const AnalyzerData::Sizes mfrac = d.sizes();
  EXPECT_EQ(mfrac.nvar - base.nvar, n + 2);
  EXPECT_EQ(mfrac.neqn - base.neqn, n + 1);
  EXPECT_EQ(mfrac.nnz - base.nnz, 5 * n + 1);
  EXPECT_EQ(d.walk(), mfrac.nvar);
  d.cunit = 7;
  const AnalyzerData::Sizes flow = d.sizes();
  EXPECT_EQ(flow.neqn - mfrac.neqn, 1);
  EXPECT_EQ(flow.nnz - mfrac.nnz, 4);
  // A ratio of components 1, 2, 1: three variables in its list, two distinct.
  d.nratio = 1;
  d.ratnc = {3, 0, 0, 0};
  d.ratpos = std::vector<qr_int>{1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const AnalyzerData::Sizes ratio = d.sizes();
  EXPECT_EQ(ratio.nvar - flow.nvar, 1);
  EXPECT_EQ(ratio.nnz - flow.nnz, 3);
  EXPECT_EQ(d.walk(), ratio.nvar);
  // Without a composition unit the host's sums and ratios are neither sized nor placed.
  d.cunit = 0;
  d.nsum = 1;
  d.sumnc = {2, 0, 0, 0};
  EXPECT_TRUE(d.sizes() == base);
  EXPECT_EQ(d.walk(), base.nvar);
}

TEST_F(AnalyzerLayout, SlotsAddTheirSubModelsCounts) {
  d.nc = {4, 0};
  d.nrvpc = 7;
  const AnalyzerData::Sizes base = d.sizes();
  d.rvp = {1, 1, 0, 0};
  qr_int v = 0, e = 0, z = 0;
  KAV_RVPNMZ(d.gopt.data(), d.topt.data(), &d.iwat, d.nc.data(), d.ids.data(), &d.nrvpc, d.rvpairmap.data(), &d.nair,
             &v, &e, &z);
  const AnalyzerData::Sizes rvp = d.sizes();
  EXPECT_EQ(rvp.nvar - base.nvar, 2 * v);
  EXPECT_EQ(rvp.neqn - base.neqn, 2 * e);
  EXPECT_EQ(rvp.nnz - base.nnz, 2 * z);
  ANLZR_IDX[ANLZR_IDX_RVP + 2] = -5;
  EXPECT_EQ(d.walk(), rvp.nvar);
  EXPECT_EQ(idx(121), idx(120) + v);
  EXPECT_EQ(idx(122), -5);  // the Liquid slot is not placed: its word keeps what it held
  // Flash point in the stream slot, an assay of nine cuts with volatility in the liquid slot.
  d.fpmeth = {1, 0, 0, 0};
  d.tbp = {0, 0, 1, 0};
  d.vola = {0, 0, 1, 0};
  d.ntbpcut = 9;
  EXPECT_EQ(d.walk(), d.sizes().nvar);
  EXPECT_EQ(idx(81), idx(80));
  EXPECT_EQ(idx(83) - idx(82), 9 + 2);
  EXPECT_EQ(idx(126), idx(121) + v);
}

// A slot's Reid-vapour-pressure flag is on for 1 alone: any other value adds no variables to the
// sizes and places no block, the two agreeing.
TEST_F(AnalyzerLayout, ReidFlagOtherThanOneAsksForNothing) {
  d.nc = {4, 0};
  d.nrvpc = 7;
  const AnalyzerData::Sizes base = d.sizes();
  for (qr_int flag : {2, -1, 99}) {
    d.rvp = {flag, flag, flag, 0};
    EXPECT_TRUE(d.sizes() == base) << flag;
    EXPECT_EQ(d.walk(), base.nvar) << flag;
  }
}

// A property group's slot (density, heating values, gravities, transport properties) is one
// variable and one row when its flag is positive, as the rows, labels and report take it: the
// sizes and positions count any positive flag as one and any other as none.
TEST_F(AnalyzerLayout, PropertyGroupFlagsCountOneSlotWhenPositive) {
  d.nc = {4, 0};
  const AnalyzerData::Sizes base = d.sizes();
  d.sg = {1, 0, 0, 0}, d.vis = {0, 1, 0, 0}, d.den = {1, 0, 0, 1};
  const AnalyzerData::Sizes ones = d.sizes();
  EXPECT_EQ(ones.nvar, base.nvar + 4);
  for (qr_int flag : {2, 99}) {
    d.sg = {flag, 0, 0, 0}, d.vis = {0, flag, 0, 0}, d.den = {flag, 0, 0, flag};
    EXPECT_TRUE(d.sizes() == ones) << flag;
    EXPECT_EQ(d.walk(), ones.nvar) << flag;
  }
  d.sg = {-1, 0, 0, 0}, d.vis = {0, -1, 0, 0}, d.den = {-1, 0, 0, -1};
  EXPECT_TRUE(d.sizes() == base);
  EXPECT_EQ(d.walk(), base.nvar);
}

// An assay slot's kinds and its volatility pair are on for the flag 1 alone and take no negative
// cut count, as the slot lays itself out: the sizes count what the positions place, for any flags.
TEST_F(AnalyzerLayout, AssayFlagsOtherThanOneAskForNothing) {
  d.nc = {4, 0};
  const AnalyzerData::Sizes base = d.sizes();
  for (qr_int flag : {2, -1, 99}) {
    d.tbp = {flag, 0, 0, 0}, d.d86 = {0, flag, 0, 0}, d.vola = {flag, flag, 0, 0};
    d.ntbpcut = 3, d.nd86cut = 2;
    EXPECT_TRUE(d.sizes() == base) << flag;
    EXPECT_EQ(d.walk(), base.nvar) << flag;
  }
  // A negative cut count places no cuts; the volatility pair of the slot still counts.
  d.tbp = {1, 0, 0, 0}, d.d86 = {}, d.vola = {1, 0, 0, 0};
  d.ntbpcut = -4;
  EXPECT_EQ(d.sizes().nvar, base.nvar + 2);
  EXPECT_EQ(d.walk(), base.nvar + 2);
}

TEST(AnalyzerSort, StableAscendingIndexSort) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> values;
    std::vector<qr_int> order;
  };
  const Case cases[] = {
      {{300, 200, 300, 100}, {4, 2, 1, 3}},
      {{1, 2, 3}, {1, 2, 3}},
      {{3, 2, 1}, {3, 2, 1}},
      {{5}, {1}},
      {{2, nan, 1}, {1, 2, 3}},  // no comparison with the NaN swaps
      {{nan, 2, 1}, {1, 3, 2}},
  };
  for (const Case& c : cases) {
    std::vector<qr_int> order(c.values.size(), -1);
    const qr_int n = static_cast<qr_int>(c.values.size());
    KAV_ANLZRSRT(c.values.data(), order.data(), &n);
    EXPECT_EQ(order, c.order);
  }
  qr_int none = -3, zero = 0;
  KAV_ANLZRSRT(nullptr, &none, &zero);
  EXPECT_EQ(none, -3);
}

}  // namespace
}  // namespace qrorb::test
