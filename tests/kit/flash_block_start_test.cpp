// The start of a vapour-liquid flash block whose feed is one phase at a state where the feed has
// one root of the equation of state (every K-value 1 at its own composition): the initialisation
// flash gives a vapour its liquid's twin where no liquid has a root of its own (a liquid it gives
// with the vapour it would form). The phase the feed lacks takes its incipient composition and
// the split lies past the phase boundary as the block's rows put it, all the flow in the feed's
// phase, so that the block starts on its balances and equilibrium rows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "kit/flash_block_start.h"
#include "kit/stream_properties.h"
#include "kit/thermo_defaults.h"
#include "models/common/liquid_beside_free_water.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

// The mixed stream of benzene, toluene and propane at -65.7 F and 63 psia (a liquid with no vapour
// root at its own composition) and at 400 F and 30 psia (a vapour with no liquid root).
struct OnePhaseFeed {
  double t, p;
  bool liquid;
  qrorb::kit::FlashFeed feed() const {
    qrorb::kit::FlashFeed f;
    f.ids = {1, 2, 3}, f.z = {0.349447, 0.222892, 0.427661}, f.flow = 100.0, f.t = t, f.p = p;
    return f;
  }
};
constexpr OnePhaseFeed kOnePhaseFeeds[] = {{-65.7202, 63.0, true}, {400.0, 30.0, false}};

// A vapour-liquid block's labels under "MIX.", each slot with its components (three unless
// told); the complementarity form's with its extended fraction and the two slacks.
std::vector<std::string> block_labels(bool complementarity = false, int components = 3) {
  std::vector<std::string> out = {"MIX.FLASH.VFRAC"};
  if (complementarity)
    for (const char* w : {"VFRACX", "SLACKV", "SLACKL"}) out.push_back("MIX.FLASH." + std::string(w));
  for (const char* side : {"V", "L"}) {
    for (const char* w : {"MOLE", "TEMP", "PRES", "ENTH", "MVOL", "SUM"})
      out.push_back("MIX.FLASH." + std::string(side) + w);
    for (const char* w : {"COMP", "FUGC"})
      for (int i = 1; i <= components; ++i)
        out.push_back("MIX.FLASH." + std::string(side) + w + "(" + std::to_string(i) + ")");
  }
  return out;
}

class TrivialFlashBlockStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
    opt[THERMO_OPT_LEVEL - 1] = 4;
    opt[THERMO_OPT_FUGACITY - 1] = 1;
  }
  std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia
};

