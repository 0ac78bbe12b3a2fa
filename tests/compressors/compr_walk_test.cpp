// The compressor's option words as data, walked two at a time (support/option_walk.h): methane,
// ethane and propane through one mixed inlet, at generic states. A mode comes with the curves it
// reads.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/instance.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/harness_checks.h"
#include "support/instance_harness.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;

// A curve word's result code (its third value), -1 where the word is not given or has no curve
// (form 0).
int curve_result(const HarnessConfig& hc, const char* word) {
  if (!hc.config.options.has(word)) return -1;
  const std::vector<double> rec = hc.config.options.reals(word);
  if (rec.size() < 3 || rec[0] <= 0.0) return -1;
  return static_cast<int>(rec[2]);
}

// The rule of held variables a host solves the compressor by: its inlets, the pressure rise, the
// efficiencies and the shaft's parameters held, the outlet and the powers found. Each row a
// configuration adds that ties one of those frees it again.
void compr_set_up(HarnessConfig& hc) {
  const auto& o = hc.config.options;
  const int method = static_cast<int>(o.real("METHOD", 4));
  const bool has_method = method >= 2 && method <= 10;
  const int mix = static_cast<int>(o.real("MIX", 1));
  std::vector<std::string> fixed;
  if (mix == 0) fixed.push_back("IN.*");
  for (int k = 1; k <= mix; ++k) fixed.push_back("IN" + std::to_string(k) + ".*");
  // Mixed inlets meet at one pressure: the pressure drops of all but the first follow from it.
  for (int k = 2; k <= mix; ++k) fixed.push_back("!IN" + std::to_string(k) + ".DP");
  fixed.insert(fixed.end(), {"DP", "EFF", "MECH_EFF", "SPEED", "LINE_SPEED*", "DIAMETER", "WORK_IN*"});
  for (const char* curve : {"SURGE", "HEADCRV", "EFFCRV", "LOSSCRV"})
    for (const char* part : {".SLOPE", ".OFFSET", ".MULT*"}) fixed.push_back(std::string(curve) + part);
  // A curve's multipliers and slope are held as given, beside the shaft's speed; its offset is
  // what fits it to the operating point the rest of the rule holds (a host holds a speed or a
  // flow, not a curve's offset). The surge curve ties nothing held: its flow and margin follow.
  const int head = curve_result(hc, "HEAD"), eff = curve_result(hc, "EFF");
  const bool curve_head = head == 1 || head == 3;
  if (head >= 0) fixed.push_back("!HEADCRV.OFFSET");
  if (eff >= 0) fixed.push_back("!EFFCRV.OFFSET");
  if (o.has("LOSS")) fixed.push_back("!LOSSCRV.OFFSET");
  // The net work is balanced by the first inlet work stream when no outlet work stream takes it.
  const int work_in = static_cast<int>(o.real("WORKIN", 0));
  const int work_out = static_cast<int>(o.real("WORKOUT", 0));
  if (work_in > 0 && work_out == 0) fixed.push_back("!WORK_IN(1)");
  const int mode = static_cast<int>(o.real("MODE", 0));
  // The reference state's compression sets the head curve's slope.
  if (mode == 2) fixed.insert(fixed.end(), {"REF.T_IN", "REF.P_IN", "REF.P_OUT", "!HEADCRV.SLOPE"});
  // Without a method nothing ties the outlet to the compression: its temperature and the gas
  // power are held beside the head (unless a curve gives it).
  if (!has_method) {
    fixed.insert(fixed.end(), {"OUT.T", "GAS_POWER"});
    if (!curve_head) fixed.push_back("HEAD");
  }
  // Any mode but 0 is an expander: its own start is an expansion, but a START word given as a
  // compression (2 MPa to 6 MPa) holds a fall of 4 MPa from an inlet at 2 MPa.
  if (mode != 0 && o.has("START")) {
    const std::vector<double> st = o.reals("START");
    if (st.size() == 4 && st[3] > st[1]) {
      hc.fixed = fixed;
      hc.no_held_solve =
          "an expander whose START word is a compression: its fall held at the start's 4 MPa from an inlet at "
          "2 MPa would put the outlet below zero pressure";
      return;
    }
  }
  // Solved from the instance's start: every method (2 to 10) of any number of inlets, compressing
  // or expanding, with or without curves and a loss relation, the corrected forms of MODE 3 to 6
  // among them.
  const int phase = static_cast<int>(o.real("PHASE", 1)), nfw = static_cast<int>(o.real("NFW", 0));
  const int mix_phase = static_cast<int>(o.real("MIXPHASE", 1));
  const bool flashed_outlet = phase == 0 || phase == -2 || phase == 3 || (phase == -1 && nfw > 0);
  const bool flashed_inlet = mix_phase == 0 || mix_phase == -2 || mix_phase == 3;
  if (!has_method) return;
  // The walk's states hold the inlets at 300 K and 2 MPa and take the outlet to 6 MPa (an
  // expander the reverse): there the property system's flash finds every flashed stream of the
  // walk's hydrocarbons one phase (each held solve's singular Jacobian leaves exactly the flash
  // blocks' splits free). A block's vapour and liquid are then the one phase twice, and no row
  // fixes how the stream is split between them. Where the stream does split (a mixed inlet fed where it boils, an
  // expander let down into two phases) the held solve succeeds: compr_solved_test.cpp.
  // Water at 300 K and 2 MPa is mostly liquid: there a flashed mixed inlet that carries it, and
  // an expander's flashed outlet without free water, split (a vapour fraction near 0.75) and are
  // solved from the start like unflashed streams (compr_solved_test.cpp). The start
  // lays the liquid's hydrocarbons at fractions of 1e-4, where the family's difference step of
  // 1e-4 would straddle the block's switch at a fraction of 0: its checks take a smaller step.
  const std::vector<std::string> comps = o.has("COMPONENTS") ? o.texts("COMPONENTS") : std::vector<std::string>{};
  const bool water = std::find(comps.begin(), comps.end(), "WATER") != comps.end();
  // A compressed outlet with free water (433.5 K at 6 MPa) is a vapour beside free water: the
  // vapour holds the water its vapour pressure allows (a share of 0.836) and the rest is free, so
  // its split is fixed as well; its blocks start at that boundary form.
  const bool splits = water && ((flashed_inlet && !flashed_outlet && mode == 0) ||
                                (flashed_outlet && !flashed_inlet && mode != 0 && nfw == 0) ||
                                (flashed_outlet && !flashed_inlet && mode == 0 && nfw > 0));
  if (splits) hc.difference_step = 1e-5;
  if ((flashed_outlet || flashed_inlet) && !splits) {
    hc.fixed = fixed;
    hc.no_held_solve =
        "a flashed stream that is one phase at the walk's states (inlets at 300 K and 2 MPa, the outlet at 6 MPa, "
        "or the reverse for an expander): its flash block's two phases coincide and nothing fixes its split";
    return;
  }
  hc.fixed = fixed;
  // A liquid-coded outlet with free water compressed to 6 MPa is a vapour beside free water too
  // (its hydrocarbons form no liquid from 300 to 480 K there), but the phase entropy block of a
  // liquid code has no vapour slot: the isentropic outlet's entropy counts its liquid and free
  // water alone, at most the feed's quarter of water at molar entropies from -1.671e5 J/(kmol K)
  // upwards, while the inlet's is -1.588e5. No isentropic outlet meets the inlet's entropy.
  const bool isentropic_outlet = method == 3 || method == 4 || method == 5 || method == 7;  // its entropy block
  const bool entropy_without_vapour =
      water && mode == 0 && phase == -1 && nfw > 0 && !flashed_inlet && isentropic_outlet;
  if (entropy_without_vapour) {
    hc.no_held_solve =
        "a liquid-coded outlet with free water compressed to 6 MPa by an isentropic or entropy-based method: the "
        "outlet is a vapour beside free water, and the liquid code's phase entropy block has no vapour slot, so the "
        "isentropic outlet's entropy counts at most the quarter of the flow that is water, some 4.2e4 J/(kmol K) in "
        "size against the inlet's -1.588e5: no isentropic outlet meets the inlet's entropy";
    return;
  }
  // The path sections' inner boundaries are one-phase states of the mixed inlet's composition in
  // the outlet's phase, and the first one's enthalpy row asks for the inlet's enthalpy plus one
  // section's rise (under 1e6 J/kmol). With water in the feed (a quarter) the phase's property call
  // at that boundary (2.5 MPa of 8 sections, 2.02 MPa of 200) switches roots across the inlet's
  // enthalpy, and no temperature meets the row:
  // - a vapour outlet's call gives the liquid root up to 274.8 K (256.0 K), at most -1.430e8
  //   (-1.446e8), and the vapour root above, at least -1.308e8 (-1.313e8), while the wet inlet
  //   (flashed, a quarter of it liquid water) holds -1.384e8 and the liquid inlet -1.405e8: its
  //   water cannot evaporate within a section;
  // - a liquid outlet's call gives the liquid root up to 332.8 K (330.6 K), at most -1.352e8
  //   (-1.355e8), and the vapour root above, at least -1.261e8 (-1.259e8), while the vapour inlet
  //   holds -1.277e8: its water cannot condense within a section.
  // One section has no inner boundary, and a wet inlet's liquid outlet lies on the liquid root,
  // which reaches that enthalpy near 320 K: both solve.
  const int npoint = static_cast<int>(o.real("NPOINT", 1));
  const bool path_across_switch =
      water && mode == 0 && !flashed_outlet && (method == 9 || method == 10) && npoint > 1 &&
      ((phase == 1 && (flashed_inlet || mix_phase == -1)) || (phase == -1 && mix_phase == 1));
  if (path_across_switch) {
    hc.no_held_solve =
        "path sections with water between an inlet and an outlet of different phases: the inner boundaries' "
        "property call in the outlet's phase switches from the liquid root to the vapour root across the inlet's "
        "enthalpy, and the water cannot change phase within a section, so no inner boundary temperature meets its "
        "enthalpy row";
    return;
  }
  // Six path sections or more from a liquid inlet with water to an outlet of two liquids beside
  // free water. Coded as a vapour and a liquid (PHASE=0) the first inner boundary is three quarters
  // of the flow a vapour of a third each of methane, ethane and propane beside free water, colder
  // than the inlet as its liquid evaporates: 280.19 K at 2.667 MPa of six sections, 277.58 K at
  // 2.5 MPa of eight (-9.080e7 J/kmol), 273.47 K at 2.25 MPa of sixteen, 271.32 K at 2.125 MPa of
  // 32 and 269.46 K at 2.02 MPa of 200. The code of two liquids holds that phase in its second
  // liquid, whose liquid-coded property call gives, for that vapour, the dense root up to a
  // temperature that falls more slowly with the pressure: 280.67, 279.66, 278.21, 277.49 and
  // 276.90 K (at 2.5 MPa and 277.58 K -9.797e7 J/kmol, 0.096 m3/kmol, 7.2 MJ/kmol below the
  // vapour; 6.1 of six sections, 8.4 of 200), and the vapour's root only above (-9.065e7 there,
  // above what the row asks): no temperature meets the first boundary's enthalpy row, and the held
  // solve stalls (scaled norm 2.113 to 0.282 of eight sections, 8.585 to 3.025 of 200). Five
  // sections put that boundary at 282.23 K and 2.8 MPa, above the switch there (281.48 K), and
  // solve, as two and four do.
  const bool second_liquid_across_switch = water && mode == 0 && phase == -2 && mix_phase == -1 && nfw > 0 &&
                                           (method == 9 || method == 10) && npoint >= 6;
  if (second_liquid_across_switch) {
    hc.no_held_solve =
        "six path sections or more from a liquid inlet with water to an outlet of two liquids beside free water: "
        "the first inner boundary's vapour (where a vapour code solves it: 280.19 K at 2.667 MPa of six sections, "
        "277.58 K at 2.5 MPa of eight, 269.46 K at 2.02 MPa of 200) sits in the second liquid's slot, whose "
        "liquid-coded property call gives the dense root up to 280.67, 279.66 and 276.90 K there, 6 to 8.5 MJ/kmol "
        "below the vapour, so no temperature meets that boundary's enthalpy row";
    return;
  }
  // One path section of an expander to a liquid-coded outlet (a vapour or liquid inlet at 420 K
  // and 6 MPa, where the feed has one root): its rows meet where the vapour-coded outlet's solve
  // finds them, at 330.517 K and 2 MPa (-1.25843e8 J/kmol), but the liquid-coded property call
  // there still gives its liquid root (-1.35486e8): it switches to the vapour root at 330.536 K,
  // above which the vapour root's one meeting does not lie. Below the switch the outlet's
  // enthalpy lies at least 13.2 MJ/kmol under the inlet's (-1.22157e8), while one section's head
  // over the held efficiency of 0.75, with the liquid root's compressibility (0.067) at its outlet
  // end, gives a fall under 2.2 MJ/kmol: no outlet temperature meets the rows. Eight sections and
  // more solve.
  const bool liquid_coded_section =
      water && mode != 0 && (method == 9 || method == 10) && npoint <= 1 && phase == -1 && nfw == 0;
  if (liquid_coded_section) {
    hc.no_held_solve =
        "one path section of an expander to a liquid-coded outlet of the feed with water: the rows meet (330.517 K "
        "at 2 MPa) just below where the liquid-coded property call switches from its liquid root to the vapour "
        "root (330.536 K), and below the switch the liquid root's enthalpy lies far below any fall one section's "
        "head over the efficiency gives, so no outlet temperature meets them";
    return;
  }
  hc.start_state = true;
  // The path sections' head and power rows carry the conversion constants of their units to five
  // figures (778.16 ft lbf per Btu, 1.98 for the horsepower): the gas power they give differs from
  // the flow's enthalpy rise by 1.2e-5 of it, some 3e-7 of the enthalpy flows the energy balance
  // is measured against.
  if (method == 9 || method == 10) hc.balance_tol = 1e-6;
}

