// The shared three-phase split of a feed with water (kit/flash_block_start.h): each component's
// phase amounts add up to its feed and every phase's fractions lie in [0, 1], also for a feed
// below its bubble point, whose vapour is absent (the vapour's fraction then ran to its bound and
// the water-rich liquid took more of the feed than its water), and the block started from it
// meets its own rows there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "kit/flash_block_start.h"
#include "kit/thermo_defaults.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class ThreePhaseSplit : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"NHEXANE", "NHEPTANE", "WATER"});
  }
  const std::vector<Int> ids{1, 2, 3};
  // F and psia, with fugacity coefficients.
  const std::vector<Int> opt = [] {
    std::vector<Int> o = qrorb::kit::default_thermo_options(1, 3);
    o[THERMO_OPT_LEVEL - 1] = 4;
    o[THERMO_OPT_FUGACITY - 1] = 1;
    return o;
  }();

  std::optional<qrorb::kit::ThreePhases> split(const std::vector<double>& z, double t, double p) const {
    qrorb::kit::FlashFeed feed{ids, z, 1.0, t, p, 0, 3};
    const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(opt, feed);
    EXPECT_EQ(f.errors, 0);
    return qrorb::kit::three_phase_split(opt, ids, z, f, 3, true);
  }
};

// The split's balances: the phases' fractions, weighted by the split's (extended) fractions, add
// up to each component's feed, and each phase's fractions lie in [0, 1].
void expect_balanced(const qrorb::kit::ThreePhases& s, const std::vector<double>& z) {
  const double l = 1.0 - s.vfrac - s.wfrac;
  for (std::size_t i = 0; i < z.size(); ++i) {
    EXPECT_NEAR(s.vfrac * s.v.comp[i] + l * s.l.comp[i] + s.wfrac * s.w.comp[i], z[i], 1e-8) << "component " << i + 1;
    for (const qrorb::kit::FlashSlot* phase : {&s.v, &s.l, &s.w}) {
      EXPECT_GE(phase->comp[i], 0.0) << "component " << i + 1;
      EXPECT_LE(phase->comp[i], 1.0) << "component " << i + 1;
    }
  }
}

// Below its bubble point the liquids alone hold the feed: the vapour takes none, and the
// water-rich liquid, nearly pure water, a little less than the feed's water (the vapour's fraction
// ran to its bound of -1 beside a water-rich liquid of 0.83 of the feed). The absent vapour holds
// the K-values times the liquid's fractions, unscaled, and its extended fraction is their sum less
// 1, as the block's sums and closing rows give them at a vapour of no flow. So too a little below
// the bubble point, where the two sums meet with the vapour's fraction below 0 (-0.25 at 225 F
// and 50 psia): the liquids there had kept that extended split's fractions, which the block's
// balances, the vapour clipped to no flow, do not hold (0.065 of the feed off).
TEST_F(ThreePhaseSplit, FeedBelowItsBubblePointSplitsItsLiquidsAlone) {
  const std::vector<double> z{0.35, 0.22, 0.43};
  struct Case {
    double t, p, wfrac_low, wfrac_high;
  };
  for (const Case& c :
       {Case{100.0, 50.0, 0.40, 0.43}, Case{225.0, 50.0, 0.35, 0.37}, Case{155.0, 14.7, 0.39, 0.41}}) {
    SCOPED_TRACE(c.t);
    const auto s = split(z, c.t, c.p);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->vapour_absent);
    EXPECT_GT(s->wfrac, c.wfrac_low);
    EXPECT_LT(s->wfrac, c.wfrac_high);
    EXPECT_EQ(s->v.mole, 0.0);
    for (std::size_t i = 0; i < z.size(); ++i) {
      EXPECT_NEAR(s->l.mole * s->l.comp[i] + s->w.mole * s->w.comp[i], z[i], 1e-8) << "component " << i + 1;
      // Equal fugacities of the vapour it would form and the liquid.
      EXPECT_NEAR(s->v.comp[i] * s->v.fugc[i], s->l.comp[i] * s->l.fugc[i], 1e-9) << "component " << i + 1;
    }
    const double sum = std::accumulate(s->v.comp.begin(), s->v.comp.end(), 0.0);
    EXPECT_LT(sum, 1.0);
    EXPECT_DOUBLE_EQ(s->v.sum, sum);
    EXPECT_NEAR(s->vfrac, sum - 1.0, 1e-15);
    EXPECT_NEAR(s->l.mole + s->w.mole, 1.0, 1e-12);
  }
}

// Where the sums meet with every phase present the split is theirs.
TEST_F(ThreePhaseSplit, SplitsWhereTheSumsMeetBalance) {
  const std::vector<double> z{0.35, 0.22, 0.43};
  struct Case {
    double t, vfrac_low, vfrac_high;
  };
  for (const Case& c : {Case{160.0, 0.0, 1.0}}) {
    SCOPED_TRACE(c.t);
    const auto s = split(z, c.t, 14.7);
    ASSERT_TRUE(s);
    EXPECT_GT(s->vfrac, c.vfrac_low);
    EXPECT_LT(s->vfrac, c.vfrac_high);
    EXPECT_GT(s->wfrac, 0.0);
    expect_balanced(*s, z);
  }
}

