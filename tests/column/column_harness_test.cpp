// The distillation column in the instance harness: the reference column (benzene and toluene over
// 8 trays, a condenser with its reflux block and distillate, a reboiler, a flashed feed, a liquid
// side draw) at its start, at its constructed solution and solved with its distillate and reflux
// held; then small columns over the branches of the layout, each at its start: feeds of each
// phase, a vapour draw with every tray started from the feed's flash (these two solved as well), a
// pumparound, pumparounds drawing vapour and returning it condensed (solved), a pumparound
// returning to the feed's tray (at generic states and at its start), a
// tray below the last pressure point, the efficiency lists,
// the enthalpy reference with feed pressure drops and draw volume flows (and solved with the
// feed's flash as the start), trays without a condenser, a free-water draw, and trays of the
// two-phase code holding two liquids (water and benzene, from a states file of their own), and an
// absorber without duties.
#include <string>
#include <utility>

#include "support/instance_harness.h"
#include "column/small_column.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kReference = {"TRAYS=8",
                                             "FEEDS=4,0,100,205,15.9,0.5,0.5",
                                             "LDRAWS=1,20;6,10",
                                             "COOLERS=1",
                                             "HEATERS=8",
                                             "PRESSURES=1,8",
                                             "PROFILE=1,25,60,190,15,0.85,0.15;8,100,45,235,17.1,0.2,0.8"};

// Four trays of benzene and toluene with a condenser, a reboiler and a flashed feed on tray 2, the
// words given replacing these.
const std::vector<std::string> kSmall = qrorb::test::small_column_words();

// The same four trays with water as a third component, free water drawn from tray 1. The default
// specification holds the water tray's vapour fraction at the profile's V / (V + L): with the top
// vapour at 25 that vapour carries more water than the feed brings (the draw solves negative);
// at 10 the condenser condenses enough that free water settles out.
const std::vector<std::string> kWater = {
    "TRAYS=4",       "FEEDS=2,0,100,205,15.9,0.45,0.45,0.1",
    "LDRAWS=1,20",   "WDRAWS=1",
    "COOLERS=1",     "HEATERS=4",
    "PRESSURES=1,4", "PROFILE=1,10,60,190,15,0.8,0.15,0.05;4,100,45,235,16.8,0.2,0.78,0.02"};

HarnessConfig column_config(const std::string& label, const std::vector<std::string>& components,
                            const std::vector<std::string>& defaults, const std::vector<std::string>& words,
                            std::vector<std::string> fixed) {
  HarnessConfig c = qrorb::test::word_config(label, "COLUMN", "COL1", components, defaults, words);
  c.start_state = true;
  c.generated = 0;
  c.fixed = std::move(fixed);
  // The property calls carry rounding of about 1e-12 of the enthalpies: at the default step
  // their noise reaches the tolerance.
  c.difference_step = 1e-5;
  c.rtol = 1e-5;
  c.atol = 1e-6;
  return c;
}

HarnessConfig small(const std::string& label, const std::vector<std::string>& words,
                    std::vector<std::string> fixed = {}) {
  return column_config(label, {"BENZENE", "TOLUENE"}, kSmall, words, std::move(fixed));
}

