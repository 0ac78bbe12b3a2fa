// The flash block in the clipped form (and in the standard form, which clips alike), of two phases
// and of three, alone and behind its mixing front end: the structure probed at its start holds
// every state its phase fractions reach, the vapour fraction clipped or not and the free water's
// partial-pressure row in either form, and in the complementarity form, whose rows switch at their
// slacks (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/dilute_brine.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class FlashEntClippedStructure : public HostFixture {};

// Each case's block of benzene, toluene and water, configured by its words and form_words, checked
// at its first generic state with the temperatures moved by each shift.
void expect_each_flashent_case_holds(const std::vector<ClippedCase>& cases, const std::vector<std::string>& form_words,
                                     const std::string& file, const std::vector<std::string>& temperatures,
                                     const std::vector<double>& shifts) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "WATER"};
  start_harness_host(components);
  for (const ClippedCase& k : cases) {
    std::string trace;
    for (const std::string& w : k.words) trace += w + " ";
    SCOPED_TRACE(trace);
    std::vector<std::string> words = k.words;
    words.insert(words.end(), form_words.begin(), form_words.end());
    const HarnessConfig c =
        word_config(file, "FLASHENT", "FE1", components, {"COMPONENTS=BENZENE,TOLUENE,WATER"}, words);
    expect_clipped_structure_holds(c, "FE1", k.fractions, temperatures, shifts);
  }
}