// Above its dew point the vapour holds the whole feed: its fraction is 1 or extended past it (the
// liquids' below 0), but the phases' flows are the clipped fractions' and hold the feed, none
// above it (the vapour had taken the extended fraction's flow, up to twice the feed). Here the
// liquid falls onto the gas's root: it holds nothing of its own, its shortfall 0.
TEST_F(ThreePhaseSplit, FeedAboveItsDewPointLeavesItsFlowsWithinTheFeed) {
  const std::vector<double> z{0.35, 0.22, 0.43};
  const auto s = split(z, 400.0, 14.7);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->liquid_absent && s->liquid_twin);
  EXPECT_GE(s->vfrac, 1.0);
  EXPECT_NEAR(s->v.mole + s->l.mole + s->w.mole, 1.0, 1e-12);
  for (const qrorb::kit::FlashSlot* phase : {&s->v, &s->l, &s->w}) {
    EXPECT_GE(phase->mole, 0.0);
    EXPECT_LE(phase->mole, 1.0);
  }
  EXPECT_NEAR(s->v.mole, 1.0, 1e-12);
}

// A distributing range from n-heptane on keeps n-hexane in the vapour alone, out of both liquids
// (the block's rows hold its liquid fractions at 0): the split keeps it there, so that a feed
// below the bubble point of all three components distributing still has a vapour, which holds the
// whole of its n-hexane. The split had taken n-hexane into the liquid as a distributing component
// (0.60 of the liquid at 100 F, the vapour's fraction -0.89), where the block's rows balance none
// of it: a block started so met a singular Jacobian at a held solve's first step.
TEST_F(ThreePhaseSplit, ComponentBeforeTheDistributingRangeStaysInTheVapour) {
  std::vector<Int> light_opt = qrorb::kit::default_thermo_options(2, 3);
  light_opt[THERMO_OPT_LEVEL - 1] = 4;
  light_opt[THERMO_OPT_FUGACITY - 1] = 1;
  const std::vector<double> z{0.35, 0.22, 0.43};
  for (double t : {100.0, 160.0}) {
    SCOPED_TRACE(t);
    qrorb::kit::FlashFeed feed{ids, z, 1.0, t, 50.0, 0, 3};
    const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(light_opt, feed);
    ASSERT_EQ(f.errors, 0);
    const auto s = qrorb::kit::three_phase_split(light_opt, ids, z, f, 3, true);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->vapour_absent);
    EXPECT_GE(s->vfrac, z[0]);
    EXPECT_EQ(s->l.comp[0], 0.0);
    EXPECT_EQ(s->w.comp[0], 0.0);
    EXPECT_NEAR(s->vfrac * s->v.comp[0], z[0], 1e-8);
    expect_balanced(*s, z);
  }
}

// The labels of a block of three phases of three components, with the complementarity form's
// slacks or without them (the clipped form).
std::vector<std::string> three_phase_block(bool slacks) {
  std::vector<std::string> labels = {"FLASH.VFRACX", "FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"};
  if (slacks) labels.insert(labels.end(), {"FLASH.SLACKV", "FLASH.SLACKL", "FLASH.SLACKW"});
  for (const char* side : {"V", "L", "W"}) {
    for (const char* w : {"MOLE", "TEMP", "PRES", "ENTH", "MVOL", "SUM"})
      labels.push_back("FLASH." + std::string(side) + w);
    for (const char* w : {"COMP", "FUGC"})
      for (int i = 1; i <= 3; ++i) labels.push_back("FLASH." + std::string(side) + w + "(" + std::to_string(i) + ")");
  }
  return labels;
}

// A three-phase block below its bubble point started by the flash block's start meets the rows
// that tie its sums and fractions, in the clipped form (its vapour fraction past 0: the closing
// rows with the vapour's shortfall dV = -VFRAC) and in the complementarity form (the vapour's
// fraction 0 with the shortfall in its slack, the liquids' slacks 0).
TEST_F(ThreePhaseSplit, BlockBelowItsBubblePointStartsOnItsSumAndClosingRowsInBothForms) {
  for (const bool slacks : {false, true}) {
    SCOPED_TRACE(slacks ? "complementarity" : "clipped");
    const std::vector<std::string> labels = three_phase_block(slacks);
    const qrorb::kit::FlashFeed feed{ids, {0.35, 0.22, 0.43}, 1.0, 100.0, 50.0, 3, 0};
    const qrorb::kit::FlashBlockStart started = qrorb::kit::flash_block_start(labels, "", opt, feed);
    ASSERT_EQ(started.errors, 0);
    ASSERT_TRUE(started.three);
    std::map<std::string, double> at;
    for (const auto& [pos, value] : started.slots) at[labels[static_cast<std::size_t>(pos - 1)]] = value;
    auto v = [&](const std::string& word) {
      EXPECT_EQ(at.count("FLASH." + word), 1U) << word;
      return at["FLASH." + word];
    };
    const double vsum = v("VSUM"), vfrac = v("VFRAC"), wfrac = v("WFRAC");
    EXPECT_NEAR(vsum, v("VCOMP(1)") + v("VCOMP(2)") + v("VCOMP(3)"), 1e-12);
    EXPECT_LT(vsum, 1.0);
    EXPECT_EQ(v("VMOLE"), 0.0);
    EXPECT_NEAR(v("LFRAC") + wfrac, 1.0, 1e-12);
    if (slacks) {
      const double sv = v("SLACKV"), sl = v("SLACKL"), sw = v("SLACKW");
      EXPECT_EQ(vfrac, 0.0);
      EXPECT_NEAR(vsum - v("LSUM") + sv - sl, 0.0, 1e-12);
      EXPECT_NEAR(vsum - v("WSUM") + sv - sw, 0.0, 1e-12);
      EXPECT_NEAR(v("VFRACX") - vfrac + sv - std::min(sl, sw), 0.0, 1e-12);
      EXPECT_NEAR(sv - std::max(sv - vfrac, 0.0), 0.0, 1e-12);
      EXPECT_NEAR(sl - std::max(sl - v("LFRAC"), 0.0), 0.0, 1e-12);
      EXPECT_NEAR(sw - std::max(sw - wfrac, 0.0), 0.0, 1e-12);
    } else {
      ASSERT_LT(vfrac, 0.0);
      const double dv = -vfrac;
      EXPECT_NEAR(vsum - v("LSUM") + dv, 0.0, 1e-12);
      EXPECT_NEAR(vsum - v("WSUM") + dv, 0.0, 1e-12);
      EXPECT_NEAR(v("VFRACX") + dv, 0.0, 1e-12);
      EXPECT_NEAR(1.0 - v("LFRAC") - wfrac, 0.0, 1e-12);
    }
  }
}

