// The economics and gain blocks in the instance harness: each family over its shapes and
// options, each solved once by the host's Newton method with its inputs held.
#include "economics/economics_fixture.h"

namespace {

using qrorb::test::block_words;
using qrorb::test::HarnessConfig;

// Solved with the words held; the blocks conserve nothing, so the solution is checked by its rows.
HarnessConfig solved(HarnessConfig c, std::vector<std::string> fixed) {
  // The parameter is a copy, so a caller's named configuration keeps its own fixed list.
  c.fixed = std::move(fixed);
  c.no_balance = "an equation block without streams";
  return c;
}

std::vector<HarnessConfig> lgm_configs() {
  HarnessConfig two = block_words("two_inputs_two_outputs", "LGM",
                                  {"NU=2", "NY=2", "MV=FEED,STEAM", "CV=TOP,BOTTOM"});
  two.golden = "economics/golden/lgm_harness_report.txt";
  // Only the first case is solved, with inputs, gains and biases held so that the outputs are the
  // unknowns. The others cover an empty input list and a gain matrix that is not square.
  return {solved(two, {"U*", "G*", "B*"}), block_words("no_input", "LGM", {"NU=0", "NY=2"}),
          block_words("three_inputs_one_output", "LGM", {"NU=3", "NY=1"})};
}

std::vector<HarnessConfig> tier_configs() {
  HarnessConfig exact = block_words("two_limits_exact", "TIER", {"N=2"});
  exact.golden = "economics/golden/tier_harness_report.txt";
  // N limits split the total into N + 1 tiers, which stay free here: 300 with limits 100 and 250
  // gives 100, 150 and 50. N=0 and N=-1 are separate shapes, so both are listed.
  return {solved(exact, {"TOTAL", "LIMIT*"}),
          solved(block_words("three_limits_smoothed", "TIER", {"N=3", "SMOOTH=1", "E=0.05"}), {"TOTAL", "LIMIT*"}),
          block_words("no_limit", "TIER", {"N=0"}), block_words("without_limits", "TIER", {"N=-1"})};
}

std::vector<HarnessConfig> globalparam_configs() {
  return {block_words("three_parameters", "GLOBALPARAM", {"N=3"}), block_words("none", "GLOBALPARAM", {"N=0"})};
}

std::vector<HarnessConfig> utility_configs() {
  // The pattern X(* stops after the bracket to match each component's label, such as X(BENZENE). C
  // and B carry three values, one for each component in the default list.
  return {solved(block_words("composition_mode", "UTILITY", {"N=2", "MODE=2", "C=5,6,7"}),
                 {"FLOW*", "SCALE", "RATE", "DIVISOR", "X(*"}),
          block_words("rating_only", "UTILITY", {"N=3", "MODE=0"}),
          block_words("derived_amounts", "UTILITY", {"N=2", "MODE=1"}),
          block_words("composition_mode_plain_weights", "UTILITY", {"N=1", "MODE=2", "FORM=2"}),
          block_words("composition_mode_divided_weights", "UTILITY", {"N=1", "MODE=2", "FORM=3", "B=2,4,8"}),
          block_words("no_flow", "UTILITY", {"N=0", "MODE=2"})};
}

std::vector<HarnessConfig> streamprice_configs() {
  // BASIS and NCOMP have one entry per stream, and semicolons separate the streams in COMPS: the
  // first stream takes components 1 and 2, the fourth 1, 2 and 3, and a 0 stands where NCOMP is 0.
  return {solved(block_words("four_bases", "STREAMPRICE", {"BASIS=2,1,3,4", "NCOMP=2,0,0,3", "COMPS=1,2;0;0;1,2,3"}),
                 {"FLOW*", "PRICE*", "R*", "Z*"}),
          block_words("flow_basis", "STREAMPRICE", {"BASIS=1"}),
          block_words("second_table_only", "STREAMPRICE", {"BASIS=4,4", "NCOMP=3,1", "COMPS=3,2,1;2"})};
}

}  // namespace

// The list functions have internal linkage, so these lines must stay in the same source file as
// them.
QRORB_INSTANCE_HARNESS(LinearGain, lgm_configs);
QRORB_INSTANCE_HARNESS(Tier, tier_configs);
QRORB_INSTANCE_HARNESS(GlobalParameters, globalparam_configs);
QRORB_INSTANCE_HARNESS(Utility, utility_configs);
QRORB_INSTANCE_HARNESS(StreamPrice, streamprice_configs);
