// The flash-with-entrainment instance's own part: which outlets carry material for each
// configuration (a phase carried whole into another outlet leaves none), which of them are one
// phase at their slot's state, what its balances leave out, and the option words it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/stream_tables.h"
#include "qrorb/option_words.h"
#include "support/instance_harness.h"
#include "support/mixing_pressures.h"

namespace {

using qrorb::kit::Int;

class FlashEntInstance : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
  }
  static std::unique_ptr<qrorb::kit::Instance> make(const std::vector<std::string>& words) {
    Int errors = 0;
    auto m = qrorb::kit::make({"FLASHENT", "FE1", "", qrorb::kit::Options::parse(words)}, errors);
    EXPECT_EQ(errors, 0);
    return m;
  }
};

// Each stream of substream 1 as "NAME:phase" (phase 0 for a stream that is no single phase).
std::string outlets_of(qrorb::kit::Instance& m) {
  std::string out;
  for (const auto& s : m.streams())
    if (s.substream == 1) out += (out.empty() ? "" : " ") + s.name + ":" + std::to_string(s.phase);
  return out;
}

TEST_F(FlashEntInstance, OutletsThatCarryMaterial) {
  struct Case {
    std::vector<std::string> words;
    std::string streams;
  };
  const std::string hc = "COMPONENTS=BENZENE,TOLUENE,WATER";
  const Case cases[] = {
      {{hc}, "IN1:0 VAP:1 LIQ:2"},
      {{hc, "PHASE=-2"}, "IN1:0 VAP:2 LIQ:2"},
      {{hc, "FREEWATER=WATER"}, "IN1:0 VAP:1 LIQ:2 WAT:2"},
      {{hc, "ENT_L_IN_V=1"}, "IN1:0 VAP:0 LIQ:0"},
      {{hc, "ENT_V_IN_L=-1"}, "IN1:0 LIQ:0"},
      {{hc, "ENT_L_IN_V=-1", "ENT_V_IN_L=1"}, "IN1:0 VAP:0"},
      {{hc, "FREEWATER=WATER", "ENT_W_IN_L=-1"}, "IN1:0 VAP:0 LIQ:0"},
      {{hc, "FREEWATER=WATER", "ENT_W_IN_V=-1", "ENT_W_IN_L=-1"}, "IN1:0 VAP:0 LIQ:0"},
      {{hc, "FORM=CLIPPED", "PHASE=-1", "FREEWATER=WATER"}, "IN1:0 LIQ:2 WAT:2"},
      // The complementarity two-liquid case has no free-water slot to form an outlet from.
      {{hc, "FORM=COMPLEMENTARITY", "PHASE=-2", "FREEWATER=WATER"}, "IN1:0 VAP:2 LIQ:2"},
      {{"COMPONENTS=1,2,3,4", "CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0", "RLISTS=0;4;0;0",
        "STOICH=0,1,1,-1"},
       "IN1:0 TRUE:0 VAP:0 LIQ:0"},
      {{hc, "MIX=2"}, "IN1:1 IN2:1 MIX:0 VAP:1 LIQ:2"},
      {{hc, "MIX=2", "PHASE=-1"}, "IN1:1 IN2:1 MIX:2"},
      {{hc, "MIX=2", "PHASE=1", "SOLID=EBENZENE"}, "IN1:1 IN2:1 MIX:1"},
      // A code the formulation has no case for leaves the mixed stream unflashed.
      {{hc, "MIX=2", "PHASE=1", "FREEWATER=WATER", "FORM=CLIPPED"}, "IN1:1 IN2:1 MIX:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    auto m = make(c.words);
    EXPECT_EQ(outlets_of(*m), c.streams);
  }
}

// A host's start from the inlets puts the mixing block's pressure minimum and its drop to the
// mixed stream where their rows hold, the least inlet pressure not the first's: left at generic
// values (PMIN 0.61 against inlets at 50 to 60 psia) both rows started some 50 psia off.
TEST_F(FlashEntInstance, MixedInletsPressureMinimumStartsAsItsRowsGiveIt) {
  const std::string hc = "COMPONENTS=BENZENE,TOLUENE,PROPANE";
  const std::vector<std::vector<std::string>> cases = {{hc, "MIX=2"},
                                                       {hc, "MIX=3", "PHASE=-1"},
                                                       {hc, "MIX=2", "PHASE=1"}};
  const double pressures[] = {60.0, 50.0, 55.0};
  for (const auto& words : cases) {
    SCOPED_TRACE(::testing::PrintToString(words));
    qrorb::test::HarnessConfig c = qrorb::test::word_config("mixed_pressures", "FLASHENT", "FE1",
                                                            {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"},
                                                            {}, words);
    c.inlet_start = true;
    c.generated = 0;
    const int mix = words[1] == "MIX=3" ? 3 : 2;
    for (int k = 1; k <= mix; ++k) c.held_start.push_back({"IN" + std::to_string(k) + ".P", pressures[k - 1]});
    qrorb::test::Configured made = qrorb::test::configure(c);
    ASSERT_EQ(made.errors, 0);
    qrorb::test::expect_mixing_pressures_meet_their_rows(*made.instance, made.states.front().x);
  }
}

// The free-water outlet carries the water alone; a flashed mixed stream and the true species stay
// out of the balances, which would count their material twice.
TEST_F(FlashEntInstance, FreeWaterOutletAndBalanceStreams) {
  auto m = make({"COMPONENTS=BENZENE,TOLUENE,WATER", "FREEWATER=WATER"});
  for (const auto& s : m->streams())
    if (s.name == "WAT") {
      EXPECT_EQ(s.ids, std::vector<Int>{3});
    }
  const auto b = make({"MIX=2"})->balances();
  EXPECT_TRUE(b.components && b.mass && b.energy);
  EXPECT_EQ(b.excluded, (std::vector<std::string>{"TRUE", "MIX"}));
  // Not flashed, the mixed stream is the outlet.
  EXPECT_EQ(make({"MIX=1", "PHASE=1"})->balances().excluded, std::vector<std::string>{"TRUE"});
}

// The chemistry takes temperatures in K and pressures in Pa: the instance's property calls and
// so its variables take the units TUNIT and PUNIT name, F and psia without them; its balances
// carry the chemistry's reactions by component identifier.
TEST_F(FlashEntInstance, UnitsAndReactionsOfAnElectrolyteCase) {
  qrorb::test::start_harness_host({"WATER", "NA+", "CL-", "NACL(S)"});
  const std::vector<std::string> brine = {"COMPONENTS=1,2,3,4", "PHASE=-1",    "CLASSES=1,3,3,4",
                                          "REACTIONS=0,0,1",    "SALTS=4;4;0", "RLISTS=0;4;0;0",
                                          "STOICH=0,1,1,-1",    "SALT_DEST=1"};
  auto unit = [](qrorb::kit::Instance& m, int word) {
    return (*m.thermo_options())[static_cast<std::size_t>(word - 1)];
  };
  auto words = brine;
  auto plain = make(words);
  EXPECT_EQ(unit(*plain, THERMO_OPT_TEMP_UNIT), qrorb::kit::unit_index("F"));
  EXPECT_EQ(unit(*plain, THERMO_OPT_PRES_UNIT), qrorb::kit::unit_index("psia"));
  words.insert(words.end(), {"TUNIT=K", "PUNIT=Pa"});
  auto si = make(words);
  EXPECT_EQ(unit(*si, THERMO_OPT_TEMP_UNIT), qrorb::kit::unit_index("K"));
  EXPECT_EQ(unit(*si, THERMO_OPT_PRES_UNIT), qrorb::kit::unit_index("Pa"));
  const auto b = si->balances();
  EXPECT_EQ(b.reactions, (std::vector<std::map<Int, double>>{{{2, 1.0}, {3, 1.0}, {4, -1.0}}}));
  EXPECT_TRUE(make({"COMPONENTS=1,2,3"})->balances().reactions.empty());
}

// A request the block refuses is boxed by the block and counted as a configuration error.
TEST_F(FlashEntInstance, RequestsTheBlockRefusesAreCounted) {
  Int errors = 0;
  clear(qrorb::test::kMessageUnit);
  qrorb::kit::make({"FLASHENT", "FE1", "", qrorb::kit::Options::parse({"ENT_W_IN_V=1"})}, errors);
  EXPECT_EQ(errors, 1);
  const std::string boxes = messages();
  EXPECT_NE(boxes.find("free-water entrainment asked"), std::string::npos) << boxes;
  // A mode no case serves is refused by its word's declared values, before the block sees it.
  EXPECT_THROW(qrorb::kit::make({"FLASHENT", "FE1", "", qrorb::kit::Options::parse({"ENT_V_IN_L=3"})}, errors),
               qrorb::kit::OptionError);
}

// A flow factor given without its flows (mass flows off, or volume flows off beside mass flows)
// is taken and read by no row: the instance is the one without the factor, sizes and residuals
// alike, and writes no box.
TEST_F(FlashEntInstance, FlowFactorsWithoutTheirFlowsAreTakenAndUnread) {
  struct Case {
    std::vector<std::string> flows, factors;
  };
  const std::string hc = "COMPONENTS=BENZENE,TOLUENE,WATER";
  const Case cases[] = {
      {{}, {"FM=2", "FV=3"}},
      {{"MASS=0"}, {"FM=2"}},
      {{"MASS=-1", "VOLUME=1"}, {"FM=2", "FV=3"}},
      {{"MASS=1"}, {"FV=3"}},
      {{"MASS=1", "VOLUME=0"}, {"FV=3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flows) + " " + ::testing::PrintToString(c.factors));
    std::vector<std::string> plain = {hc, "FREEWATER=WATER", "ENT_L_IN_V=1"};
    plain.insert(plain.end(), c.flows.begin(), c.flows.end());
    std::vector<std::string> factored = plain;
    factored.insert(factored.end(), c.factors.begin(), c.factors.end());
    clear(qrorb::test::kMessageUnit);
    auto with = make(factored);
    auto without = make(plain);
    EXPECT_EQ(messages(), "");
    const auto a = with->sizes(), b = without->sizes();
    EXPECT_EQ(a.nvar, b.nvar);
    EXPECT_EQ(a.neq, b.neq);
    EXPECT_EQ(a.nnz, b.nnz);
    const std::vector<double> x = qrorb::test::generic_state(with->labels(), 0.0);
    std::vector<double> fa(static_cast<std::size_t>(a.neq), 0.0), fb(fa.size(), 0.0);
    EXPECT_EQ(with->residuals(x.data(), fa.data()), 0);
    EXPECT_EQ(without->residuals(x.data(), fb.data()), 0);
    EXPECT_EQ(fa, fb);
  }
  // With their flows the factors scale them: the mass flows' rows move.
  auto scaled = make({hc, "MASS=1", "VOLUME=1", "FM=2", "FV=3"});
  auto unit = make({hc, "MASS=1", "VOLUME=1"});
  const std::vector<double> x = qrorb::test::generic_state(scaled->labels(), 0.0);
  std::vector<double> fa(static_cast<std::size_t>(scaled->sizes().neq), 0.0), fb(fa.size(), 0.0);
  scaled->residuals(x.data(), fa.data());
  unit->residuals(x.data(), fb.data());
  EXPECT_NE(fa, fb);
}

// Free water outside the distributing range is the standard flash's to refuse, in the residual
// call: its box and one error of the call, base and twin alike, from the block itself and from its
// inlet-mixing front end, and every row still written (the flash rows as 0).
TEST_F(FlashEntInstance, FreeWaterOutsideTheDistributingRangeIsCountedOnce) {
  struct Case {
    std::vector<std::string> words;
    Int errors;
  };
  const std::string hc = "COMPONENTS=BENZENE,TOLUENE,WATER";
  const Case cases[] = {
      {{hc, "FREEWATER=WATER"}, 0},
      {{hc, "FREEWATER=WATER", "DIST=2,3"}, 0},
      {{hc, "FREEWATER=WATER", "DIST=1,2"}, 1},
      {{"COMPONENTS=BENZENE,WATER,TOLUENE", "FREEWATER=WATER", "DIST=9"}, 1},
      {{hc, "FREEWATER=WATER", "DIST=1,2", "MASS=1", "ENT_W_IN_V=1"}, 1},
      {{hc, "FREEWATER=WATER", "DIST=1,2", "MIX=2"}, 1},
  };
  const std::string line = "water is a non-distributing component";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    auto m = make(c.words);
    const std::vector<double> x = qrorb::test::generic_state(m->labels(), 0.0);
    std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), std::nan(""));
    clear(qrorb::test::kMessageUnit);
    EXPECT_EQ(m->residuals(x.data(), f.data()), c.errors);
    const std::string text = messages();
    Int boxes = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++boxes;
    EXPECT_EQ(boxes, c.errors) << text;
    for (std::size_t r = 0; r < f.size(); ++r) EXPECT_FALSE(std::isnan(f[r])) << "row " << r + 1;
    std::vector<double> gx(x.size(), 0.0), gf(f.size(), 0.0);
    EXPECT_EQ(m->twin(1, x.data(), gx.data(), 1, f.data(), gf.data(), 1), c.errors);
  }
}

TEST_F(FlashEntInstance, RefusedOptionWords) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const Case cases[] = {
      {{"FORM=SMOOTH"}, "option FORM"},
      {{"FREEWATER=PROPANE"}, "option FREEWATER"},
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "FREEWATER=TOLUENE"},
       "option FREEWATER: the free-water component must be WATER"},
      {{"FREEWATER=BENZENE,TOLUENE"}, "option FREEWATER"},
      {{"MIX=-1"}, "option MIX"},
      {{"MIX=101"}, "option MIX"},
      {{"MIX=2", "INLETS=1,2,3;2,9"}, "option INLETS: no component 9"},
      {{"MIX=2", "INLETS=1,2,3;2,4,1"},
       "option INLETS: component EBENZENE is listed in inlet stream 2 but not in the mixed stream"},
      {{"COMPONENTS=BENZENE", "MIX=3", "INLETS=1;1;2"},
       "option INLETS: component TOLUENE is listed in inlet stream 3 but not in the mixed stream"},
      {{"MIX=2", "INLETS=1,2,3;3,1,3"}, "option INLETS: component WATER given twice (as components 1 and 3)"},
      {{"MIX=2", "ENT_L_IN_V=1"}, "option ENT_L_IN_V"},
      {{"MIX=2", "FM=2"}, "option FM: the mixed stream is flashed without it"},
      {{"MIX=1", "FV=2"}, "option FV: the mixed stream is flashed without it"},
      {{"CLASSES=1,3"}, "option CLASSES"},
      {{"TUNIT=KELVINS"}, "option TUNIT: a unit of temperature"},
      {{"TUNIT=Pa"}, "option TUNIT: a unit of temperature"},
      {{"PUNIT=K"}, "option PUNIT: a unit of pressure"},
      {{"EXTENDED=1"}, "does not take: EXTENDED"},
      // Phase codes the clipped and complementarity formulations have no case for.
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "PHASE=1", "FREEWATER=WATER", "FORM=CLIPPED"},
       "option PHASE: the flash block has no case for phase code 1"},
      {{"PHASE=1", "FORM=CLIPPED"}, "option PHASE: the flash block has no case for phase code 1"},
      {{"COMPONENTS=BENZENE,TOLUENE,WATER", "PHASE=1", "FREEWATER=WATER", "FORM=COMPLEMENTARITY"},
       "option PHASE: the flash block has no case for phase code 1"},
      {{"PHASE=-1", "FORM=CLIPPED"}, "option PHASE: the flash block has no case for phase code -1"},
      // A code that is no phase code, or names no flash, whatever the formulation.
      {{"PHASE=2", "FORM=COMPLEMENTARITY"}, "option PHASE: 2 is no phase code"},
      {{"PHASE=-3"}, "option PHASE: -3 is a phase code this model does not take"},
      {{"PHASE=-4", "FORM=CLIPPED"}, "option PHASE: -4 is a phase code this model does not take"},
      // Words out of their declared values.
      {{"FORM=COMPLEMENTARITY", "EPSPHASE=-1"}, "option EPSPHASE: -1 is below 0"},
      {{"FORM=COMPLEMENTARITY", "EPSMIN=-0.5"}, "option EPSMIN: -0.5 is below 0"},
      {{"SALT_DEST=5"}, "option SALT_DEST: 5 is not one of 0, 1, -1, -2"},
      {{"MIX=1", "INLETS=1,2,3;3,1"}, "option INLETS: 2 rows for the 1 inlets of MIX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    try {
      make(c.words);
      ADD_FAILURE() << "configured";
    } catch (const qrorb::kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