FamilyDomains compr_domains() {
  const std::string kWithWater = "COMPONENTS=METHANE,ETHANE,PROPANE,WATER";
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "COMPR", "C1", {"METHANE", "ETHANE", "PROPANE", "WATER"},
                                    {"COMPONENTS=METHANE,ETHANE,PROPANE", "MIX=1"}, {});
  // The property rows hold enthalpies in J/kmol, of order 1e8: their difference quotients carry
  // rounding of order 1e-4.
  d.base.difference_step = 1e-4;
  d.base.rtol = 1e-3;
  d.base.atol = 1e-3;
  // Its streams are in K and Pa: the generic values read so (150 K, 60 Pa) put a liquid slot far
  // below its boiling point at a near vacuum, where its heat capacity's slope by pressure is lost
  // to rounding (the flashed inlet, MIXPHASE=0). They are converted as F and psia.
  d.base.generic_values = qrorb::test::generic_values_in_si;
  // At generic states: the instance's own start is checked on its own (compr_start_test.cpp).
  d.words = {
      word("COMPONENTS", {"", "METHANE,ETHANE", "METHANE,ETHANE,PROPANE,WATER", "!METHANE,METHANE", "!NOSUCH"}),
      // The outlet takes the codes its rows are written for; -3 and -4 size no outlet the rows
      // read.
      word("PHASE", {"", "1", "0", "-2", "3", "-1", "!2", "!4", "!7", "!-3", "!-4"}),
      // Free water at the outlet of eight path sections, by each code of a flashed outlet (methods
      // 9 and 10 alike), and from a liquid inlet: their inner boundaries are vapours beside free
      // water, solved from the instance's start (compr_solved_test.cpp).
      word("NFW",
           {"", "0", "4", "!2", "!9", "+NFW=4 PHASE=0 METHOD=9 NPOINT=8 " + kWithWater,
            "+NFW=4 PHASE=-1 METHOD=10 NPOINT=8 " + kWithWater, "+NFW=4 PHASE=3 METHOD=9 NPOINT=8 " + kWithWater,
            "+NFW=4 PHASE=-2 METHOD=10 NPOINT=8 " + kWithWater,
            "+NFW=4 PHASE=0 METHOD=9 NPOINT=8 MIXPHASE=-1 " + kWithWater,
            "+NFW=4 PHASE=-2 METHOD=9 NPOINT=8 MIXPHASE=-1 " + kWithWater,
            // From a liquid inlet to two liquids five sections are the most that solve: with six
            // and more the first boundary's vapour lies below its second liquid's root switch
            // (compr_set_up).
            "+NFW=4 PHASE=-2 METHOD=10 NPOINT=5 MIXPHASE=-1 " + kWithWater}),
      // A method word outside 2..10 writes no method rows and places no method variables: the head
      // and efficiency are then free unless a curve ties them.
      word("METHOD", {"", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1", "11"}),
      // The reference conditions (REFCOND's temperature and pressure divisors) in the instance's K
      // and Pa: standard conditions, as a host gives them. (Divisors of 100 K and 50 Pa solve as
      // well: their held solves stalled only while the surge block started away from its curve.)
      word("MODE",
           {"", "MODE=1", "MODE=2 HEAD=1,1,1,0,8,0,1",
            "MODE=4 HEAD=2,2,2,0,4,0,2 EFF=2,3,0,0,4,0,2 SURGE=1,1,0,0,3,0,1 REFCOND=288.15,101325,1,0,0",
            "MODE=6 REFCOND=288.15,101325,1.2,0,0 HEAD=2,3,3,0,4,0,2 LOSS=4,3 SURGE=2,4,0,0,1,0,1",
            "MODE=3 REFCOND=288.15,101325,1,0,0 HEAD=2,2,2,0,4,0,2 EFF=2,3,0,0,4,0,2 SURGE=2,4,0,0,1,0,1",
            "HEAD=1,1,1,0,8,0,1 EFF=1,1,0,0,8,0,1 LOSS=1,3",
            "HEAD=3,1,1,0,4,1,1 HEADTABLE=0,1,2,1,1,0,0,2,2,0,0,1 LOSS=2,1",
            "HEAD=1,1,1,0,8,0,1 HEADCOEF=2 EFF=1,1,0,0,8,0,1 EFFCOEF=1 LOSS=1,3 LOSSCOEF=1,1,2",
            "MODE=5 REFCOND=288.15,101325,1,0,0 HEAD=3,1,1,0,4,0,2 HEADTABLE=0,1,2,1,1,0,0,2,2,0,0;0,1,2,2,1,0,0,3,1,0,0 "
            "EFF=3,4,0,0,4,0,2 EFFTABLE=0,1,2,0.7,0.1,0,0,0.8,0,0,0;0,1,2,0.6,0.1,0,0,0.7,0,0,0 "
            "SURGE=3,2,0,0,0,0,1 SURGETABLE=0.1,0.2 SURGECOEF=1",
            // Any mode above 2 forms the reduced conditions; 3 to 6 select corrected forms.
            "MODE=7 REFCOND=288.15,101325,1,0,0", "!HEAD=1,1,1,0,200,0,1",
            // The reduced conditions divide by REFCOND's first two values from MODE 3 on.
            "!MODE=4 HEAD=2,2,2,0,4,0,2 REFCOND=0,101325,1,0,0", "!MODE=3 REFCOND=288.15,0,1,0,0"}),
      // KOPT: its sign picks the property block, a magnitude of 2 the outlet's ratio.
      word("KOPT", {"", "0", "-2", "2", "-1", "5"}),
      word("NPOINT", {"", "1", "8", "+200", "!201", "!0"}),
      word("MIX", {"", "1", "2", "3", "+10", "0", "!-1", "!11"}),
      word("MIXPHASE", {"", "1", "-1", "0", "-2", "3", "!2", "!7", "!-3", "!-4"}),
      word("WORKIN", {"", "0", "1", "2", "+100", "!-1", "!101"}),
      // One outlet work stream at most (a count above 1 was clipped to 1).
      word("WORKOUT", {"", "0", "1", "!2"}),
      // Only 1 reverses the sign; any other value keeps it.
      word("WORKSIGN", {"", "0", "1", "2"}),
      word("TRACE", {"", "0", "1"}),
      word("START", {"", "300,2e6,420,6e6", "!300,2e6"}),
      // Fractions are one per component: five are too many for every list walked (one, two or
      // four components).
      word("FRACTIONS", {"", "!0.5,0.2,0.1,0.1,0.1"}),
  };
  d.refusals = {
      {{"COMPONENTS=METHANE,ETHANE", "FRACTIONS=0.5,0.3,0.2"}, "three fractions for two components"},
      {{"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "FRACTIONS=0.5,0.3,0.2"}, "three fractions for four components"},
      {{"COMPONENTS absent", "FRACTIONS=0.5,0.3,0.2"}, "three fractions for one component"},
      {{"NFW=4", "COMPONENTS absent"}, "a free-water place beyond the three components"},
      {{"NFW=4", "COMPONENTS=METHANE,ETHANE"}, "a free-water place beyond the two components"},
  };
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    // Without inlet mixing there is no block to write the mixed inlet's flash rows.
    if (w.has("MIX=0"))
      for (const char* p : {"MIXPHASE=0", "MIXPHASE=-2", "MIXPHASE=3"})
        if (w.has(p)) return "a flashed mixed inlet without inlet mixing";
    // Refused by every RES call: the reference state of mode 2 needs an ideal enthalpy change.
    if (!w.has("MODE=2")) return "";
    for (const char* m : {"METHOD=5", "METHOD=7", "METHOD=9", "METHOD=10", "METHOD=1", "METHOD=11"})
      if (w.has(m)) return "mode 2 with a method without an ideal enthalpy change";
    return "";
  };
  d.set_up = compr_set_up;
  // The feed with water beside the method and the inlet's and the outlet's codes: the
  // entropy-based methods of a liquid inlet, the path sections' outlet codes.
  d.three_way = {"COMPONENTS", "METHOD", "MIXPHASE", "PHASE"};
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Compr, compr_domains);

namespace {

class ComprWalkRule : public qrorb::test::HostFixture {};

// The rule is given only where the walk solves so far (compr_set_up says which and why).
TEST_F(ComprWalkRule, HoldsEveryConfigurationTakenSquare) {
  qrorb::test::check_rule_holds_square(Compr_domains(), "C1", /*rule_optional=*/true);
}

}  // namespace

namespace {

// The molar entropy of a liquid of fractions z (of ids) at t and p, from the property call.
double walk_liquid_entropy(std::vector<qrorb::kit::Int> opt, const std::vector<qrorb::kit::Int>& ids,
                           const std::vector<double>& z, double t, double p) {
  opt[THERMO_OPT_LEVEL - 1] = 3;
  const qrorb::kit::Int phase = -1, n = static_cast<qrorb::kit::Int>(ids.size());
  std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), w(4 * ids.size() + 256);
  qrorb::kit::Int err = 0;
  KAV_THERMO(opt.data(), &phase, &n, ids.data(), z.data(), z.data(), &t, &p, r1.data(), r2.data(), w.data(),
             w.data() + ids.size(), w.data() + 2 * ids.size(), w.data() + 3 * ids.size(), &err);
  EXPECT_EQ(err, 0);
  return r1[4];  // record word 5: the entropy
}

// The rule's second liquid across its root switch (compr_set_up): for the vapour a vapour code
// solves at the first inner boundary, the liquid-coded property call gives the dense root, and
// the vapour's root only above a switch; five sections put that boundary above the switch. Six
// sections and more are named; two, four and five, and a vapour-coded outlet, are solved.
TEST_F(ComprWalkRule, SecondLiquidOfSixSectionsOrMoreTakesTheDenseRoot) {
  auto with = [](const std::vector<std::string>& more) {
    std::vector<std::string> words = {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "NFW=4", "METHOD=9",
                                      "MIXPHASE=-1"};
    words.insert(words.end(), more.begin(), more.end());
    return qrorb::test::word_config("rule", "COMPR", "C1", {"METHANE", "ETHANE", "PROPANE", "WATER"}, {"MIX=1"},
                                    words);
  };
  struct Case {
    std::vector<std::string> words;
    bool named;
  };
  const Case cases[] = {{{"PHASE=-2", "NPOINT=8"}, true},  {{"PHASE=-2", "NPOINT=6"}, true},
                        {{"PHASE=-2", "NPOINT=16"}, true}, {{"PHASE=-2", "NPOINT=200"}, true},
                        {{"PHASE=-2", "NPOINT=2"}, false}, {{"PHASE=-2", "NPOINT=4"}, false},
                        {{"PHASE=-2", "NPOINT=5"}, false}, {{"PHASE=0", "NPOINT=8"}, false},
                        {{"PHASE=0", "NPOINT=200"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.words[1]);
    HarnessConfig hc = with(c.words);
    compr_set_up(hc);
    EXPECT_EQ(hc.no_held_solve.find("dense root") != std::string::npos, c.named) << hc.no_held_solve;
  }
  qrorb::test::Configured c = qrorb::test::configure(with({"PHASE=-2", "NPOINT=8"}));
  ASSERT_EQ(c.errors, 0);
  std::vector<qrorb::kit::Int> opt = *c.instance->thermo_options();
  opt[THERMO_OPT_LEVEL - 1] = 2;
  const std::vector<qrorb::kit::Int> ids = c.instance->streams().front().ids;
  // The liquid-coded call's enthalpy and molar volume of a vapour of fractions z at t and p.
  auto liquid_call = [&](const std::vector<double>& z, double t, double p) {
    const qrorb::kit::Int phase = -1, n = static_cast<qrorb::kit::Int>(ids.size());
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), w(4 * ids.size() + 256);
    qrorb::kit::Int err = 0;
    KAV_THERMO(opt.data(), &phase, &n, ids.data(), z.data(), z.data(), &t, &p, r1.data(), r2.data(), w.data(),
               w.data() + ids.size(), w.data() + 2 * ids.size(), w.data() + 3 * ids.size(), &err);
    EXPECT_EQ(err, 0);
    return std::make_pair(r1[2], r1[1]);
  };
  auto vapour = [](double water) {
    const double each = (1.0 - water) / 3.0;
    return std::vector<double>{each, each, each, water};
  };
  // Eight sections: at the first boundary the dense root, 7.2 MJ/kmol below the vapour the
  // vapour code solves, and above the switch the vapour's root, above it.
  const std::vector<double> eight = vapour(0.000276);
  const auto below = liquid_call(eight, 277.58, 2.5e6), above = liquid_call(eight, 279.7, 2.5e6);
  EXPECT_NEAR(below.first, -9.797e7, 0.01e7);
  EXPECT_LT(below.second, 0.1);
  EXPECT_NEAR(above.first, -9.065e7, 0.01e7);
  EXPECT_GT(above.second, 0.6);
  EXPECT_GT(above.first, -9.080e7);  // above the vapour the vapour code solves at 277.58 K
  // Each first boundary where a vapour code solves it (its pressure, temperature and water
  // fraction), and the switch of the liquid-coded call there: the dense root at the boundary and
  // up to the switch, the vapour's root just above; only five sections' boundary lies above it.
  struct Boundary {
    int sections;
    double p, t, water, switch_t;
  };
  const Boundary boundaries[] = {{5, 2.8e6, 282.227, 0.000344, 281.47},    {6, 2.666667e6, 280.194, 0.000313, 280.66},
                                 {8, 2.5e6, 277.58, 0.000276, 279.66},     {16, 2.25e6, 273.468, 0.000226, 278.20},
                                 {32, 2.125e6, 271.321, 0.000203, 277.48}, {200, 2.02e6, 269.463, 0.000184, 276.89}};
  for (const Boundary& b : boundaries) {
    SCOPED_TRACE(b.sections);
    const std::vector<double> z = vapour(b.water);
    EXPECT_LT(liquid_call(z, b.switch_t, b.p).second, 0.2);
    EXPECT_GT(liquid_call(z, b.switch_t + 0.02, b.p).second, 0.5);
    EXPECT_EQ(liquid_call(z, b.t, b.p).second < 0.2, b.sections >= 6);
  }
}

// A liquid-coded outlet with free water compressed by the isentropic method has no isentropic
// outlet (compr_set_up's entropy_without_vapour), while the vapour-coded one solves. Started from
// 300 to 460 K at 6 MPa the isentropic outlet's block is a vapour beside free water, its liquid
// absent; its liquid and free water, the slots the liquid code's entropy block weighs, hold at most
// the feed's quarter of water at entropies far above the inlet's.
TEST_F(ComprWalkRule, LiquidCodedOutletsEntropyLeavesItsVapourOut) {
  auto with = [](const std::vector<std::string>& more) {
    std::vector<std::string> words = {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "NFW=4", "METHOD=4"};
    words.insert(words.end(), more.begin(), more.end());
    return qrorb::test::word_config("rule", "COMPR", "C1", {"METHANE", "ETHANE", "PROPANE", "WATER"}, {"MIX=1"},
                                    words);
  };
  HarnessConfig vapour = with({"PHASE=0"}), liquid = with({"PHASE=-1"});
  compr_set_up(vapour);
  compr_set_up(liquid);
  EXPECT_TRUE(vapour.no_held_solve.empty());
  ASSERT_NE(liquid.no_held_solve.find("no vapour slot"), std::string::npos) << liquid.no_held_solve;
  for (const double ts : {300.0, 380.0, 460.0}) {
    SCOPED_TRACE(ts);
    // A START word puts the isentropic outlet a fifth of the way from the outlet back to the inlet.
    qrorb::test::Configured c =
        qrorb::test::configure(with({"PHASE=-1", "START=300,2e6," + std::to_string((ts - 60.0) / 0.8) + ",6e6"}));
    ASSERT_EQ(c.errors, 0);
    qrorb::kit::Instance& m = *c.instance;
    const std::vector<std::string> labels = m.labels();
    std::vector<double> x(labels.size(), 0.0);
    m.start(x);
    auto at = [&](const std::string& label) {
      const auto i = std::find(labels.begin(), labels.end(), label);
      EXPECT_NE(i, labels.end()) << label;
      return i == labels.end() ? 0.0 : x[static_cast<std::size_t>(i - labels.begin())];
    };
    const double t = at("ISEN.T"), p = at("OUT.P"), flow = at("OUT.FLOW");
    EXPECT_NEAR(t, ts, 1e-6);
    EXPECT_EQ(at("ISEN.FLASH.LMOLE"), 0.0);
    EXPECT_GT(at("ISEN.FLASH.VFRAC"), at("ISEN.FLASH.MVAPF"));  // the liquid absent
    EXPECT_LE(at("ISEN.FLASH.WMOLE"), 0.25 * flow + 1e-12);
    const std::vector<qrorb::kit::Int> ids = m.streams().front().ids;
    std::vector<double> trial(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) trial[i] = at("ISEN.FLASH.LCOMP(" + std::to_string(i + 1) + ")");
    const double s_liquid = walk_liquid_entropy(*m.thermo_options(), ids, trial, t, p);
    const double s_water = walk_liquid_entropy(*m.thermo_options(), {ids.back()}, {1.0}, t, p);
    EXPECT_GT(std::min(s_liquid, s_water), -1.68e5);
    EXPECT_LT(at("S_IN"), -1.58e5);
  }
}

}  // namespace
