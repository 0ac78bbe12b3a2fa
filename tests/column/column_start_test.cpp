// The column instance's start: each side draw starts at the state of the phase it draws from its
// tray, a vapour draw (a pumparound's too) at the tray's vapour, which the start puts in
// equilibrium with the tray's liquid (a tray of a vapour-bypass range too, whose equilibrium
// vapour the property pass reads), so that the draw's own rows hold there. Feeds that meet on a tray
// (a pumparound's return on the feed's tray) start flashed at the temperature of their mixed
// enthalpy, where their head's enthalpy row holds (where no flash gives it, at the one nearest
// it). Draws that leave one tray start in one group.
// A component outside the distributing range starts only in the phase that keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/families.h"
#include "kit/instance.h"
#include "support/instance_harness.h"
#include "column/small_column.h"

namespace {

const std::vector<std::string> kDrawColumn = qrorb::test::small_column_words();

// The small column with these words besides its own, made and at its start.
struct StartedColumn {
  std::unique_ptr<qrorb::kit::Instance> model;
  std::vector<std::string> labels;
  std::vector<double> x;

  explicit StartedColumn(const std::vector<std::string>& words) {
    qrorb::kit::Options o = qrorb::kit::Options::parse(kDrawColumn);
    o.merge(qrorb::kit::Options::parse(words));
    qrorb::kit::Int errors = 0;
    model = qrorb::kit::make({"COLUMN", "COL1", "", o}, errors);
    EXPECT_TRUE(model);
    EXPECT_EQ(errors, 0);
    if (!model) return;
    labels = model->labels();
    x.assign(labels.size(), 0.0);
    model->start(x);
  }
  double value(const std::string& label) const {
    const auto it = std::find(labels.begin(), labels.end(), label);
    EXPECT_NE(it, labels.end()) << label;
    return it == labels.end() ? 0.0 : x[static_cast<std::size_t>(it - labels.begin())];
  }
};

struct VapourDraw {
  std::vector<std::string> words;  // the column's words besides its own
  std::string draw;  // the draw stream's label, drawn from tray 3's vapour
};

void PrintTo(const VapourDraw& d, std::ostream* os) {
  for (const std::string& w : d.words) *os << w << " ";
}

class ColumnStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<VapourDraw> {};

TEST_P(ColumnStart, VapourDrawsStartAtTheirTraysVapour) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  const StartedColumn c(GetParam().words);
  ASSERT_TRUE(c.model);
  auto value = [&](const std::string& label) { return c.value(label); };
  for (const std::string c : {"BENZENE", "TOLUENE"}) {
    SCOPED_TRACE(c);
    // The tray's vapour is no longer its liquid's composition...
    EXPECT_GT(std::abs(value("TRAY3.V.Y(" + c + ")") - value("TRAY3.L.X(" + c + ")")), 1e-3);
    // ...and the draw takes it.
    EXPECT_DOUBLE_EQ(value(GetParam().draw + ".X(" + c + ")"), value("TRAY3.V.Y(" + c + ")"));
  }
}

INSTANTIATE_TEST_SUITE_P(Column, ColumnStart,
                         ::testing::Values(VapourDraw{{"VDRAWS=3,5"}, "VD3"},
                                           VapourDraw{{"PUMPAROUNDS=3,1,2,-1"}, "PA1.DRAW"},
                                           VapourDraw{{"VDRAWS=3,5", "EFFB=2,-4"}, "VD3"}));

class MixedFeedStart : public qrorb::test::HostFixture,
                       public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(MixedFeedStart, HoldsTheHeadsEnthalpyRow) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  StartedColumn c(GetParam());
  ASSERT_TRUE(c.model);
  // The head of the feeds on tray 2 is the first feed block; its fourth row is its enthalpy
  // balance over its members, M H - sum of M_k H_k.
  ASSERT_EQ(c.labels.front(), "FEEDS2.FLOW");
  std::vector<double> f(static_cast<std::size_t>(c.model->sizes().neq));
  ASSERT_EQ(c.model->residuals(c.x.data(), f.data()), 0);
  EXPECT_LE(std::abs(f[3]), 1e-6 * c.x[0] * std::abs(c.x[3]));
}

