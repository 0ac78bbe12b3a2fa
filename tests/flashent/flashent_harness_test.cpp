// The flash with entrainment in the instance harness: the standard flash block, the clipped and
// complementarity formulations, free water, two liquids and three phases, flows, every
// entrainment mode (whole phases carried into the other outlet among them), further substreams,
// a solid, the electrolyte formulation on brine for three phase codes, and the inlet-mixing front
// end; a vapour-liquid flash, one with free water and one with a second substream solved with the
// inlet held, two liquids and three phases solved with the feed held from a host's start, the
// brine with a second substream in the liquid and the vapour case likewise, and two inlets mixed
// and flashed solved with the inlets held.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kComponents = {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"};

HarnessConfig words(const std::string& label, const std::vector<std::string>& extra,
                    const std::vector<std::string>& defaults = {"COMPONENTS=BENZENE,TOLUENE,WATER"}) {
  HarnessConfig c = qrorb::test::word_config(label, "FLASHENT", "FE1", kComponents, defaults, extra);
  // The slopes of the property call's derivative bridges agree with differences to about 1e-5.
  c.rtol = 1e-5;
  c.atol = 1e-5;
  return c;
}

// A feed at t and p of the generic state's composition, solved with the feed held (its enthalpy
// and molar volume are the block's rows') from the start a host makes from it; the complementarity
// form's slacks at 0, every phase present, as a host leaves a variable no rule starts.
HarnessConfig solved_from_feed(const std::string& label, const std::vector<std::string>& extra, double t, double p) {
  HarnessConfig c = words(label, extra);
  c.inlet_start = true;
  c.generated = 0;
  c.generic_values = [t, p](const std::vector<std::string>& labels, std::vector<double>& x) {
    for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
      if (labels[i] == "IN1.T") x[i] = t;
      if (labels[i] == "IN1.P") x[i] = p;
      if (labels[i].rfind("FLASH.SLACK", 0) == 0) x[i] = 0.0;
    }
  };
  c.fixed = {"IN1*", "!IN1.H", "!IN1.V"};
  return c;
}

// A mixed stream of four components, for inlets that list some of them.
const std::string kFour = "COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE";

// A second substream of ethylbenzene and propane.
const std::string kTwo = "COMPONENTS=BENZENE,TOLUENE,WATER;EBENZENE,PROPANE";
const std::string kClass = "CLASS=MIXED,SECOND";

// Water, its ions from NaCl and the salt, which dissolves into them (with n-hexane for the code
// with a water phase); the salts leave with the liquid.
HarnessConfig brine(const std::string& label, const std::string& phase, const std::string& states) {
  const bool hexane = phase == "PHASE=3";
  std::vector<std::string> names = {"WATER", "NA+", "CL-", "NACL(S)"};
  if (hexane) names.push_back("NHEXANE");
  HarnessConfig c = qrorb::test::word_config(label, "FLASHENT", "FE1", names, {},
                                             {phase, hexane ? "COMPONENTS=1,2,3,4,5" : "COMPONENTS=1,2,3,4",
                                              hexane ? "CLASSES=1,3,3,4,1" : "CLASSES=1,3,3,4", "REACTIONS=0,0,1",
                                              "SALTS=4;4;0", "RLISTS=0;4;0;0",
                                              hexane ? "STOICH=0,1,1,-1,0" : "STOICH=0,1,1,-1", "SALT_DEST=1"});
  // The states on file are in K and Pa, as the chemistry takes them: the activity terms' slopes by
  // temperature are those of a brine at 344 K (below 273 K the ion interactions are held at 273 K
  // and have none). The vapour case has no activity terms and keeps the generic states in F, psia.
  if (!states.empty()) c.config.options.merge(qrorb::kit::Options::parse({"TUNIT=K", "PUNIT=Pa"}));
  c.states = states;
  c.rtol = 1e-4;  // the activity terms' slopes are forward differences of the property call
  return c;
}

