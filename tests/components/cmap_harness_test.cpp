// The component mapper in the instance harness: from small files (the example's lump solved from its
// printed solution, skewing over the host's knots solved, a flashed lump with atoms) and from option
// words (the plain mapping and a lump with every calculated property and its differences solved
// with their balances, a split inlet, a flashed outlet, distribution, skewing, reorder and heat
// streams).
#include <string>
#include <vector>

#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

// The enthalpy rows subtract property results of order 1e4 from generic values near 1: central
// differences lose about 1e-5 of the unit derivative to cancellation.
HarnessConfig cmap_words(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = qrorb::test::word_config(label, "CMAP", "CMAP1", {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"},
                                             {}, words);
  c.rtol = 1e-5;
  c.atol = 1e-6;
  c.start_state = true;
  return c;
}

std::vector<HarnessConfig> cmap_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig file = cmap_words("four_onto_three_from_its_file", {});
  file.config = {"CMAP", "CMAP1", "../tools/examples/cmap", {}};
  file.start_state = false;
  file.states = "components/cmap_four_onto_three.states";
  file.fixed = {"IN*", "DT", "DP"};
  t.push_back(file);
  HarnessConfig skew_file = cmap_words("skewing_from_its_file", {"NKNOT=3"});
  skew_file.config.name = "SKEW";
  skew_file.config.folder = "components/cmap_files";
  skew_file.generated = 0;  // the start state's knot temperatures rise
  skew_file.fixed = {"IN*", "DT", "DP", "KNOT*", "SKEW.T*"};
  t.push_back(skew_file);
  HarnessConfig flash_file = cmap_words("flashed_lump_from_its_file", {});
  flash_file.config = {"CMAP", "FLASH", "components/cmap_files", {}};
  flash_file.start_state = false;
  t.push_back(flash_file);
  HarnessConfig plain = cmap_words("same_components_reordered", {"IN=1,2,3", "OUT=3,1,2"});
  plain.fixed = {"IN*", "DT", "DP"};
  t.push_back(plain);
  HarnessConfig lump = cmap_words("two_lumped_with_every_property",
                                  {"IN=1,2,3,4", "OUT=1,2,3", "SLOTS=4,3", "CALC=1,1,1,1,1,1,1,1", "DIFF=1"});
  lump.fixed = {"IN*", "DT", "DP"};
  t.push_back(lump);
  t.push_back(cmap_words("split_inlet_no_relative_factor",
                         {"IN=1,2,3", "OUT=1,2,3", "SLOTS=1,1;1,2", "CALC=1,1,0,0,0,0,0,0", "NOREL=2"}));
  // A flashed outlet starts inside the two-phase region: held at the start's vapour inlet (300 F,
  // 50 psia) with no change of temperature, the flash has only the solution with phases alike,
  // where the vapour fraction is undetermined.
  HarnessConfig flashed = cmap_words("flashed_outlet", {"IN=1,2,3,4", "OUT=1,2,4", "SLOTS=3,4", "PHASE=0"});
  flashed.start_state = false;
  flashed.states = "components/cmap_flashed_outlet.states";
  t.push_back(flashed);
  // Held from its own start: the outlet's two phases from the initialisation flash of its
  // composition at Wilson's temperature of half vapour, not the generic fill, where the flash
  // falls onto phases alike.
  HarnessConfig flashed_start = cmap_words("flashed_outlet_held_from_its_start",
                                           {"IN=1,2,3,4", "OUT=1,2,4", "SLOTS=3,4", "PHASE=0", "CALC=1"});
  flashed_start.generated = 0;
  flashed_start.fixed = {"IN*", "DT", "DP"};
  t.push_back(flashed_start);
  // A distribution whose weight counts with propane's molecular weight: the outlet far from the
  // inlet's mix, so its flash block starts at the outlet's own fractions.
  HarnessConfig rest_to_one = cmap_words("flashed_outlet_of_a_distribution",
                                         {"IN=1,2,3,4", "OUT=1,2,3", "SLOTS=4,3", "PHASE=0", "NDIST=1", "DIST=2,1,1"});
  rest_to_one.generated = 0;
  rest_to_one.fixed = {"IN*", "DT", "DP", "DIST.W*"};
  t.push_back(rest_to_one);
  // The same at the three-phase code, without water: the block's vapour and first liquid from the
  // vapour-liquid flash, the second liquid forming from the first.
  HarnessConfig three_phase = cmap_words("three_phase_code_outlet_of_a_distribution",
                                         {"IN=1,2,3,4", "OUT=1,2,4", "SLOTS=3,4", "MODE=3", "NOREL=1", "PHASE=3", "NDIST=1", "DIST=2,1,1", "HEATOUT=1"});
  three_phase.generated = 0;
  three_phase.fixed = {"IN*", "DT", "DP", "DIST.W*"};
  t.push_back(three_phase);
  // A distribution that maps n-butane to none (code 0), flashed: its flash block starts at the
  // outlet's own fractions with n-butane at exactly 0, as the rows give it (kept at the generic
  // fill, the flash fell onto phases alike; at the mapping's rounding of 1e-18 the host's scaling
  // left its fraction in no row).
  for (const char* phase : {"PHASE=0", "PHASE=3"}) {
    HarnessConfig none = cmap_words(std::string("flashed_outlet_of_a_distribution_mapping_one_to_none_") +
                                        (phase[6] == '0' ? "vapour_liquid" : "three_phase_code"),
                                    {"IN=1,2,3", "OUT=1,2,3", "MODE=4", phase, "NDIST=1", "DIST=3,0,1"});
    none.generated = 0;
    none.fixed = {"IN*", "DT", "DP", "DIST.W*"};
    t.push_back(none);
  }
  t.push_back(cmap_words("distribution_by_code", {"IN=1,2,3", "OUT=1,2,3", "NDIST=2", "DIST=1,2,3"}));
  // One outlet component of code 1: no component takes either weight, both named free.
  t.push_back(cmap_words("distribution_weights_no_component_takes", {"IN=2", "OUT=2", "NDIST=2", "DIST=1"}));
  HarnessConfig skew = cmap_words("skewing_over_three_knots", {"IN=1,2,3", "OUT=1,2,3", "NKNOT=3"});
  skew.generated = 0;  // generic knot temperatures need not rise
  skew.fixed = {"IN*", "DT", "DP", "KNOT*", "SKEW.T*"};
  t.push_back(skew);
  t.push_back(cmap_words("reorder", {"IN=1,2,3", "OUT=2,3,1", "MODE=1"}));
  t.push_back(cmap_words("heat_streams_on_both_sides", {"HEAT=1", "HEATIN=2", "HEATOUT=1"}));
  t.push_back(cmap_words("one_inlet_heat_stream", {"HEATIN=1"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(ComponentMapper, cmap_configs);