// n-Hexane and water (n-heptane absent) at 50 psia hold three phases at one temperature only,
// near 215.56 F: below it the liquids alone, above it a vapour beside one liquid. A feed whose
// enthalpy lies above the liquids' there and below the vapour's (46 to 6000 Btu/lbmol above the
// liquids') starts at that temperature, its vapour's share holding the enthalpy: the search for
// the temperature at which the split holds it found none (the split holds the feed nowhere above
// that temperature) and gave the block no temperature, leaving it at the feed's 100 F.
TEST_F(ThreePhaseSplit, TwoComponentsStartAtTheirOneThreePhaseTemperatureSplitToHoldTheEnthalpy) {
  const std::vector<double> z{0.449104, 0.0, 0.550896};
  const std::vector<std::string> labels = three_phase_block(false);
  // The liquids' enthalpy a little below that temperature, their vapour absent.
  const auto below = split(z, 215.0, 50.0);
  ASSERT_TRUE(below);
  ASSERT_TRUE(below->vapour_absent);
  const double liquids = (1.0 - below->wfrac) * below->l.enth + below->wfrac * below->w.enth;
  for (const double above : {46.0, 2000.0, 6000.0}) {
    SCOPED_TRACE(above);
    qrorb::kit::FlashFeed feed{ids, z, 1.0, 100.0, 50.0, 3, 0};
    feed.h = liquids + above;
    const qrorb::kit::FlashBlockStart started = qrorb::kit::flash_block_start(labels, "", opt, feed);
    ASSERT_EQ(started.errors, 0);
    ASSERT_TRUE(started.t);
    EXPECT_NEAR(*started.t, 215.56, 0.05);
    ASSERT_TRUE(started.three);
    const qrorb::kit::ThreePhases& s = *started.three;
    EXPECT_FALSE(s.vapour_absent);
    EXPECT_GT(s.vfrac, 0.0);
    EXPECT_GT(s.wfrac, 0.0);
    EXPECT_LT(s.vfrac + s.wfrac, 1.0);
    expect_balanced(s, z);
    const double lfrac = 1.0 - s.vfrac - s.wfrac;
    EXPECT_NEAR(s.vfrac * s.v.enth + lfrac * s.l.enth + s.wfrac * s.w.enth, feed.h, 1e-6 * std::abs(feed.h));
    EXPECT_NEAR(s.v.mole + s.l.mole + s.w.mole, 1.0, 1e-12);
    EXPECT_NEAR(s.v.mole, s.vfrac, 1e-12);
    // The vapour in equilibrium with the liquids, its fractions summing to 1.
    EXPECT_NEAR(s.v.comp[0] + s.v.comp[2], 1.0, 1e-12);
    for (const std::size_t i : {std::size_t{0}, std::size_t{2}}) {
      const double f = s.l.comp[i] * s.l.fugc[i];
      EXPECT_NEAR(s.v.comp[i] * s.v.fugc[i], f, 1e-5 * f) << "component " << i + 1;
      EXPECT_NEAR(s.w.comp[i] * s.w.fugc[i], f, 1e-5 * f) << "component " << i + 1;
    }
    std::map<std::string, double> at;
    for (const auto& [pos, value] : started.slots) at[labels[static_cast<std::size_t>(pos - 1)]] = value;
    EXPECT_EQ(at["FLASH.VFRAC"], s.vfrac);
    EXPECT_EQ(at["FLASH.VTEMP"], *started.t);
  }
}

// Phases a and b of the split hold the feed alone, their shares summing to 1, and every other
// phase, the absent one too, has a's fugacities.
void expect_pair_holds_feed(const qrorb::kit::ThreePhases& s, const qrorb::kit::FlashSlot& a,
                            const qrorb::kit::FlashSlot& b, const std::vector<double>& z) {
  EXPECT_NEAR(a.mole + b.mole, 1.0, 1e-12);
  for (std::size_t i = 0; i < z.size(); ++i) {
    EXPECT_NEAR(a.mole * a.comp[i] + b.mole * b.comp[i], z[i], 1e-9) << "component " << i + 1;
    const double f = a.comp[i] * a.fugc[i];
    for (const qrorb::kit::FlashSlot* other : {&s.v, &s.l, &s.w})
      if (other != &a) EXPECT_NEAR(other->comp[i] * other->fugc[i], f, 1e-6 * f + 1e-12) << "component " << i + 1;
  }
}