// The brine with n-hexane as a second substream, solved at 25 C and 1 atm from the start on file
// with the inlet (and what the words add to it) held: the second substream's material reaches the
// one phase slot the case has (the liquid's, the vapour's) and leaves with its outlet.
HarnessConfig brine_and_hexane(const std::string& label, const std::vector<std::string>& extra,
                               const std::string& states, std::vector<std::string> held) {
  std::vector<std::string> w = {
      "CLASS=MIXED,SECOND", "COMPONENTS=1,2,3,4;5", "CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0",
      "RLISTS=0;4;0;0",     "STOICH=0,1,1,-1",      "TUNIT=K",         "PUNIT=Pa"};
  w.insert(w.end(), extra.begin(), extra.end());
  HarnessConfig c = qrorb::test::word_config(label, "FLASHENT", "FE1", {"WATER", "NA+", "CL-", "NACL(S)", "NHEXANE"},
                                             {}, w);
  c.states = states;
  c.rtol = 1e-4;  // the activity terms' slopes are forward differences of the property call
  c.fixed = {"IN1.FLOW", "IN1.T", "IN1.P", "IN1.X*", "IN1/2*"};
  c.fixed.insert(c.fixed.end(), held.begin(), held.end());
  return c;
}

// The test components' first four as a solvent that dissociates into two ions and their salt,
// which dissolves into them: one equilibrium and one salt reaction.
HarnessConfig salted(const std::string& label, const std::vector<std::string>& extra) {
  HarnessConfig c = words(label, extra,
                          {"COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE", "CLASSES=1,3,3,4", "REACTIONS=1,0,1",
                           "SALTS=4;4;0", "RLISTS=0,0;1,4;0,0;1,0", "STOICH=-1,1,1,0,0,1,1,-1"});
  c.rtol = 1e-3;  // the activity terms' slopes are forward differences of the property call
  return c;
}