INSTANTIATE_TEST_SUITE_P(Column, MixedFeedStart,
                         ::testing::Values(std::vector<std::string>{"PUMPAROUNDS=3,-1,2,-1"},
                                           std::vector<std::string>{"FEEDS=2,1,100,230,15.9,0.5,0.5",
                                                                    "PUMPAROUNDS=3,1,2,1"}));

// Benzene listed before the distributing range stays in the vapour of the mixture of the water
// feed and a pumparound's liquid return on tray 2, whose flash then cannot give the members' mixed
// enthalpy (some 6,100 Btu/lbmol): it falls from 21,600 at 203 F to 6,500 at -183 F, then jumps
// to -3,300 by -197 F, where the feed's water condenses at once as a liquid of water alone. The
// secant steps close on neither side; the start keeps the flash nearest the mixed enthalpy, not
// the last one past the jump, whose liquid holds toluene at 1e-25 with a fugacity coefficient of
// 3e15 (its derivatives there, some 1e18, beyond what any difference resolves).
TEST_F(MixedFeedStart, KeepsTheFlashNearestTheMixedEnthalpyWhereNoneMeetsIt) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER"});
  StartedColumn c({"TRAYS=5", "HEATERS=3,4", "COOLERS=2", "PUMPAROUNDS=3,1,2,-1", "SPARSITY=-1", "DIST=2",
                   "WDRAWS=1", "LIST=1,2,3", "FEEDS=2,0,100,205,15.9,0.45,0.45,0.1",
                   "PROFILE=1,10,60,190,15,0.8,0.15,0.05;4,100,45,235,16.8,0.2,0.78,0.02"});
  ASSERT_TRUE(c.model);
  const double flow = c.value("FEED1.FLOW") + c.value("PA1.RETURN.FLOW");
  const double mixed =
      (c.value("FEED1.FLOW") * c.value("FEED1.H") + c.value("PA1.RETURN.FLOW") * c.value("PA1.RETURN.H")) / flow;
  EXPECT_NEAR(c.value("FEEDS2.FLOW"), flow, 1e-9 * flow);
  EXPECT_LT(std::abs(c.value("FEEDS2.H") - mixed), 1000.0) << "mixed " << mixed;
  EXPECT_GT(c.value("FEEDS2.T"), -190.0);
  EXPECT_GT(c.value("FEEDS2.LIQ.X(TOLUENE)"), 1e-3);
}

struct KeptComponent {
  std::vector<std::string> words;  // the column's words besides its own
  std::string component;           // the component outside the range
  std::string kept, left;          // the phase that keeps it ("V.Y", "L.X") and the one it leaves
};

void PrintTo(const KeptComponent& k, std::ostream* os) {
  for (const std::string& w : k.words) *os << w << " ";
}

class KeptComponentStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<KeptComponent> {};

// The profile gives every tray both components in both phases; a tray's rows keep a component
// listed before the range out of its liquid (after it, out of its vapour), and a start that left
// it there put the top tray's liquid at the profile's 85% benzene, which no tray of the solution
// holds (with a vapour pumparound onto the feed's tray Newton's method did not recover from it).
TEST_P(KeptComponentStart, StartsOnlyInThePhaseThatKeepsIt) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  const KeptComponent& k = GetParam();
  const StartedColumn c(k.words);
  ASSERT_TRUE(c.model);
  for (int n = 1; n <= 4; ++n) {
    const std::string tray = "TRAY" + std::to_string(n) + ".";
    SCOPED_TRACE(tray);
    EXPECT_EQ(c.value(tray + k.left + "(" + k.component + ")"), 0.0);
    EXPECT_GT(c.value(tray + k.kept + "(" + k.component + ")"), 0.1);
    for (const std::string phase : {"V.Y", "L.X"})
      EXPECT_NEAR(c.value(tray + phase + "(BENZENE)") + c.value(tray + phase + "(TOLUENE)"), 1.0, 1e-12) << phase;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Column, KeptComponentStart,
    ::testing::Values(KeptComponent{{"SPARSITY=0", "DIST=2"}, "BENZENE", "V.Y", "L.X"},
                      KeptComponent{{"SPARSITY=0", "DIST=2", "PUMPAROUNDS=3,1,2,-1"}, "BENZENE", "V.Y", "L.X"},
                      KeptComponent{{"SPARSITY=0", "DIST=1,1"}, "TOLUENE", "L.X", "V.Y"}));