// n-Hexane and 0.7 water at 50 psia above their three phases' one temperature (215.56 F): the
// vapour and the water-rich liquid hold the feed alone, the liquid absent, up to their dew point
// near 261 F, and the vapour the whole feed above it, both liquids absent. Each absent liquid
// holds the fractions the vapour would give it (their sum below 1, its fugacities the vapour's).
// The split's sums had met nowhere there, its fractions stopped at their bounds (the vapour's at
// 2) and its clipped phases off the feed (the vapour 0.77 of it at 220 F, where it holds 0.45).
TEST_F(ThreePhaseSplit, VapourBesideTheWaterRichLiquidHoldsTheFeedAboveTheThreePhaseTemperature) {
  const std::vector<double> z{0.3, 0.0, 0.7};
  struct Case {
    double t;
    bool vapour_alone;
    double vapour_low, vapour_high;  // the vapour's share of the feed
  };
  for (const Case& c :
       {Case{220.0, false, 0.44, 0.46}, Case{240.0, false, 0.57, 0.60}, Case{280.0, true, 1.0, 1.0}}) {
    SCOPED_TRACE(c.t);
    const auto s = split(z, c.t, 50.0);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->vapour_absent);
    EXPECT_TRUE(s->liquid_absent);
    EXPECT_EQ(s->l.mole, 0.0);
    EXPECT_GE(s->v.mole, c.vapour_low);
    EXPECT_LE(s->v.mole, c.vapour_high);
    expect_pair_holds_feed(*s, s->v, s->w, z);
    const double lsum = std::accumulate(s->l.comp.begin(), s->l.comp.end(), 0.0);
    const double wsum = std::accumulate(s->w.comp.begin(), s->w.comp.end(), 0.0);
    EXPECT_NEAR(std::accumulate(s->v.comp.begin(), s->v.comp.end(), 0.0), 1.0, 1e-12);
    EXPECT_LT(lsum, 1.0);
    EXPECT_DOUBLE_EQ(s->l.sum, lsum);
    EXPECT_DOUBLE_EQ(s->w.sum, wsum);
    if (c.vapour_alone) {
      EXPECT_LT(wsum, 1.0);
      EXPECT_EQ(s->w.mole, 0.0);
      EXPECT_NEAR(s->wfrac, wsum - 1.0, 1e-15);
      for (std::size_t i = 0; i < z.size(); ++i) EXPECT_NEAR(s->v.comp[i], z[i], 1e-12) << "component " << i + 1;
    } else {
      EXPECT_NEAR(wsum, 1.0, 1e-12);
      EXPECT_NEAR(s->w.mole, s->wfrac, 1e-12);
    }
    // The clipped form's extended vapour fraction: past its share by what the liquid's sum lacks.
    EXPECT_NEAR(s->vfrac, 2.0 - std::max(s->wfrac, 0.0) - lsum, 1e-12);
  }
}