// Benzene, toluene and propane at -65.7 F and 63 psia (a liquid with no vapour root at its own
// composition) and at 400 F and 30 psia (a vapour with no liquid root): the start had kept the
// trivial split's vapour fraction (0.98) and flows beside the incipient phase's composition, off
// the block's balance rows by up to a third of the feed, and the splitter's mixed stream beside a
// solid met a singular Jacobian from it.
TEST_F(TrivialFlashBlockStart, SplitLiesPastTheBoundaryWhereTheRowsPutIt) {
  for (const OnePhaseFeed& c : kOnePhaseFeeds) {
    SCOPED_TRACE(c.liquid ? "liquid" : "vapour");
    const qrorb::kit::FlashFeed feed = c.feed();
    const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(opt, feed);
    ASSERT_EQ(f.errors, 0);
    if (c.liquid) {
      // The flash gives the liquid itself, with the vapour it would form on a root of its own.
      EXPECT_LT(f.vfrac, 0.0);
      EXPECT_NE(f.vapour.comp, f.liquid.comp);
    } else {
      // No liquid has a root of its own there: the flash's liquid is the vapour's twin.
      EXPECT_GE(f.vfrac, 1.0);
      EXPECT_EQ(f.vapour.comp, f.liquid.comp);
    }

    const std::vector<std::string> labels = block_labels();
    const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "MIX.", opt, feed);
    ASSERT_EQ(s.errors, 0);
    std::map<std::string, double> at;
    for (const auto& [pos, v] : s.slots) at[labels[static_cast<std::size_t>(pos - 1)].substr(10)] = v;
    const double vfrac = at["VFRAC"];
    EXPECT_EQ(at["VMOLE"], c.liquid ? 0.0 : 100.0);
    EXPECT_EQ(at["LMOLE"], c.liquid ? 100.0 : 0.0);
    EXPECT_EQ(at["VSUM"], 1.0);
    EXPECT_EQ(at["LSUM"], 1.0);
    double absent = 0.0;
    for (int i = 1; i <= 3; ++i) {
      const std::string n = "(" + std::to_string(i) + ")";
      const double z = feed.z[static_cast<std::size_t>(i - 1)];
      EXPECT_DOUBLE_EQ(at[(c.liquid ? "LCOMP" : "VCOMP") + n], z);
      if (c.liquid) {
        // The flash's own vapour of a liquid, its traces lifted as any one-phase start's are.
        EXPECT_GE(at["VCOMP" + n], 1e-3);
      } else {
        // Equal fugacities: the equilibrium rows met.
        EXPECT_NEAR(at["VCOMP" + n] * at["VFUGC" + n], at["LCOMP" + n] * at["LFUGC" + n],
                    1e-9 * at["LCOMP" + n] * at["LFUGC" + n]);
      }
      EXPECT_NE(at["VFUGC" + n], at["LFUGC" + n]);  // two roots, no longer one twice
      absent += at[(c.liquid ? "VCOMP" : "LCOMP") + n];
    }
    // The sum rows: below the bubble point the vapour's fraction is its fractions' sum less 1,
    // above the dew point 2 less the liquid's.
    EXPECT_LT(absent, 1.0);
    if (c.liquid) {
      EXPECT_LT(vfrac, 0.0);
      EXPECT_NEAR(vfrac, absent - 1.0, 1e-12);
    } else {
      EXPECT_GT(vfrac, 1.0);
      EXPECT_NEAR(vfrac, 2.0 - absent, 1e-12);
    }
  }
}

// The complementarity form keeps the vapour fraction within 0..1: past the bubble point the
// extended fraction is the vapour's sum less 1 and the vanished vapour's slack takes what lies
// below 0, past the dew point the liquid's slack what lies above 1 (VFRACX = VFRAC - SLACKV +
// SLACKL). The start had written the extended value into VFRAC itself, where the complementarity
// rows hold it at 0 or 1.
TEST_F(TrivialFlashBlockStart, ComplementarityFormCarriesThePastBoundaryInItsSlack) {
  for (const OnePhaseFeed& c : kOnePhaseFeeds) {
    SCOPED_TRACE(c.liquid ? "liquid" : "vapour");
    const qrorb::kit::FlashFeed feed = c.feed();
    std::map<std::string, double> form[2];
    for (bool slk : {false, true}) {
      const std::vector<std::string> labels = block_labels(slk);
      const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "MIX.", opt, feed);
      ASSERT_EQ(s.errors, 0);
      for (const auto& [pos, v] : s.slots) form[slk][labels[static_cast<std::size_t>(pos - 1)].substr(10)] = v;
    }
    const double extended = form[0]["VFRAC"];
    ASSERT_TRUE(c.liquid ? extended < 0.0 : extended > 1.0) << extended;
    const std::map<std::string, double>& slk = form[1];
    ASSERT_EQ(slk.count("VFRACX") + slk.count("SLACKV") + slk.count("SLACKL"), 3u);
    EXPECT_EQ(slk.at("VFRAC"), c.liquid ? 0.0 : 1.0);
    EXPECT_EQ(slk.at("VFRACX"), extended);
    EXPECT_EQ(slk.at("SLACKV"), c.liquid ? -extended : 0.0);
    EXPECT_EQ(slk.at("SLACKL"), c.liquid ? 0.0 : extended - 1.0);
    // The form's rows: the sums differ by the slacks, the extended fraction is the fraction less
    // the vapour's slack plus the liquid's; each sum is its fractions' own.
    double vsum = 0.0, lsum = 0.0;
    for (int i = 1; i <= 3; ++i)
      vsum += slk.at("VCOMP(" + std::to_string(i) + ")"), lsum += slk.at("LCOMP(" + std::to_string(i) + ")");
    EXPECT_NEAR(slk.at("VSUM"), vsum, 1e-12);
    EXPECT_NEAR(slk.at("LSUM"), lsum, 1e-12);
    EXPECT_NEAR(slk.at("VFRACX") - slk.at("VFRAC") + slk.at("SLACKV") - slk.at("SLACKL"), 0.0, 1e-15);
    EXPECT_NEAR(slk.at("VSUM") - slk.at("LSUM") + slk.at("SLACKV") - slk.at("SLACKL"), 0.0, 1e-12);
    EXPECT_EQ(slk.at("VMOLE"), c.liquid ? 0.0 : 100.0);
  }
}

