// The compressor in the instance harness: each method family, the modes with their curves and
// flow codes, the loss relation, flashed outlets and work streams, and the isentropic method
// solved by the host's Newton method with the inlet, pressure rise and efficiencies held.
#include <string>
#include <utility>
#include <vector>

#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::word_config;

const std::vector<std::string> kComprHarnessComponents = {"METHANE", "ETHANE", "PROPANE", "WATER"};

HarnessConfig compr(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = word_config(label, "COMPR", "C1", kComprHarnessComponents,
                                {"COMPONENTS=METHANE,ETHANE,PROPANE", "MIX=1"}, words);
  // The property rows hold enthalpies in J/kmol, of order 1e8 at the generic states, so their
  // difference quotients carry rounding of order 1e-4; the blocks' derivatives are checked to
  // 1e-5 at property-consistent states in compr_res_test.cpp and the block tests.
  c.difference_step = 1e-4;
  c.rtol = 1e-3;
  return c;
}

const std::string kHead = "HEAD=1,1,1,0,8,0,1", kEff = "EFF=1,1,0,0,8,0,1";

std::vector<HarnessConfig> compr_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig isen = compr("isentropic", {"METHOD=4"});
  isen.fixed = {"IN1*", "DP", "EFF", "MECH_EFF"};
  isen.start_state = true;
  t.push_back(isen);
  t.push_back(compr("expander_flashed_outlet", {"METHOD=3", "MODE=1", "PHASE=0"}));
  t.push_back(compr("polytropic_both_ratios", {"METHOD=2", "KOPT=-2", "MIX=2"}));
  t.push_back(compr("entropy_curves_and_loss", {"METHOD=5", kHead, kEff, "LOSS=1,3"}));
  t.push_back(compr("path_sections", {"METHOD=9", "NPOINT=8"}));
  t.push_back(compr("reference_state", {"METHOD=8", "MODE=2", kHead}));
  t.push_back(compr("corrected_curves", {"METHOD=4", "MODE=4", "HEAD=2,2,2,0,4,0,2", "EFF=2,3,0,0,4,0,2",
                                         "SURGE=1,1,0,0,3,0,1", "REFCOND=100,50,1,0,0"}));
  t.push_back(compr("work_streams", {"METHOD=7", "WORKIN=2", "WORKOUT=1", "WORKSIGN=1"}));
  // Tables in WKS_PLEX: head and efficiency tables of two speed lines (two pieces each) at
  // corrected speeds, a surge table interpolated over the speed-line speeds; then a single scaled
  // head line with its exponent. Curves share the speed-line speeds: a curve placing fewer would
  // leave the others' lines without speeds.
  t.push_back(
      compr("tables_corrected_speed", {"METHOD=4", "MODE=5", "REFCOND=100,50,1,0,0", "HEAD=3,1,1,0,4,0,2",
                                       "HEADTABLE=0,1,2,1,1,0,0,2,2,0,0;0,1,2,2,1,0,0,3,1,0,0", "EFF=3,4,0,0,4,0,2",
                                       "EFFTABLE=0,1,2,0.7,0.1,0,0,0.8,0,0,0;0,1,2,0.6,0.1,0,0,0.7,0,0,0",
                                       "SURGE=3,2,0,0,0,0,1", "SURGETABLE=0.1,0.2"}));
  t.push_back(compr("mode_six_loss_forms", {"METHOD=6", "MODE=6", "REFCOND=100,50,1.2,0,0", "HEAD=2,3,3,0,4,0,2",
                                            "LOSS=4,3", "SURGE=2,4,0,0,1,0,1"}));
  t.push_back(compr("single_scaled_table",
                    {"METHOD=3", "HEAD=3,1,1,0,4,1,1", "HEADTABLE=0,1,2,1,1,0,0,2,2,0,0,1", "LOSS=2,1"}));
  t.push_back(
      compr("free_water_outlet", {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "METHOD=5", "PHASE=-1", "NFW=4"}));
  // Free water at the code whose phase count leaves it out (two liquids): the isentropic outlet's
  // entropy block has the block's free-water slot in its positions as in its sizes and rows. (Codes
  // that are no phase code, which the flash block would lay out as vapour and liquid, are refused.)
  for (const std::string method : {"4", "5"})
    t.push_back(compr("free_water_two_liquids_method_" + method,
                      {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "METHOD=" + method, "PHASE=-2", "NFW=4"}));
  // A feed with a quarter of water compressed to 6 MPa, each outlet code with free water: a vapour
  // beside free water, the hydrocarbons past their critical state. The flash blocks start with the
  // trial liquid their rows hold, water-rich and summing below 1 (a trial without water sat on the
  // property call's kink at a fraction of 0, and one with water from the vapour's side on the vapour
  // itself, where the split has no row), and the held solve finds the outlet from there.
  const std::pair<const char*, std::vector<std::string>> at_6_mpa[] = {
      {"free_water_at_6_mpa_isentropic_code_0", {"METHOD=4", "PHASE=0"}},
      {"free_water_at_6_mpa_polytropic_code_3", {"METHOD=2", "PHASE=3"}},
      {"free_water_at_6_mpa_entropy_two_liquids", {"METHOD=7", "PHASE=-2"}},
      {"free_water_at_6_mpa_polytropic_liquid_code", {"METHOD=8", "PHASE=-1"}}};
  for (const auto& [label, words] : at_6_mpa) {
    std::vector<std::string> all = {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "NFW=4"};
    all.insert(all.end(), words.begin(), words.end());
    HarnessConfig c = compr(label, all);
    c.fixed = {"IN1*", "DP", "EFF", "MECH_EFF"};
    c.start_state = true;
    // The trial liquid's hydrocarbons lie at fractions of a few 1e-4: a smaller step than the
    // family's keeps the differences off their kink at 0.
    c.difference_step = 1e-5;
    t.push_back(c);
  }
  // Free water at code 3: the one third slot of the phase property blocks is the block's free water
  // (the water entry alone), in the entropy blocks and in the polytropic method's heat-capacity
  // block, which evaluates its slots itself.
  t.push_back(compr("free_water_code_3_method_5",
                    {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "METHOD=5", "PHASE=3", "NFW=4"}));
  t.push_back(compr("free_water_code_3_polytropic",
                    {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "METHOD=2", "KOPT=-2", "PHASE=3", "NFW=4"}));
  // No method (a method word outside 2..10): the head curve ties the head, nothing the efficiency;
  // the curve's ninth multiplier (past the polynomial's eight) and its second (scale 0) enter no
  // row. Every placed variable is in a row or named free.
  t.push_back(compr("no_method_head_curve", {"METHOD=1", "HEAD=1,1,1,0,9,0,1", "HEADCOEF=1,0"}));
  // No method and no head curve, with the head-coefficient result code: the head-coefficient row
  // still ties the head to the coefficient and the wheel's tip speed, so the head is not free.
  t.push_back(compr("no_method_head_coefficient", {"METHOD=1", "HEAD=0,1,2,0,0,0,0"}));
  // No method, solved from its start: the inlet, the pressure rise, the efficiencies and the head
  // held as with a method, and the outlet temperature and the gas power too, which only a method
  // ties to the compression (its energy balance then closes only as far as the two held values
  // agree, as they do at its start).
  HarnessConfig no_method = compr("no_method_held", {"METHOD=11"});
  no_method.fixed = {"IN1*", "DP", "EFF", "MECH_EFF", "HEAD", "OUT.T", "GAS_POWER"};
  no_method.start_state = true;
  t.push_back(no_method);
  // No method and no mixing: the inlet is the compressor's own stream, and its enthalpy, which only
  // a method's enthalpy change reads, enters no row and is named free.
  t.push_back(compr("no_method_unmixed_inlet", {"METHOD=11", "MIX=0"}));
  // A quadratic surge curve given four multipliers: the fourth enters no row and is named free.
  t.push_back(compr("surge_curve_extra_multiplier", {"METHOD=4", "SURGE=1,1,0,0,4,0,1"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Compr, compr_configs);