// A started three-phase block's slots against the rows that tie its fractions, sums and flows to
// the feed (one of flow 1): the clipped form's balances of the clipped fractions and its four
// closing rows, or the complementarity form's balances and its rows of sums, slacks and fractions
// (no smoothing).
void expect_started_rows(const std::map<std::string, double>& put, const std::vector<double>& z, bool slacks) {
  auto v = [&](const std::string& word) {
    const auto it = put.find("FLASH." + word);
    EXPECT_TRUE(it != put.end()) << word;
    return it == put.end() ? 0.0 : it->second;
  };
  auto comp = [&](const char* phase, std::size_t i) {
    return v(phase + std::string("COMP(") + std::to_string(i + 1) + ")");
  };
  const double vsum = v("VSUM"), lsum = v("LSUM"), wsum = v("WSUM");
  const double vfrac = v("VFRAC"), lfrac = v("LFRAC"), wfrac = v("WFRAC"), vfracx = v("VFRACX");
  for (const char* phase : {"V", "L", "W"}) {
    double sum = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) sum += comp(phase, i);
    EXPECT_NEAR(v(phase + std::string("SUM")), sum, 1e-12) << phase;
  }
  double fv = 0.0, fl = 0.0, fw = 0.0;  // the fractions the component balances weigh the phases by
  if (slacks) {
    const double sv = v("SLACKV"), sl = v("SLACKL"), sw = v("SLACKW");
    EXPECT_NEAR(vsum - lsum + sv - sl, 0.0, 1e-12);
    EXPECT_NEAR(vsum - wsum + sv - sw, 0.0, 1e-12);
    EXPECT_NEAR(vfracx - vfrac + sv - std::min(sl, sw), 0.0, 1e-12);
    EXPECT_NEAR(sv - std::max(sv - vfrac, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(sl - std::max(sl - lfrac, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(sw - std::max(sw - wfrac, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(1.0 - vfrac - lfrac - wfrac, 0.0, 1e-12);
    fv = vfrac, fl = lfrac, fw = wfrac;
  } else {
    const double wf = std::clamp(wfrac, 0.0, 1.0);
    double vf = 0.0, evw = 0.0, dv = 0.0;
    if (1.0 - vfrac - wf < 0.0)
      vf = 1.0 - wf, evw = vfrac + wf - 1.0;
    else if (vfrac < 0.0)
      dv = -vfrac;
    else
      vf = vfrac;
    const double dw = wfrac < 0.0 ? -wfrac : 0.0;
    EXPECT_NEAR(vsum - lsum + dv - evw, 0.0, 1e-12);
    EXPECT_NEAR(vsum - wsum + dv - dw, 0.0, 1e-12);
    EXPECT_NEAR(vfracx - vf + dv - std::min(evw, dw), 0.0, 1e-12);
    EXPECT_NEAR(1.0 - std::max(vfrac, 0.0) - lfrac - wf, 0.0, 1e-12);
    fv = vf, fl = std::clamp(1.0 - wf - vf, 0.0, 1.0), fw = wf;
  }
  EXPECT_NEAR(v("VMOLE"), fv, 1e-12);
  EXPECT_NEAR(v("WMOLE"), fw, 1e-12);
  EXPECT_NEAR(v("VMOLE") + v("LMOLE") + v("WMOLE"), 1.0, 1e-12);
  for (std::size_t i = 0; i < z.size(); ++i)
    EXPECT_NEAR(fv * comp("V", i) + fl * comp("L", i) + fw * comp("W", i), z[i], 1e-9) << "component " << i + 1;
}

// The block in either form (slacks: the complementarity form) started from a feed of composition z
// holding enthalpy h at 50 psia: it finds the temperature t and a three-phase split holding the
// phase that `absent` names absent; its slots by label.
std::map<std::string, double> started_slots(const std::vector<Int>& ids, const std::vector<Int>& opt,
                                            const std::vector<double>& z, double h, double t, bool slacks,
                                            bool qrorb::kit::ThreePhases::*absent) {
  const std::vector<std::string> labels = three_phase_block(slacks);
  qrorb::kit::FlashFeed feed{ids, z, 1.0, 100.0, 50.0, 3, 0};
  feed.h = h;
  const qrorb::kit::FlashBlockStart started = qrorb::kit::flash_block_start(labels, "", opt, feed);
  EXPECT_EQ(started.errors, 0);
  EXPECT_TRUE(started.t.has_value());
  if (started.t) EXPECT_NEAR(*started.t, t, 0.01);
  EXPECT_TRUE(started.three && (*started.three).*absent);
  std::map<std::string, double> put;
  for (const auto& [pos, value] : started.slots) put[labels[static_cast<std::size_t>(pos - 1)]] = value;
  return put;
}

// The same feed started at the enthalpy its split holds at 240 F (the vapour beside the water-rich
// liquid) and at 280 F (the vapour alone), from its inlets' 100 F: the start finds that
// temperature and the block meets its closing rows in both forms, the liquid's flow 0. The search
// had found no split that holds the feed above 215.56 F and left the block at 100 F.
TEST_F(ThreePhaseSplit, BlockAboveTheThreePhaseTemperatureStartsWhereTheVapourAndWaterHoldItsEnthalpy) {
  const std::vector<double> z{0.3, 0.0, 0.7};
  for (const double t : {240.0, 280.0}) {
    const auto at = split(z, t, 50.0);
    ASSERT_TRUE(at);
    for (const bool slacks : {false, true}) {
      SCOPED_TRACE(::testing::Message() << t << " F, " << (slacks ? "complementarity" : "clipped"));
      std::map<std::string, double> put =
          started_slots(ids, opt, z, at->v.mole * at->v.enth + at->w.mole * at->w.enth, t, slacks,
                        &qrorb::kit::ThreePhases::liquid_absent);
      auto v = [&](const std::string& word) {
        EXPECT_EQ(put.count("FLASH." + word), 1U) << word;
        return put["FLASH." + word];
      };
      const double vsum = v("VSUM"), lsum = v("LSUM"), wsum = v("WSUM"), vfrac = v("VFRAC"), wfrac = v("WFRAC");
      EXPECT_EQ(v("LMOLE"), 0.0);
      EXPECT_NEAR(v("VMOLE") + v("WMOLE"), 1.0, 1e-12);
      EXPECT_NEAR(vsum, 1.0, 1e-12);
      EXPECT_NEAR(lsum, v("LCOMP(1)") + v("LCOMP(2)") + v("LCOMP(3)"), 1e-12);
      EXPECT_LT(lsum, 1.0);
      if (slacks) {
        const double sv = v("SLACKV"), sl = v("SLACKL"), sw = v("SLACKW"), lfrac = v("LFRAC");
        EXPECT_NEAR(vsum - lsum + sv - sl, 0.0, 1e-12);
        EXPECT_NEAR(vsum - wsum + sv - sw, 0.0, 1e-12);

        EXPECT_NEAR(v("VFRACX") - vfrac + sv - std::min(sl, sw), 0.0, 1e-12);
        EXPECT_NEAR(sv - std::max(sv - vfrac, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(sl - std::max(sl - lfrac, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(sw - std::max(sw - wfrac, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(1.0 - vfrac - lfrac - wfrac, 0.0, 1e-12);
        EXPECT_NEAR(v("VMOLE"), vfrac, 1e-12);
      } else {
        // The clipped fractions and the excursions past them, as the rows take them.
        const double wf = std::clamp(wfrac, 0.0, 1.0), vf = 1.0 - wf, evw = vfrac + wf - 1.0;
        const double dw = std::max(-wfrac, 0.0);
        ASSERT_GT(evw, 0.0);
        EXPECT_NEAR(vsum - lsum - evw, 0.0, 1e-12);
        EXPECT_NEAR(vsum - wsum - dw, 0.0, 1e-12);
        EXPECT_NEAR(v("VFRACX") - vf - std::min(evw, dw), 0.0, 1e-12);
        EXPECT_NEAR(1.0 - std::max(vfrac, 0.0) - v("LFRAC") - wf, 0.0, 1e-12);
        EXPECT_NEAR(v("VMOLE"), vf, 1e-12);
      }
      expect_started_rows(put, z, slacks);
    }
  }
}

// n-Hexane with 0.1 water at 50 psia above their three phases' one temperature (215.56 F): the
// vapour holds all the water and the liquid, nearly all n-hexane, the rest, the water-rich
// liquid absent, up to their dew point (between 230 and 240 F); the vapour alone above it. The absent
// water-rich liquid holds the fractions the liquid would give it (their sum below 1, its
// fugacities the liquid's) and its fraction lies below 0 by what their sum lacks of 1. The
// split's sums had met nowhere there, its fractions stopped at their bounds (the vapour's at 2)
// and its clipped phases off the feed (the vapour the whole feed at 220 F, where it holds 0.15,
// 0.054 of the n-hexane off).
TEST_F(ThreePhaseSplit, VapourBesideTheLiquidHoldsAFeedRichInHexaneAboveTheThreePhaseTemperature) {
  const std::vector<double> z{0.9, 0.0, 0.1};
  struct Case {
    double t;
    double vapour_low, vapour_high;  // the vapour's share of the feed
  };
  for (const Case& c : {Case{216.0, 0.02, 0.03}, Case{220.0, 0.14, 0.16}, Case{230.0, 0.94, 0.96}}) {
    SCOPED_TRACE(c.t);
    const auto s = split(z, c.t, 50.0);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->vapour_absent);
    EXPECT_FALSE(s->liquid_absent);
    EXPECT_TRUE(s->water_absent);
    EXPECT_EQ(s->w.mole, 0.0);
    EXPECT_GE(s->v.mole, c.vapour_low);
    EXPECT_LE(s->v.mole, c.vapour_high);
    EXPECT_NEAR(s->vfrac, s->v.mole, 1e-12);
    expect_pair_holds_feed(*s, s->l, s->v, z);
    const double wsum = std::accumulate(s->w.comp.begin(), s->w.comp.end(), 0.0);
    EXPECT_NEAR(std::accumulate(s->v.comp.begin(), s->v.comp.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(std::accumulate(s->l.comp.begin(), s->l.comp.end(), 0.0), 1.0, 1e-12);
    EXPECT_LT(wsum, 1.0);
    EXPECT_DOUBLE_EQ(s->w.sum, wsum);
    EXPECT_NEAR(s->wfrac, wsum - 1.0, 1e-15);
  }
}

// The same feed started at the enthalpy its split holds at 220 F and 230 F (the vapour beside the
// liquid), from its inlets' 100 F: the start finds that temperature and the block meets its
// balances and closing rows in both forms, the water-rich liquid's flow 0. The search had found
// no split that holds the feed between 215.56 F and the dew point and left the block at 100 F.
TEST_F(ThreePhaseSplit, BlockRichInHexaneStartsWhereTheVapourAndLiquidHoldItsEnthalpy) {
  const std::vector<double> z{0.9, 0.0, 0.1};
  for (const double t : {220.0, 230.0}) {
    const auto at = split(z, t, 50.0);
    ASSERT_TRUE(at);
    ASSERT_TRUE(at->water_absent);
    for (const bool slacks : {false, true}) {
      SCOPED_TRACE(::testing::Message() << t << " F, " << (slacks ? "complementarity" : "clipped"));
      std::map<std::string, double> put =
          started_slots(ids, opt, z, at->v.mole * at->v.enth + at->l.mole * at->l.enth, t, slacks,
                        &qrorb::kit::ThreePhases::water_absent);
      EXPECT_EQ(put["FLASH.WMOLE"], 0.0);
      EXPECT_LT(put["FLASH.WSUM"], 1.0);
      EXPECT_GT(put["FLASH.LMOLE"], 0.0);
      expect_started_rows(put, z, slacks);
    }
  }
}

// A feed rich in hydrocarbons above its three phases' one temperature (215.56 F for n-hexane and
// water at 50 psia) whose liquid holds all its water: the liquid alone holds the feed, the vapour
// and the water-rich liquid both absent, each holding the liquid's fractions times its K-values
// unscaled and a fraction below 0 by what their sum lacks of 1; the liquid is the feed. The split
// had held the vapour's fraction at its bound of 2, its clipped phases off the feed (by 0.076 to
// 0.064 of it from 216 to 220 F), and split n-hexane, n-heptane and water at 220 F as two liquids,
// the water-rich one's fraction -0.0024, the liquid 0.002 off the feed.
TEST_F(ThreePhaseSplit, LiquidAloneHoldsAFeedWhoseVapourAndWaterRichLiquidAreAbsent) {
  struct Case {
    std::vector<double> z;
    double t;
  };
  for (const Case& c : {Case{{0.95, 0.0, 0.05}, 216.0}, Case{{0.95, 0.0, 0.05}, 218.0},
                        Case{{0.95, 0.0, 0.05}, 220.0}, Case{{0.6, 0.3, 0.1}, 220.0}}) {
    SCOPED_TRACE(::testing::Message() << c.z[0] << " n-hexane at " << c.t << " F");
    const auto s = split(c.z, c.t, 50.0);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->vapour_absent);
    EXPECT_FALSE(s->liquid_absent);
    EXPECT_TRUE(s->water_absent);
    EXPECT_EQ(s->v.mole, 0.0);
    EXPECT_EQ(s->w.mole, 0.0);
    EXPECT_EQ(s->l.mole, 1.0);
    for (std::size_t i = 0; i < c.z.size(); ++i) {
      EXPECT_NEAR(s->l.comp[i], c.z[i], 1e-12) << "component " << i + 1;
      // Each absent phase at the fugacities of the liquid.
      const double f = s->l.comp[i] * s->l.fugc[i];
      EXPECT_NEAR(s->v.comp[i] * s->v.fugc[i], f, 1e-6 * f + 1e-12) << "component " << i + 1;
      EXPECT_NEAR(s->w.comp[i] * s->w.fugc[i], f, 1e-6 * f + 1e-12) << "component " << i + 1;
    }
    const double vsum = std::accumulate(s->v.comp.begin(), s->v.comp.end(), 0.0);
    const double wsum = std::accumulate(s->w.comp.begin(), s->w.comp.end(), 0.0);
    EXPECT_LT(vsum, 1.0);
    EXPECT_LT(wsum, 1.0);
    EXPECT_DOUBLE_EQ(s->v.sum, vsum);
    EXPECT_DOUBLE_EQ(s->w.sum, wsum);
    EXPECT_DOUBLE_EQ(s->l.sum, 1.0);
    EXPECT_NEAR(s->vfrac, vsum - 1.0, 1e-15);
    EXPECT_NEAR(s->wfrac, wsum - 1.0, 1e-15);
    // The block started there meets its balances and closing rows in both forms.
    for (const bool slacks : {false, true}) {
      SCOPED_TRACE(slacks ? "complementarity" : "clipped");
      const std::vector<std::string> labels = three_phase_block(slacks);
      const qrorb::kit::FlashFeed feed{ids, c.z, 1.0, c.t, 50.0, 3, 0};
      const qrorb::kit::FlashBlockStart started = qrorb::kit::flash_block_start(labels, "", opt, feed);
      ASSERT_EQ(started.errors, 0);
      ASSERT_TRUE(started.three);
      EXPECT_TRUE(started.three->vapour_absent && started.three->water_absent);
      std::map<std::string, double> put;
      for (const auto& [pos, value] : started.slots) put[labels[static_cast<std::size_t>(pos - 1)]] = value;
      EXPECT_EQ(put["FLASH.LMOLE"], 1.0);
      expect_started_rows(put, c.z, slacks);
    }
  }
}

// Benzene, toluene and water at 400 F and 600 psia: one liquid, some 250 psia above its bubble
// point, where the flash with free water does not converge and the flash without it gives a
// vapour that is the liquid twice (the same molar volume and fugacity coefficients, every K-value
// 1, and the block's rows singular there). The block starts with three phases all the same: the
// liquid is the feed; its vapour on a root of its own (its molar volume several times the
// liquid's) and in equilibrium with the liquid, absent (no flow, its sum below 1); the water-rich
// liquid absent too (its sum 0.865), and the block meets its balances and closing rows in both
// forms. So too 0.6 benzene, 0.3 toluene and 0.1 water at 300 F and 300 psia. The vapour the
// liquid forms next lies on the liquid's root: followed there, the split had been made as two
// liquids, the water-rich one's fraction below 0 (-0.207; -0.317) and the liquid off the feed
// (its water by 0.097 and 0.215 of the feed).
class ThreePhaseSplitOfAromatics : public ThreePhaseSplit {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER"});
  }
};

TEST_F(ThreePhaseSplitOfAromatics, VapourOnTheLiquidsRootStartsOnARootOfItsOwn) {
  struct Case {
    std::vector<double> z;
    double t, p;
  };
  for (const Case& c : {Case{{0.35, 0.22, 0.43}, 400.0, 600.0}, Case{{0.6, 0.3, 0.1}, 300.0, 300.0}})
    for (const bool slacks : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.t << " F, " << c.p << " psia, "
                                        << (slacks ? "complementarity" : "clipped"));
      const std::vector<std::string> labels = three_phase_block(slacks);
      const std::vector<double>& z = c.z;
      const qrorb::kit::FlashFeed feed{ids, z, 1.0, c.t, c.p, 0, 0};
      const qrorb::kit::FlashBlockStart started = qrorb::kit::flash_block_start(labels, "", opt, feed);
      ASSERT_EQ(started.errors, 0);
      ASSERT_TRUE(started.three);
      const qrorb::kit::ThreePhases& s = *started.three;
      EXPECT_GT(s.v.mvol, 3.0 * s.l.mvol);
      EXPECT_TRUE(s.vapour_absent);
      EXPECT_FALSE(s.liquid_absent);
      EXPECT_TRUE(s.water_absent);
      EXPECT_EQ(s.v.mole, 0.0);
      EXPECT_EQ(s.w.mole, 0.0);
      EXPECT_LT(s.v.sum, 1.0);
      EXPECT_LT(s.w.sum, 1.0);
      for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NEAR(s.l.comp[i], z[i], 1e-12) << "component " << i + 1;
        const double f = s.l.comp[i] * s.l.fugc[i];
        EXPECT_NEAR(s.v.comp[i] * s.v.fugc[i], f, 1e-8) << "component " << i + 1;
        EXPECT_NEAR(s.w.comp[i] * s.w.fugc[i], f, 1e-8) << "component " << i + 1;
      }
      std::map<std::string, double> put;
      for (const auto& [pos, value] : started.slots) put[labels[static_cast<std::size_t>(pos - 1)]] = value;
      expect_started_rows(put, z, slacks);
    }
}

// A distributing range starting at toluene keeps benzene out of both liquids: the vapour alone
// holds it, so its fraction lies above benzene's share of the feed, within its clip beside the
// water-rich liquid. The split had put benzene in the liquid (over half its fractions) and the
// vapour's fraction below 0, where the clipped form's benzene balance has no slope by it and
// the block's first step was singular.
TEST_F(ThreePhaseSplitOfAromatics, ComponentKeptOutOfTheLiquidsStartsInTheVapourAlone) {
  std::vector<Int> o = opt;
  o[THERMO_OPT_DIST_FIRST - 1] = 2, o[THERMO_OPT_DIST_LAST - 1] = 3;
  const std::vector<double> z{0.1, 0.45, 0.45};
  const std::vector<std::string> labels = three_phase_block(false);
  const qrorb::kit::FlashFeed feed{ids, z, 1.0, 170.0, 15.0, 3, 0};
  const qrorb::kit::FlashBlockStart started = qrorb::kit::flash_block_start(labels, "", o, feed);
  ASSERT_EQ(started.errors, 0);
  ASSERT_TRUE(started.three);
  const qrorb::kit::ThreePhases& s = *started.three;
  EXPECT_FALSE(s.vapour_absent);
  EXPECT_GT(s.vfrac, z[0]);
  EXPECT_GT(s.wfrac, 0.0);
  EXPECT_LT(s.vfrac + s.wfrac, 1.0);
  EXPECT_EQ(s.l.comp[0], 0.0);
  EXPECT_EQ(s.w.comp[0], 0.0);
  expect_balanced(s, z);
  // Its fugacity coefficients where the block's rows pin them; the others' fugacities equal.
  EXPECT_EQ(s.v.fugc[0], 1.0);
  EXPECT_EQ(s.l.fugc[0], 10.0);
  EXPECT_EQ(s.w.fugc[0], 10.0);
  for (std::size_t i = 1; i < ids.size(); ++i) {
    EXPECT_NEAR(s.v.comp[i] * s.v.fugc[i], s.l.comp[i] * s.l.fugc[i], 1e-8) << "component " << i + 1;
    EXPECT_NEAR(s.w.comp[i] * s.w.fugc[i], s.l.comp[i] * s.l.fugc[i], 1e-8) << "component " << i + 1;
  }
  std::map<std::string, double> at;
  for (const auto& [pos, value] : started.slots) at[labels[static_cast<std::size_t>(pos - 1)]] = value;
  EXPECT_EQ(at["FLASH.VFRAC"], s.vfrac);
  EXPECT_EQ(at["FLASH.LCOMP(1)"], 0.0);
  EXPECT_EQ(at["FLASH.WCOMP(1)"], 0.0);
}

}  // namespace

// Propane, n-butane and water (two flashed exchanger inlets mixed) at 100 F and 63 psia: a vapour
// beside a water-rich liquid, the hydrocarbon liquid absent (the vapour's fraction extended past
// what the water-rich liquid leaves). The absent liquid's flow is exactly 0, as the clipped
// fractions give it: its flow had been the feed less the other two phases' flows, a rounding
// residue of some 5.6e-17 at some flows, and a host that scales each variable by its start
// (1 only for a variable that starts at 0) met a column of that size, the Jacobian singular at
// the start (the exchanger's mixed block, rank 105 of 106). The residue of one split, scaled to
// flows from 0.5 to 3.4 at pressures from 60 to 66 psia, was 1e-16 or 2e-16 at some 48 of 143.
class ThreePhaseSplitOfLightHydrocarbons : public ThreePhaseSplit {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"PROPANE", "NBUTANE", "WATER"});
  }
};

TEST_F(ThreePhaseSplitOfLightHydrocarbons, AbsentLiquidHasNoFlow) {
  const std::vector<double> z{0.257506, 0.381886, 0.360608};
  // Pressures from 60 to 66 psia, each at flows from 0.5 to 3.
  for (double p = 60.0; p <= 66.0; p += 0.5) {
    qrorb::kit::FlashFeed feed{ids, z, 1.0, 100.0, p, 0, 3};
    const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(opt, feed);
    ASSERT_EQ(f.errors, 0);
    for (int k = 0; k <= 10; ++k) {
      const double flow = 0.5 + 0.25 * k + 0.0137 * p;
      SCOPED_TRACE(::testing::Message() << p << " psia, " << flow);
      qrorb::kit::InitialisationFlash scaled = f;
      for (qrorb::kit::FlashSlot* phase : {&scaled.vapour, &scaled.liquid}) phase->mole *= flow;
      scaled.wmole *= flow;
      const auto s = qrorb::kit::three_phase_split(opt, ids, z, scaled, 3, true);
      ASSERT_TRUE(s);
      ASSERT_GT(s->wfrac, 0.0);
      ASSERT_GT(s->vfrac + s->wfrac, 1.0);
      EXPECT_EQ(s->l.mole, 0.0);
      EXPECT_NEAR(s->v.mole + s->w.mole, flow, 1e-12 * flow);
    }
  }
}