// Benzene, toluene and water at 160 F and 69 psia at the two-liquid code: the feed's water forms a
// liquid of its own beside the aromatics' (the second liquid 0.99998 water, 0.43 of the feed).
class TwoLiquidFlashBlockStart : public TrivialFlashBlockStart {
 protected:
  void SetUp() override {
    TrivialFlashBlockStart::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER"});
  }
};

// The complementarity form's two liquids, with or without a free-water index named: both liquids
// hold part of the stream, so both slacks start at 0 and the extended fraction at the split, and
// the two liquids hold the whole stream between them (the form has no free-water slot). The
// start had left both slacks unwritten (a host's generic 0.42 and 0.79, off both complementarity
// rows, and the held solve met a singular Jacobian after one step), and with the free-water index
// named had set the water free into a slot the block lacks: the second liquid empty, the first
// without water, the water's balance row off by its whole share of 0.495.
TEST_F(TwoLiquidFlashBlockStart, ComplementarityFormHoldsTheStreamInItsTwoLiquids) {
  for (const Int water : {Int{0}, Int{3}}) {
    SCOPED_TRACE("free-water index " + std::to_string(water));
    qrorb::kit::FlashFeed feed;
    feed.ids = {1, 2, 3}, feed.z = {0.3203586444, 0.1842263326, 0.4954150229};
    feed.flow = 100.0, feed.t = 160.0, feed.p = 69.0, feed.phase = -2, feed.water = water;
    const std::vector<std::string> labels = block_labels(true);
    const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "MIX.", opt, feed);
    ASSERT_EQ(s.errors, 0);
    std::map<std::string, double> at;
    for (const auto& [pos, v] : s.slots) at[labels[static_cast<std::size_t>(pos - 1)].substr(10)] = v;
    EXPECT_EQ(at.count("VFRACX") + at.count("SLACKV") + at.count("SLACKL"), 3u);
    const double vfrac = at["VFRAC"];
    EXPECT_GT(vfrac, 0.3);
    EXPECT_LT(vfrac, 0.6);
    EXPECT_EQ(at["VFRACX"], vfrac);
    EXPECT_EQ(at["SLACKV"], 0.0);
    EXPECT_EQ(at["SLACKL"], 0.0);
    EXPECT_GT(at["VCOMP(3)"], 0.99);  // the water-rich liquid
    EXPECT_NEAR(at["VMOLE"], 100.0 * vfrac, 1e-9);
    EXPECT_NEAR(at["VMOLE"] + at["LMOLE"], 100.0, 1e-9);
    // The component balances and the sums' row of the form.
    for (int i = 1; i <= 3; ++i) {
      const std::string n = "(" + std::to_string(i) + ")";
      EXPECT_NEAR(vfrac * at["VCOMP" + n] + (1.0 - vfrac) * at["LCOMP" + n], feed.z[static_cast<std::size_t>(i - 1)],
                  1e-6)
          << n;
    }
    EXPECT_NEAR(at["VSUM"] - at["LSUM"] + at["SLACKV"] - at["SLACKL"], 0.0, 1e-12);
  }
}

}  // namespace