std::vector<HarnessConfig> column_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig reference = small("reference", kReference);
  reference.config.options = qrorb::kit::Options::parse(kReference);
  reference.states = "column/reference_column.states";
  reference.golden = "column/golden/column_harness_report.txt";
  // The default specification holds the feed, the top vapour and bottom liquid flows, the
  // pressures and the reflux's subcooling; the distillate and the reflux close the rest.
  reference.fixed = {"LD1.FLOW", "REFLUX.FLOW"};
  reference.balance_tol = 1e-10;
  t.push_back(reference);
  t.push_back(
      small("liquid_and_vapour_feeds", {"FEEDS=2,-1,60,190,16,0.5,0.5;3,1,40,230,16.4,0.4,0.6"}, {"REFLUX.FLOW"}));
  t.push_back(small("vapour_draw_and_feed_start", {"VDRAWS=3,5", "FEEDSTART=YES"}, {"REFLUX.FLOW", "VD3.FLOW"}));
  // A pumparound's initialisation mode holds its return temperature; its flow is the user's to
  // hold besides the reflux.
  t.push_back(small("pumparound", {"PUMPAROUNDS=4,-1,3,-1"}, {"REFLUX.FLOW", "PA1.FLOW"}));
  // A pumparound drawing vapour and returning it condensed, to the tray above and to the condenser
  // tray: its start returns it at its bubble point, the vapour it draws taken from what its tray
  // sends up and the liquid it returns flowing down to the draw tray.
  for (const char* pa : {"3,1,2,-1", "3,1,1,-1"})
    t.push_back(small(std::string("vapour_pumparound_condensed_to_") + (pa[4] == '2' ? "tray_2" : "the_condenser"),
                      {std::string("PUMPAROUNDS=") + pa}, {"REFLUX.FLOW", "PA1.FLOW"}));
  // The return lands on the feed's tray: the two enter as one mixed feed. The start leaves the
  // return's flow and the mixed feed at 0, where no flow-times-property entry shows; generic
  // states give every flow and property a value.
  HarnessConfig mixed = small("pumparound_return_on_the_feed_tray", {"PUMPAROUNDS=3,-1,2,-1"});
  mixed.start_state = false;
  mixed.generated = 2;
  t.push_back(mixed);
  // At the start the return and the mixed feed take their draw's and members' values. Solved
  // under the pumparound's rule: the distillate-and-reflux rule of the reference also counts
  // square here (the pumparound adds one degree of freedom), but it holds the column's overall
  // balance twice (feed, top vapour, distillate and bottoms) and leaves the pumparound's flow to
  // no row.
  t.push_back(small("pumparound_return_on_the_feed_tray_started", {"PUMPAROUNDS=3,-1,2,-1"},
                    {"REFLUX.FLOW", "PA1.FLOW"}));
  // A fifth tray, the reboiler, below the last pressure point takes the last interval's pressure drop.
  t.push_back(small("tray_below_the_last_pressure_point", {"TRAYS=5", "HEATERS=5"}));
  t.push_back(small("efficiency_lists", {"EFFB=2,-4", "EFFC=3,-4"}));
  t.push_back(small("enthalpy_reference_feed_drops_draw_volumes", {"ENTHREF=YES", "FEEDDP=YES", "DRAWXVAR=YES"}));
  // The flashed feed's relative enthalpies end its block, after its flash: solved from the feed's
  // flash with the reflux held.
  t.push_back(small("enthalpy_reference_flashed_feed_solved", {"ENTHREF=YES", "FEEDDP=YES", "FEEDSTART=YES"},
                    {"REFLUX.FLOW"}));
  t.push_back(small("no_condenser", {"COOLERS=2", "LDRAWS=3,10"}));
  t.push_back(column_config("free_water_draw", {"BENZENE", "TOLUENE", "WATER"}, kWater, {}, {}));
  // Trays of the two-phase code hold two liquids: water and benzene, which split (benzene and
  // toluene form one liquid, whose two "phases" meet only at one composition, where the
  // equilibrium rows are singular). Water enters on tray 1 and benzene carrying some water on
  // tray 4, with no cooler or heater: the top and bottom flows the default specification holds
  // are the column's to find. The instance's start puts both liquids of a tray at the profile's
  // composition, so the states file starts each tray's second liquid on the benzene-rich side.
  HarnessConfig two_phase = column_config("two_phase_code_trays", {"WATER", "BENZENE"}, {},
                                          {"TRAYS=4", "PHASE=-2",
                                           "FEEDS=1,-1,50,100,50,0.9999,0.0001;4,-1,50,100,50.5,0.06,0.94",
                                           "PRESSURES=1,4",
                                           "PROFILE=1,50,50,100,50,0.99999,0.00001;4,50,50,100,50.5,0.99999,0.00001"},
                                          {"!TRAY1.V.FLOW", "!TRAY4.L.FLOW"});
  two_phase.states = "column/two_liquid_column.states";
  two_phase.start_state = false;
  // Benzene's fraction in the water-rich liquid is some 4e-6: the column's step (1e-5, absolute
  // below 1) would take it below 0, where the property calls read its magnitude.
  two_phase.difference_step = 1e-6;
  // Derivatives that vanish are differenced to a unit or two of the last place of the energy rows
  // (some 6e6: water's enthalpy is about -1.2e5) over twice the step, about 1e-3.
  two_phase.atol = 2e-3;
  t.push_back(two_phase);
  // An absorber without duties: liquid enters on tray 1 and vapour on tray 4, so every tray holds
  // both phases; the top and bottom flows the default specification holds are the column's to
  // find. (A column whose only feed enters between its trays has no liquid above the feed
  // without a cooler, and no vapour below it without a heater.)
  t.push_back(column_config("absorber_without_duties", {"BENZENE", "TOLUENE"}, {},
                            {"TRAYS=4", "FEEDS=1,-1,60,190,15,0.3,0.7;4,1,40,240,16.8,0.6,0.4", "PRESSURES=1,4",
                             "PROFILE=1,30,70,195,15,0.4,0.6;4,40,60,215,16.8,0.35,0.65"},
                            {"!TRAY1.V.FLOW", "!TRAY4.L.FLOW"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Column, column_configs);