TEST_F(FlashEntClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<ClippedCase> cases = {
      {{"PHASE=0"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "FREEWATER=WATER"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=-2"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "MIX=2"}, {"FLASH.VFRAC"}},
      {{"PHASE=3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      // A distributing range starting above benzene: benzene's liquid row balances it against the
      // vapour alone, by the vapour's clipped fraction, which past its clip is 1 - WF.
      {{"PHASE=3", "DIST=2,3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      {{"PHASE=3", "KEY=1", "DIST=2,3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      {{"PHASE=3", "KEY=-2", "DIST=2,3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      {{"PHASE=0", "DIST=2,3"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "FREEWATER=WATER", "DIST=2,3"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=-2", "DIST=2,3"}, {"FLASH.VFRAC"}},
      // A range ending below water: water's liquid rows take both clipped fractions, and as the
      // key its liquid-water row the relaxation factor's two.
      {{"PHASE=3", "DIST=1,2"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      {{"PHASE=3", "KEY=3", "DIST=1,2"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
      {{"PHASE=3", "KEY=-3", "DIST=1,2"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
  };
  expect_each_flashent_case_holds(cases, {"FORM=CLIPPED"}, "clipped_structure", {"VAP.T", "LIQ.T", "WAT.T"},
                                  {-150.0, 0.0, 150.0});
}

// The standard form (the block's default) clips its fractions as the clipped form does: a vapour
// fraction below 0 enters the vapour's summation row alone. A superheated vapour flashed at its own
// enthalpy behind the mixing front end starts past its dew point; probed inside the clip alone,
// its vapour fraction entered no row there and the solve was singular.
TEST_F(FlashEntClippedStructure, StandardFormHoldsEveryStateTheFractionsReach) {
  const std::vector<ClippedCase> cases = {
      {{"PHASE=0"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "FREEWATER=WATER"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=0", "MIX=1"}, {"FLASH.VFRAC"}},
  };
  expect_each_flashent_case_holds(cases, {}, "clipped_structure", {"VAP.T", "LIQ.T", "WAT.T"}, {-150.0, 0.0, 150.0});
}

// The complementarity form clips nothing, but each phase's complementarity row reads its slack
// alone while the slack lies below its fraction and the fraction alone above it, and the extended
// vapour fraction's row the lesser liquid slack: a fraction past 0 or 1 (a vanished phase, at a
// start or later in the solve) crosses those switches, which a structure probed near a start
// inside them lacked.
TEST_F(FlashEntClippedStructure, ComplementarityStructureHoldsBothSidesOfEverySwitch) {
  const std::vector<ClippedCase> cases = {
      {{"PHASE=0"}, {"FLASH.VFRAC"}},
      {{"PHASE=0", "FREEWATER=WATER"}, {"FLASH.VFRAC", "FLASH.WFRAC"}},
      {{"PHASE=-2"}, {"FLASH.VFRAC"}},
      {{"PHASE=3"}, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"}},
  };
  expect_each_flashent_case_holds(cases, {"FORM=COMPLEMENTARITY"}, "complementarity_structure", {}, {0.0});
}

// The electrolyte form's complementarity rows of a salt, slack - max(slack - split, 0) on SLACKS(1)
// and SFRAC(1), switch as the phases' rows do: a brine of one liquid (salts, no phase fraction) and
// one beside a vapour, from the two starts a host gives the salt (dissolved: split 0, slack the
// shortfall; precipitated: split its share, slack 0), each split and slack taken to either side of
// the other. Probed at such a start alone, the salt's row lacked the slack's entry once the salt
// precipitated and the split's once it dissolved.
TEST_F(FlashEntClippedStructure, BrineSaltComplementarityHoldsBothSidesOfItsSwitch) {
  const std::vector<std::string> components = {"WATER", "NA+", "CL-", "NACL(S)"};
  start_harness_host(components);
  const std::vector<ClippedCase> cases = {
      {{"PHASE=-1"}, {"FLASH.SFRAC(1)", "FLASH.SLACKS(1)"}},
      {{"PHASE=0"}, {"FLASH.SFRAC(1)", "FLASH.SLACKS(1)"}},
  };
  struct SaltStart {
    double split, slack;
  };
  for (const ClippedCase& k : cases)
    for (const SaltStart& start : {SaltStart{0.0, 0.05}, SaltStart{0.3, 0.0}}) {
      SCOPED_TRACE(k.words.front() + ", split " + std::to_string(start.split));
      std::vector<std::string> words = {"COMPONENTS=1,2,3,4", "CLASSES=1,3,3,4", "REACTIONS=0,0,1",
                                        "SALTS=4;4;0",        "RLISTS=0;4;0;0",  "STOICH=0,1,1,-1",
                                        "SALT_DEST=1",        "FORM=COMPLEMENTARITY"};
      words.insert(words.end(), k.words.begin(), k.words.end());
      const HarnessConfig c = word_config("brine_complementarity", "FLASHENT", "FE1", components, {}, words);
      kit::Int errors = 0;
      auto instance = make_instance(c, "FE1", errors);
      ASSERT_EQ(errors, 0) << messages();
      LabelledState s(*instance, 0.0);
      s.x = generic_state(s.labels, 0.0);
      dilute_brine(s.labels, s.x);
      s["FLASH.SFRAC(1)"] = start.split;
      s["FLASH.SLACKS(1)"] = start.slack;
      expect_clipped_structure_holds(*instance, s, k.fractions);
    }
}

// The plain electrolyte form splits a salt's SFRAC(1) into its share max(f, 0) and slack
// max(-f, 0), a clip at 0: a brine of one liquid and one beside a vapour, started with the salt
// dissolved (split below 0) and precipitated, probed with the split taken to either side. Probed at
// a start alone, the salt's flow row lacked the split and the flows it shares once the salt
// precipitated.
TEST_F(FlashEntClippedStructure, BrineSaltSplitHoldsBothSidesOfItsClip) {
  const std::vector<std::string> components = {"WATER", "NA+", "CL-", "NACL(S)"};
  start_harness_host(components);
  for (const char* phase : {"PHASE=-1", "PHASE=0"})
    for (double split : {-0.05, 0.3}) {
      SCOPED_TRACE(std::string(phase) + ", split " + std::to_string(split));
      const HarnessConfig c = word_config("brine_plain", "FLASHENT", "FE1", components, {},
                                          {"COMPONENTS=1,2,3,4", "CLASSES=1,3,3,4", "REACTIONS=0,0,1", "SALTS=4;4;0",
                                           "RLISTS=0;4;0;0", "STOICH=0,1,1,-1", "SALT_DEST=1", phase});
      kit::Int errors = 0;
      auto instance = make_instance(c, "FE1", errors);
      ASSERT_EQ(errors, 0) << messages();
      LabelledState s(*instance, 0.0);
      s.x = generic_state(s.labels, 0.0);
      dilute_brine(s.labels, s.x);
      s["FLASH.SFRAC(1)"] = split;
      expect_clipped_structure_holds(*instance, s, {"FLASH.SFRAC(1)"});
    }
}

// A salt (a component in neither fluid phase) as the key of three phases: its vapour row pins its
// vapour fraction alone, while its liquid-water row keeps the relaxed equilibrium form, which
// reads both fractions through the relaxation factor (six entries where the count takes three).
TEST_F(FlashEntClippedStructure, SaltAsTheKeyOfThreePhasesFitsTheCount) {
  const std::vector<std::string> components = {"BENZENE", "TOLUENE", "NACL(S)"};
  start_harness_host(components);
  for (const char* key : {"KEY=3", "KEY=-3"}) {
    SCOPED_TRACE(key);
    HarnessConfig c = word_config("clipped_structure", "FLASHENT", "FE1", components,
                                  {"COMPONENTS=BENZENE,TOLUENE,NACL(S)"}, {"PHASE=3", "FORM=CLIPPED", key});
    kit::Int errors = 0;
    auto instance = make_instance(c, "FE1", errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*instance, 0.0);
    s.x = generic_state(s.labels, 0.0);
    expect_clipped_structure_holds(*instance, s, {"FLASH.VFRAC", "FLASH.LFRAC", "FLASH.WFRAC"});
  }
}

}  // namespace
}  // namespace qrorb::test