// A distributing range keeps a component out of one phase: the block's rows hold its fraction
// there at 0 and its fugacity coefficients pinned (1 in the vapour; 10 in the liquid for one kept
// out of the liquid, 0 for one kept out of the vapour), as the initialisation flash pins them. The
// start of a one-phase feed had lifted it into the phase the feed lacks at a trace fraction and
// given it the property call's coefficients, off those rows.
TEST_F(TrivialFlashBlockStart, ComponentsOutsideTheRangeStayWhereTheRowsKeepThem) {
  struct Case {
    const char* name;
    OnePhaseFeed feed;
    Int first, last;  // the distributing range
    int kept;         // the component outside it (1-based)
  };
  for (const Case& c : {Case{"propane kept out of the vapour", kOnePhaseFeeds[0], 1, 2, 3},
                        Case{"benzene kept out of the liquid", kOnePhaseFeeds[1], 2, 3, 1}}) {
    SCOPED_TRACE(c.name);
    std::vector<Int> o = opt;
    o[THERMO_OPT_DIST_FIRST - 1] = c.first, o[THERMO_OPT_DIST_LAST - 1] = c.last;
    const std::vector<std::string> labels = block_labels();
    const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "MIX.", o, c.feed.feed());
    ASSERT_EQ(s.errors, 0);
    std::map<std::string, double> at;
    for (const auto& [pos, v] : s.slots) at[labels[static_cast<std::size_t>(pos - 1)].substr(10)] = v;
    const std::string n = "(" + std::to_string(c.kept) + ")";
    // The feed's phase holds it, the absent phase none.
    EXPECT_EQ(at[(c.feed.liquid ? "VCOMP" : "LCOMP") + n], 0.0);
    EXPECT_GT(at[(c.feed.liquid ? "LCOMP" : "VCOMP") + n], 0.1);
    EXPECT_EQ(at["VFUGC" + n], 1.0);
    EXPECT_EQ(at["LFUGC" + n], c.feed.liquid ? 0.0 : 10.0);
    // The feed stays one phase, its split past the boundary on the absent phase's side.
    EXPECT_EQ(at[c.feed.liquid ? "VMOLE" : "LMOLE"], 0.0);
    EXPECT_TRUE(c.feed.liquid ? at["VFRAC"] < 0.0 : at["VFRAC"] > 1.0) << at["VFRAC"];
  }
}

// Words 13 and 14 that the block's rows (and the property call) read as the whole list (the last
// below 1 after a first of 1, or the first after the last): every component distributes there,
// and the start is the whole list's. The initialisation flash and the start had read the words as
// they stand (every component kept out of the vapour, its fugacity coefficients pinned; or those
// after word 14 held out of the vapour) where the rows hold every one in both phases.
TEST_F(TrivialFlashBlockStart, WordsTheRowsReadAsTheWholeListStartAsTheWholeList) {
  const std::vector<std::string> labels = block_labels();
  for (const OnePhaseFeed& c : kOnePhaseFeeds) {
    const qrorb::kit::FlashBlockStart whole = qrorb::kit::flash_block_start(labels, "MIX.", opt, c.feed());
    ASSERT_EQ(whole.errors, 0);
    for (const auto& [first, last] : {std::pair<Int, Int>{1, 0}, {3, 2}}) {
      SCOPED_TRACE(std::string(c.liquid ? "liquid" : "vapour") + " words " + std::to_string(first) + ", " +
                   std::to_string(last));
      std::vector<Int> o = opt;
      o[THERMO_OPT_DIST_FIRST - 1] = first, o[THERMO_OPT_DIST_LAST - 1] = last;
      const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "MIX.", o, c.feed());
      EXPECT_EQ(s.errors, 0);
      ASSERT_EQ(s.slots.size(), whole.slots.size());
      for (std::size_t i = 0; i < s.slots.size(); ++i)
        EXPECT_EQ(s.slots[i], whole.slots[i]) << labels[static_cast<std::size_t>(s.slots[i].first - 1)];
    }
  }
}

namespace {

// A two-liquid block (code -2) of propane, n-butane and water, the feed's water taken elsewhere
// (a solid of it beside the fluid holds it all) or still in the feed.
class LightTwoLiquidFlashBlockStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"PROPANE", "NBUTANE", "WATER"});
    opt[THERMO_OPT_LEVEL - 1] = 4;
    opt[THERMO_OPT_FUGACITY - 1] = 1;
  }
  std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia
};