std::vector<HarnessConfig> flashent_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig solved = words("vapour_liquid_solved", {"COMPONENTS=BENZENE,TOLUENE,PROPANE"});
  solved.states = "flashent/flashent_vapour_liquid.states";
  solved.fixed = {"IN1.FLOW", "IN1.T", "IN1.P", "IN1.X*"};
  t.push_back(solved);
  HarnessConfig water = words("free_water_solved", {"COMPONENTS=BENZENE,TOLUENE,WATER,PROPANE", "FREEWATER=WATER"});
  water.states = "flashent/flashent_free_water.states";
  water.fixed = {"IN1.FLOW", "IN1.T", "IN1.P", "IN1.X*"};
  t.push_back(water);
  // The clipped vapour-liquid case with its lookahead (the instance hands the block the switch on):
  // vapour fractions just below 0 and above 1, solved from the first with the inlet held.
  HarnessConfig look = words("clipped_lookahead_outside_the_range",
                             {"COMPONENTS=BENZENE,TOLUENE,PROPANE", "FORM=CLIPPED"});
  look.states = "flashent/flashent_clipped_lookahead.states";
  look.fixed = {"IN1.FLOW", "IN1.T", "IN1.P", "IN1.X*"};
  t.push_back(look);
  // The standard flash with a second substream and nothing entrained: the outlets are the phase
  // slots, whose second-substream blocks follow the flash block; solved with the inlet held, the
  // outlets' streams (those blocks among them) close the balances.
  HarnessConfig second = words("standard_second_substream_solved",
                               {kClass, "COMPONENTS=BENZENE,TOLUENE,PROPANE;EBENZENE,PROPANE"});
  second.states = "flashent/flashent_standard_second_substream.states";
  second.fixed = {"IN1.FLOW", "IN1.T", "IN1.P", "IN1.X*", "IN1/2*"};
  t.push_back(second);
  t.push_back(
      words("free_water_flows_every_fraction", {"FREEWATER=WATER", "MASS=1", "VOLUME=1", "ENT_L_IN_V=1",
                                                "ENT_W_IN_V=1", "ENT_V_IN_L=1", "ENT_W_IN_L=1", "SALT_DEST=1"}));
  t.push_back(words("two_substreams_per_substream_fractions",
                    {kClass, kTwo, "FREEWATER=WATER", "MASS=1", "ENT_L_IN_V=2", "ENT_W_IN_V=-1", "ENT_V_IN_L=2"}));
  t.push_back(words("two_liquids_liquid_whole_to_the_other",
                    {kClass, kTwo, "PHASE=-2", "MASS=2", "VOLUME=1", "ENT_L_IN_V=-1"}));
  // The standard flash reads phase code 3 as vapour-liquid: no water phase to entrain from.
  t.push_back(words("three_phase_code_as_vapour_liquid", {kClass, kTwo, "PHASE=3", "ENT_L_IN_V=2", "ENT_V_IN_L=1"}));
  t.push_back(words("free_water_whole_to_the_liquid",
                    {"FREEWATER=WATER", "MASS=1", "VOLUME=1", "ENT_W_IN_V=1", "ENT_W_IN_L=-1", "SALT_DEST=-1"}));
  t.push_back(words("free_water_whole_to_both", {"FREEWATER=WATER", "ENT_W_IN_V=-1", "ENT_W_IN_L=-1"}));
  // Free water inside a distributing range that leaves benzene in the vapour (outside it the
  // flash refuses the water: flashent_instance_test.cpp).
  t.push_back(words("free_water_in_a_narrowed_range", {"FREEWATER=WATER", "DIST=2,3", "MASS=1", "ENT_W_IN_V=1"}));
  t.push_back(
      words("clipped_two_substreams", {kClass, kTwo, "FORM=CLIPPED", "MASS=1", "ENT_L_IN_V=1", "ENT_V_IN_L=1"}));
  t.push_back(words("complementarity_flows",
                    {"FORM=COMPLEMENTARITY", "MASS=1", "VOLUME=1", "ENT_L_IN_V=2", "ENT_V_IN_L=2", "SALT_DEST=1"}));
  t.push_back(words("clipped_three_phases", {kClass, kTwo, "FORM=CLIPPED", "PHASE=3", "MASS=1", "ENT_L_IN_V=1",
                                             "ENT_W_IN_V=1", "ENT_W_IN_L=1", "SALT_DEST=-2"}));
  t.push_back(words("clipped_liquid_free_water", {"FORM=CLIPPED", "PHASE=-1", "FREEWATER=WATER", "ENT_W_IN_V=1",
                                                  "ENT_W_IN_L=-1", "SALT_DEST=-1"}));
  t.push_back(words("complementarity_vapour_liquid_free_water",
                    {"FORM=COMPLEMENTARITY", "FREEWATER=WATER", "ENT_L_IN_V=1", "ENT_W_IN_L=1"}));
  // Two liquids of the aromatics and water from a liquid feed (100 F, 50 psia): the complementarity
  // form's extended split starts from the initialisation flash's liquid.
  t.push_back(solved_from_feed("complementarity_two_liquids_solved", {"FORM=COMPLEMENTARITY", "PHASE=-2"}, 100.0,
                               50.0));
  // Three phases of the aromatics and water (170 F, 15 psia), free-water index or not: the
  // water-rich liquid's slot starts as the feed's water, apart from the aromatics' liquid.
  t.push_back(solved_from_feed("clipped_three_phases_solved", {"FORM=CLIPPED", "PHASE=3"}, 170.0, 15.0));
  t.push_back(solved_from_feed("complementarity_three_phases_solved",
                               {"FORM=COMPLEMENTARITY", "PHASE=3", "FREEWATER=WATER"}, 170.0, 15.0));
  // The same feed at 1000 psia and 300 F, far above its bubble point: the vapour these forms carry
  // past its boundary has no state of its own there. On a grid of 1/40 over every composition of
  // benzene, toluene and water the equation of state's vapour root is its liquid root (at 800 psia
  // and 300 F, 1000 psia and 170 or 400 F, 1500 psia and 300 or 500 F; at 600 psia and 300 F only 8
  // of the 861 compositions, all near pure water, have a root of their own), so the absent vapour's
  // equilibrium rows give it the liquid's fractions and the rows cannot place its boundary.
  for (const char* form : {"CLIPPED", "COMPLEMENTARITY"}) {
    HarnessConfig c = solved_from_feed(std::string(form == std::string("CLIPPED") ? "clipped" : "complementarity") +
                                           "_three_phases_far_above_the_bubble_point",
                                       {std::string("FORM=") + form, "PHASE=3"}, 300.0, 1000.0);
    c.no_held_solve =
        "a feed of benzene, toluene and water at 1000 psia and 300 F lies far above its bubble point, where the "
        "equation of state has no vapour root apart from its liquid root at any composition (a grid of 1/40 "
        "over all three): the vapour these forms carry past its boundary can only copy the liquid, where the "
        "block's rows are singular";
    c.fixed.clear();  // nor is it solved for its balances
    t.push_back(c);
  }
  // At 600 psia and 400 F the feed is one liquid (its water-rich liquid absent, that liquid's
  // fractions summing to 0.863), and the flash with free water does not converge there. The
  // block's solution holds the absent vapour as the liquid's twin at its boundary (extended
  // fraction 0, fractions summing to 1), where its rows are singular: from the feed as that liquid
  // no trial of a grid of 1/40 over the three components ends on a vapour root of its own. The
  // start holds the feed in that liquid, its vapour held on a root of its own; from starts that
  // hold the feed the held solve stops short of that boundary (scaled norms 3e-8 to 5e-3, the
  // Jacobian singular or no step lowering the norm). It had converged from a start whose split
  // liquids missed the feed by 0.097 of its water.
  for (const char* form : {"CLIPPED", "COMPLEMENTARITY"}) {
    HarnessConfig c =
        solved_from_feed(std::string(form == std::string("CLIPPED") ? "clipped" : "complementarity") +
                             "_three_phases_at_600_psia",
                         {std::string("FORM=") + form, "PHASE=3"}, 400.0, 600.0);
    c.no_held_solve =
        "a feed of benzene, toluene and water at 600 psia and 400 F is one liquid whose absent vapour has no "
        "root of its own near it: the block's solution holds that vapour as the liquid's twin at its boundary, "
        "where its rows are singular";
    c.fixed.clear();  // nor is it solved for its balances
    t.push_back(c);
  }
  // The complementarity two-liquid case has no free-water slot, free water or not.
  t.push_back(words("complementarity_two_liquids_with_free_water",
                    {"FORM=COMPLEMENTARITY", "PHASE=-2", "FREEWATER=WATER", "ENT_L_IN_V=1"}));
  // A fraction or slack in one component's equilibrium row: the corrected free-water equilibrium's
  // water pressure row, the key component's relaxed rows of three phases.
  t.push_back(words("corrected_free_water_equilibrium_liquid", {"PHASE=-1", "FREEWATER=WATER", "FWVLE=1"}));
  t.push_back(words("complementarity_three_phases_key", {"FORM=COMPLEMENTARITY", "PHASE=3", "KEY=1"}));
  t.push_back(words("clipped_three_phases_key", {"FORM=CLIPPED", "PHASE=3", "KEY=1"}));
  t.push_back(words("vapour_whole_to_the_liquid_with_fractions_back",
                    {kClass, kTwo, "FREEWATER=WATER", "MASS=1", "VOLUME=1", "ENT_L_IN_V=2", "ENT_W_IN_V=2",
                     "ENT_V_IN_L=-1", "ENT_W_IN_L=-1"}));
  t.push_back(words("liquid_whole_to_the_vapour_with_fractions_back",
                    {"FREEWATER=WATER", "MASS=1", "ENT_L_IN_V=-1", "ENT_W_IN_V=1", "ENT_V_IN_L=1", "ENT_W_IN_L=1"}));
  t.push_back(words("liquid_whole_and_water_whole_to_the_liquid",
                    {kClass, kTwo, "FREEWATER=WATER", "ENT_L_IN_V=-1", "ENT_W_IN_V=2", "ENT_W_IN_L=-1"}));
  t.push_back(words("vapour_whole_to_the_liquid_water_whole_to_the_vapour",
                    {"FREEWATER=WATER", "MASS=1", "VOLUME=1", "ENT_L_IN_V=1", "ENT_W_IN_V=-1", "ENT_V_IN_L=-1"}));
  t.push_back(words("solid_with_the_liquid", {"SOLID=EBENZENE,WATER", "MASS=1", "ENT_S_IN_V=1", "SALT_DEST=-1"}));
  // A solid component of the mixed stream sent with the free water: the outlet's first substream
  // is the water alone, so the solid's flow, enthalpy and volume join its balances and the solid's
  // mole fraction no row; beside it the same solid with the liquid, whose rows take it.
  for (const auto& [label, dest] : {std::pair<std::string, std::string>{"solid_salt_with_the_free_water", "-2"},
                                    {"solid_salt_with_the_liquid", "-1"}}) {
    HarnessConfig solid = qrorb::test::word_config(label, "FLASHENT", "FE1",
                                                   {"BENZENE", "TOLUENE", "WATER", "NACL(S)"}, {},
                                                   {"COMPONENTS=BENZENE,TOLUENE,WATER,NACL(S)", "FREEWATER=WATER",
                                                    "SOLID=NACL(S)", "ENT_W_IN_L=1", "SALT_DEST=" + dest});
    solid.rtol = 1e-5;
    solid.atol = 1e-5;
    t.push_back(solid);
  }
  // A distributing range far beyond the components: every count as the rows clip it.
  t.push_back(
      words("distributing_range_beyond_the_components", {"DIST=1,100000000000", "FREEWATER=WATER", "MASS=1"}));
  // Two liquids over a narrowed distributing range, in each form: the second liquid's property
  // call reads every component, and the counts take its rows as they read.
  t.push_back(words("two_liquids_narrowed_range", {"COMPONENTS=1,2,3,4,5", "PHASE=-2", "DIST=1,2"}));
  t.push_back(
      words("clipped_two_liquids_narrowed_range", {"COMPONENTS=1,2,3,4,5", "PHASE=-2", "FORM=CLIPPED", "DIST=1,2"}));
  t.push_back(words("complementarity_two_liquids_free_water_narrowed_range",
                    {"COMPONENTS=1,2,3,4,5", "PHASE=-2", "FREEWATER=WATER", "FORM=COMPLEMENTARITY", "DIST=1,3"}));
  // Three phases with a free-water index and a solid substream: at this code the W slot is the
  // water-rich liquid of every component, free-water index or not, and the substream's blocks in
  // the slot and in the outlets (of their own when water is entrained) follow it.
  t.push_back(words("clipped_three_phases_free_water_solid_substream",
                    {"CLASS=MIXED,CISOLID", "COMPONENTS=BENZENE,TOLUENE,WATER;EBENZENE", "PHASE=3", "FORM=CLIPPED",
                     "FREEWATER=WATER"}));
  t.push_back(words("complementarity_three_phases_free_water_solid_substream_entrained",
                    {"CLASS=MIXED,CISOLID", "COMPONENTS=BENZENE,TOLUENE,WATER;EBENZENE", "PHASE=3",
                     "FORM=COMPLEMENTARITY", "FREEWATER=WATER", "MASS=1", "ENT_W_IN_V=2", "ENT_W_IN_L=1"}));
  t.push_back(
      salted("electrolyte_complementarity_salts_entrained", {"FORM=COMPLEMENTARITY", "ENT_S_IN_V=1", "SALT_DEST=1"}));
  t.push_back(salted("electrolyte_liquid_two_substreams_solid",
                     {kClass, "COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE;EBENZENE,PROPANE", "PHASE=-1", "MASS=1",
                      "VOLUME=1", "SOLID=EBENZENE,PROPANE", "SALT_DEST=-1"}));
  t.push_back(salted("electrolyte_vapour_flows", {"PHASE=1", "MASS=1"}));
  t.push_back(salted("electrolyte_two_liquids_entrained", {"PHASE=-2", "FORM=COMPLEMENTARITY", "ENT_L_IN_V=1",
                                                           "ENT_S_IN_V=1", "ENT_V_IN_L=1", "SALT_DEST=-1"}));
  t.push_back(
      salted("electrolyte_three_phases_every_mode",
             {kClass, "COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE;EBENZENE,PROPANE", "PHASE=3", "MASS=1", "VOLUME=1",
              "ENT_L_IN_V=1", "ENT_W_IN_V=2", "ENT_S_IN_V=1", "ENT_V_IN_L=1", "ENT_W_IN_L=1", "SALT_DEST=-2"}));
  t.push_back(brine("electrolyte_liquid", "PHASE=-1", "flashent/elc_host_liquid.states"));
  t.push_back(brine("electrolyte_vapour_liquid", "PHASE=0", "flashent/elc_host_vapour_liquid.states"));
  HarnessConfig vapour = brine("electrolyte_vapour_with_flows", "PHASE=1", "");
  vapour.config.options.set("MASS", 1);
  t.push_back(vapour);
  // The vapour case has no liquid phase: its liquid outlet takes the salts and the vapour carried
  // into it, at the vapour's state.
  HarnessConfig vapour_in = brine("electrolyte_vapour_entrained_into_the_liquid", "PHASE=1", "");
  vapour_in.config.options.set("ENT_V_IN_L", 1);
  t.push_back(vapour_in);
  // Not solved with the inlet held: with one hydrocarbon the three phases coexist only where its
  // vapour pressure and the brine's water activity times water's sum to P, and n-hexane, more
  // volatile than water, leaves the vapour too little water to move that activity: by Raoult's
  // law a window in P of about 6 Pa at 1 atm (near 335 K; at 300 K the state has no vapour, at
  // 372 K no hydrocarbon liquid) and of about 40 Pa near 3.4 bar at 372 K, the vapour's amount
  // all but undetermined inside it. A heavier one (n-decane at 376 K and 1 atm) has the phases,
  // but dissolves in the brine at 4e-14 with a fugacity coefficient of 2e12, where the Jacobian
  // is singular to rounding. Three phases over a brine with methane and propane are solved in
  // elc_three_phases_solved_test.cpp.
  HarnessConfig three = brine("electrolyte_three_phases", "PHASE=3", "flashent/elc_host_vlw.states");
  three.no_held_solve = "brine and n-hexane: three phases only within some pascals of one pressure";
  t.push_back(three);
  t.push_back(brine_and_hexane("electrolyte_liquid_second_substream_solved", {"PHASE=-1", "SALT_DEST=-1"},
                               "flashent/elc_host_liquid_second_substream.states", {}));
  // The salts all carried into the vapour (their fraction held at 1): the vapour case's one outlet.
  t.push_back(brine_and_hexane("electrolyte_vapour_second_substream_solved", {"PHASE=1", "ENT_S_IN_V=1"},
                               "flashent/elc_host_vapour_second_substream.states", {"FLASH.ENT_S_IN_V"}));
  // Two inlets (the second lists the components in another order) mixed and flashed. Benzene,
  // toluene and propane: the states file starts with inlets of those at their own enthalpies,
  // whose flash a host solves with the inlets held (with water in the one liquid, Newton's method
  // stalled from every start tried between 150 F and 330 F).
  HarnessConfig mixed = qrorb::test::word_config("two_inlets_mixed", "FLASHENT", "FE1",
                                                 {"BENZENE", "TOLUENE", "PROPANE"}, {},
                                                 {"MIX=2", "INLETS=1,2,3;2,3,1", "SMOOTHING=0.1"});
  mixed.states = "flashent/mixer_host.states";
  t.push_back(mixed);
  // One to three inlets into a vapour or a liquid (not flashed: the mixed stream is the outlet) or
  // flashed, with a solid substream in the mixed stream or without; with INLETS the inlets' lists
  // differ from the mixed stream's and from one another (each lacks a component the mixed stream
  // lists, which takes every inlet's).
  HarnessConfig solved_mix = words("two_inlets_mixed_solved", {"COMPONENTS=BENZENE,TOLUENE,PROPANE", "MIX=2"});
  solved_mix.states = "flashent/flashent_mixed_inlets.states";
  solved_mix.fixed = {"IN*", "!IN1.DP"};
  t.push_back(solved_mix);
  t.push_back(words("one_inlet_vapour", {"MIX=1", "PHASE=1"}));
  t.push_back(words("two_inlets_liquid", {"MIX=2", "PHASE=-1", kFour, "INLETS=1,2,3;2,4,1"}));
  t.push_back(words("three_inlets_flashed", {"MIX=3", "PHASE=0", kFour, "INLETS=1,2,3;2,4,1;1,2,3"}));
  t.push_back(words("one_inlet_flashed", {"MIX=1", "PHASE=0"}));
  t.push_back(words("three_inlets_vapour_with_a_solid",
                    {"MIX=3", "PHASE=1", "SOLID=1,2", kFour, "INLETS=1,2,3;2,4,1;1,2,3"}));
  t.push_back(
      words("two_inlets_flashed_with_a_solid", {"MIX=2", "PHASE=0", "SOLID=1,2", kFour, "INLETS=1,2,3;2,4,1"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(FlashWithEntrainment, flashent_configs);