class ProductStreamStart : public qrorb::test::HostFixture,
                           public ::testing::WithParamInterface<std::vector<std::string>> {};

// The draws leaving tray 3 (a side draw and a pumparound's draw) start in one group whose head
// carries both flows, as the tray's balance takes them from it; every product stream and the
// reflux start with the mass flow, molar volume and volume flow their rows give them, and the
// reflux with its ratios to the top tray's products.
TEST_P(ProductStreamStart, MeetsTheRowsThatDefineThem) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  std::vector<std::string> words = {"VDRAWS=3,5", "PUMPAROUNDS=3,1,2,-1", "DRAWXVAR=YES"};
  words.insert(words.end(), GetParam().begin(), GetParam().end());
  const StartedColumn c(words);
  ASSERT_TRUE(c.model);
  auto value = [&](const std::string& label) { return c.value(label); };
  EXPECT_GT(value("PA1.DRAW.FLOW"), 0.0);
  EXPECT_DOUBLE_EQ(value("VD3.TOTAL.FLOW"), value("VD3.FLOW") + value("PA1.DRAW.FLOW"));
  for (const std::string stream : {"VD3.TOTAL", "VD3", "PA1.DRAW", "LD1", "REFLUX"}) {
    SCOPED_TRACE(stream);
    EXPECT_GT(value(stream + ".MASS"), value(stream + ".FLOW") * 70.0);  // benzene's 78, toluene's 92 per mole
    EXPECT_GT(value(stream + ".V"), 0.0);
    EXPECT_DOUBLE_EQ(value(stream + ".VOLU"), value(stream + ".V") * value(stream + ".FLOW"));
  }
  EXPECT_DOUBLE_EQ(value("REFLUX.RATIO") * (value("TRAY1.V.FLOW") + value("LD1.FLOW")), value("REFLUX.FLOW"));
  EXPECT_DOUBLE_EQ(value("REFLUX.L2RATIO") * (value("TRAY1.V.FLOW") + value("LD1.FLOW")), value("TRAY2.L.FLOW"));
}

class CirculationStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  // The start values of the variables the column's default specification holds, by label.
  std::vector<std::pair<std::string, double>> held_starts(const std::vector<std::string>& words) {
    const StartedColumn c(words);
    if (!c.model) return {};
    std::vector<std::pair<std::string, double>> out;
    for (const auto v : c.model->held())
      out.emplace_back(c.labels[static_cast<std::size_t>(v - 1)], c.x[static_cast<std::size_t>(v - 1)]);
    return out;
  }
};

// A pumparound's circulation, carried in the trays' flows at the start, leaves the flows the
// default specification holds (the top vapour, the bottoms) at the profile's values: a solve
// holds them there, so a start that moved them would move the solution.
TEST_P(CirculationStart, LeavesTheHeldFlowsAsTheProfileGives) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  const auto plain = held_starts({});
  const auto circulated = held_starts({"PUMPAROUNDS=" + GetParam()});
  ASSERT_FALSE(plain.empty());
  for (const auto& h : plain) {
    const auto it = std::find_if(circulated.begin(), circulated.end(),
                                 [&](const auto& c) { return c.first == h.first; });
    ASSERT_NE(it, circulated.end()) << h.first << " is no longer held";
    EXPECT_DOUBLE_EQ(it->second, h.second) << h.first;
  }
}

// Vapour from the top tray condensed back onto it, vapour from tray 3 returned to tray 1 as
// liquid, liquid from the last tray returned above it.
INSTANTIATE_TEST_SUITE_P(Column, CirculationStart, ::testing::Values("1,1,1,-1", "3,1,1,-1", "4,-1,3,-1"));

INSTANTIATE_TEST_SUITE_P(Column, ProductStreamStart,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"FEEDSTART=YES"}));

}  // namespace