// A feed that holds none of its water forms no water-rich liquid: propane and n-butane mix as
// liquids in every proportion, so the second liquid has no composition of its own and its slot
// and the split are left as the host has them, as for any two liquids that mix in every
// proportion. The start had taken the water-rich liquid's split for it: with no water to keep,
// that liquid lost its water to the first's twin (fractions equal to 1e-13) and its fraction ran
// to a bound (-1 + 7e-10, or 2 - 4e-7 here), where the rows' one Newton step of the split divides a rounding
// residue by its square and the phase the rows find absent flips with every small change (the
// exchanger's mixed inlets beside the ice that takes their water: the enthalpy row's slope by the
// second liquid's enthalpy 0 against a difference quotient of 0.639). With water in the feed the
// second liquid is the water-rich one, its fraction of the feed within 0..1.
TEST_F(LightTwoLiquidFlashBlockStart, SecondLiquidOnlyFromWaterTheFeedHolds) {
  struct Case {
    const char* name;
    std::vector<double> z;
  };
  for (const Case& c : {Case{"water all taken", {0.40273590972514511, 0.59726409027485489, 0.0}},
                        Case{"water in the feed", {0.25750623420577695, 0.38188605237118173, 0.36060771342304138}}}) {
    SCOPED_TRACE(c.name);
    qrorb::kit::FlashFeed feed;
    feed.ids = {1, 2, 3}, feed.z = c.z, feed.flow = 1.3, feed.t = 100.0, feed.p = 63.0, feed.phase = -2;
    const std::vector<std::string> labels = block_labels();
    const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "MIX.", opt, feed);
    ASSERT_EQ(s.errors, 0);
    std::map<std::string, double> at;
    for (const auto& [pos, v] : s.slots) at[labels[static_cast<std::size_t>(pos - 1)].substr(10)] = v;
    const bool dry = c.z[2] == 0.0;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(at.count("LCOMP(" + std::to_string(i) + ")"), 1u);
    if (dry) {
      for (const char* w : {"VFRAC", "VMOLE", "VENTH", "VCOMP(1)", "VCOMP(2)", "VCOMP(3)", "VFUGC(1)"})
        EXPECT_EQ(at.count(w), 0u) << w << " started at " << at[w];
      for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(at["LCOMP(" + std::to_string(i) + ")"], c.z[static_cast<std::size_t>(i - 1)], 1e-12);
    } else {
      ASSERT_EQ(at.count("VFRAC"), 1u);
      EXPECT_GT(at["VFRAC"], 0.0);
      EXPECT_LT(at["VFRAC"], 1.0);
      EXPECT_GT(at["VCOMP(3)"], 0.9);  // the water-rich liquid
      EXPECT_LT(at["LCOMP(3)"], 0.1);
    }
  }
}

// Propane, n-butane, water and methane 0.121, 0.308, 0.192 and 0.379 at 66 psia held as two
// liquids, with the enthalpy of their one liquid at 100 F: their split into a water-rich liquid
// and a hydrocarbon liquid holds less while that liquid's root lasts (to about 69.7 F), and past
// its end the liquid call at its fractions gives a gas's root and the split more. The search for
// the temperature where the split holds the enthalpy closes its bracket on that jump, no root of
// it: the start keeps the feed's temperature, the block's liquids at 100 F. Started at the jump,
// the block's liquid slot lay on the edge of its root.
TEST_F(LightTwoLiquidFlashBlockStart, NoTemperatureFromABracketAcrossARootJump) {
  qrorb::test::start_harness_host({"PROPANE", "NBUTANE", "WATER", "METHANE"});
  qrorb::kit::FlashFeed feed;
  feed.ids = {1, 2, 3, 4}, feed.z = {0.121, 0.308, 0.192, 0.379};
  feed.flow = 0.787, feed.t = 100.0, feed.p = 66.0, feed.phase = -2;
  Int err = 0;
  feed.h = qrorb::kit::phase_properties(opt, -1, feed.ids, feed.z, feed.t, feed.p, err).first;
  ASSERT_EQ(err, 0);
  const std::vector<std::string> labels = block_labels(false, 4);
  const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "MIX.", opt, feed);
  ASSERT_EQ(s.errors, 0);
  EXPECT_FALSE(s.t) << "started at " << *s.t << " F";
  std::map<std::string, double> at;
  for (const auto& [pos, v] : s.slots) at[labels[static_cast<std::size_t>(pos - 1)].substr(10)] = v;
  EXPECT_EQ(at["LTEMP"], feed.t);
}

}  // namespace

