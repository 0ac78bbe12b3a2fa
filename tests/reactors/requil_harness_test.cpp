// The chemical-equilibrium reactor in the instance harness: the water-gas shift at each phase
// code, entrainment by fraction, heat streams, free and equilibrium reactions, two substreams.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

// Components: CO 1, WATER 2, CO2 3, H2 4, METHANE 5. CO + H2O = CO2 + H2.
const std::vector<std::string> kComponents = {"CO", "WATER", "CO2", "H2", "METHANE"};

HarnessConfig words(const std::string& label, std::vector<std::string> extra) {
  qrorb::kit::Options o = qrorb::kit::Options::parse({"LISTS=1,2,3,4", "NU=-1,-1,1,1"});
  o.merge(qrorb::kit::Options::parse(extra));
  HarnessConfig c;
  c.label = label;
  c.config = {"REQUIL", "EQ1", "", o};
  c.components = kComponents;
  // ln K's temperature derivative is a forward difference in the property bridge.
  c.rtol = 1e-5;
  c.atol = 1e-5;
  // Generic states put temperatures near 150 and pressures near 60: in K and Pa no state of a
  // reactor. The instance's own start is one.
  c.start_state = true;
  c.generated = 0;
  return c;
}

std::vector<HarnessConfig> requil_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig vapour = words("vapour_solved", {"PHASE=1"});
  vapour.fixed = {"IN*", "DP", "OUT.T", "TAPP*"};
  // Atoms and mass close together (the databank's weights are sums of atomic weights).
  t.push_back(vapour);
  t.push_back(words("liquid_entrained", {"PHASE=-1", "ENTLV=2"}));
  t.push_back(words("flashed", {"PHASE=0"}));
  // The shift and the methanation (CO + 3 H2 = CH4 + H2O, ln K about 42 at 365 K) held at
  // equilibrium over a flashed outlet, solved from the instance's start, which holds both at their
  // equilibrium: from the feed's composition a step leaves the split's phases.
  HarnessConfig methanation =
      words("shift_and_methanation_flashed_solved", {"LISTS=1,2,3,4,5", "NU=-1,-1,1,1,0;-1,1,0,-3,1", "PHASE=0"});
  methanation.fixed = {"IN*", "DP", "OUT.T", "TAPP*"};
  t.push_back(methanation);
  // The liquid carried whole into the vapour (ENTLV=-1) under the clipped flash with volume flows:
  // the flash block's vapour outlet is a block of its own that takes the whole product, its volume
  // row reading the molar volume the instance's start gives it (the product's).
  HarnessConfig carried_clipped =
      words("liquid_carried_whole_into_the_vapour_clipped_solved",
            {"LISTS=1,2,3,4,5", "NU=-1,-1,1,1,0;-1,1,0,-3,1", "PHASE=0", "ENTLV=-1", "EXTENDED=2", "VOLFLOW=1"});
  carried_clipped.fixed = methanation.fixed;
  t.push_back(carried_clipped);
  t.push_back(words("scaled_rows_and_a_free_extent",
                    {"LISTS=1,2,3,4,5", "NU=-1,-1,1,1,0;0,1,-3,0,1", "RXFLAG=1,-1", "VOLFLOW=1"}));
  t.push_back(words("heat_streams", {"EXTENDED=1", "HEATIN=2", "HEATOUT=1"}));
  t.push_back(words("two_substreams", {"CLASS=MIXED,CISOLID", "LISTS=1,2,3,4;5", "NU=-1,-1,1,1,0"}));
  // The clipped three-phase split with heat streams over two substreams, from a start off the
  // split's kinks.
  t.push_back(words("three_phases_clipped", {"CLASS=MIXED,CISOLID", "LISTS=1,2,3,4;5", "NU=-1,-1,1,1,0", "PHASE=3",
                                             "EXTENDED=1", "HEATIN=2"}));
  // The same with a free-water index: at this code the flash's W slot is still the water-rich
  // liquid of every component, and the solid substream's block of the free-water outlet follows it.
  // Ethylbenzene, inert, makes the hydrocarbon liquid: the shift gas alone condenses one liquid, and
  // the two liquid slots then hold one composition, which leaves the split's fractions unfixed.
  HarnessConfig three = words("three_phases_clipped_free_water_index",
                              {"CLASS=MIXED,CISOLID", "LISTS=1,2,3,4,6;5", "NU=-1,-1,1,1,0,0", "PHASE=3",
                               "EXTENDED=1", "NFW=2"});
  three.components.push_back("EBENZENE");
  t.push_back(three);
  // One entrained-liquid fraction per substream at phase code 1: the MIXED substream's is placed
  // and named free, the other's carries liquid into the vapour outlet.
  t.push_back(words("vapour_entrained_fractions",
                    {"CLASS=MIXED,CISOLID", "LISTS=1,2,3,4;5", "NU=-1,-1,1,1,0", "PHASE=1", "ENTLV=2"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(EquilibriumReactor, requil_configs);