namespace {

// A liquid beside free water (a liquid fraction and no vapour of its own) of n-hexane and 0.9
// water at 300 psia.
class LiquidBesideFreeWaterStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"NHEXANE", "WATER"});
    opt[THERMO_OPT_LEVEL - 1] = 4;
    opt[THERMO_OPT_FUGACITY - 1] = 1;
  }
  std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia

  static std::vector<std::string> block_labels() {
    std::vector<std::string> out = {"MIX.FLASH.LFRAC"};
    for (const char* w : {"LMOLE", "LTEMP", "LPRES", "LENTH", "LMVOL", "LSUM", "LCOMP(1)", "LCOMP(2)", "LFUGC(1)",
                          "LFUGC(2)", "WMOLE", "WTEMP", "WPRES", "WENTH", "WMVOL", "WCOMP(1)", "WFUGC(1)"})
      out.push_back("MIX.FLASH." + std::string(w));
    return out;
  }
};

// The liquid takes the water its free water's fugacity gives it by successive substitution on
// its water fraction. At 400 F that substitution does not settle within its steps (the last one
// 0.598, its water's fugacity 1.112 against the free water's 0.769): it says so, and the start
// keeps the flash's liquid rather than write that fraction as a solution. At 200 F it settles
// (0.0827), the liquid's water at the free water's fugacity. The start had taken the last step's
// fraction at 400 F as settled.
TEST_F(LiquidBesideFreeWaterStart, LiquidTakesTheDissolvedWaterOnlyWhereItSettles) {
  const std::vector<std::string> labels = block_labels();
  for (const auto& [t, settles] : {std::pair<double, bool>{200.0, true}, {400.0, false}}) {
    SCOPED_TRACE(t);
    qrorb::kit::FlashFeed feed;
    feed.ids = {1, 2}, feed.z = {0.1, 0.9}, feed.flow = 10.0, feed.t = t, feed.p = 300.0, feed.phase = -1,
    feed.water = 2;
    const auto d = qrorb::models::dissolve_free_water(opt, feed.ids, feed.z, 1, t, feed.p);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->settled, settles);
    const auto free = qrorb::models::free_water_coefficient(opt, 2, t, feed.p, d->state.fugc[1]);
    ASSERT_TRUE(free);
    const double met = d->comp[1] * d->state.fugc[1] - *free;
    EXPECT_EQ(std::fabs(met) < 1e-9 * *free, settles) << met;

    const qrorb::kit::InitialisationFlash f = qrorb::kit::initialisation_flash(opt, feed);
    ASSERT_EQ(f.errors, 0);
    const qrorb::kit::FlashBlockStart s = qrorb::kit::flash_block_start(labels, "MIX.", opt, feed);
    ASSERT_EQ(s.errors, 0);
    std::map<std::string, double> at;
    for (const auto& [pos, v] : s.slots) at[labels[static_cast<std::size_t>(pos - 1)].substr(10)] = v;
    if (settles) {
      EXPECT_NEAR(at["LCOMP(2)"] * at["LFUGC(2)"], at["WFUGC(1)"], 1e-9 * at["WFUGC(1)"]);
      EXPECT_GT(at["LCOMP(2)"], 0.0);
    } else {
      EXPECT_EQ(at["LCOMP(2)"], f.liquid.comp[1]);
      EXPECT_EQ(at["LMOLE"], f.liquid.mole);
    }
    EXPECT_NEAR(at["LMOLE"] + at["WMOLE"], feed.flow, 1e-9);
  }
}

}  // namespace
