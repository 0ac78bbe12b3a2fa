// The compressor's option words as data, walked two at a time (support/option_walk.h): methane,
// ethane and propane through one mixed inlet, at generic states. A mode comes with the curves it
// reads.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains compr_domains() {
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
      word("NFW", {"", "0", "4", "!2", "!9"}),
      // A method word outside 2..10 writes no method rows and places no method variables: the head
      // and efficiency are then free unless a curve ties them.
      word("METHOD", {"", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1", "11"}),
      word("MODE",
           {"", "MODE=1", "MODE=2 HEAD=1,1,1,0,8,0,1",
            "MODE=4 HEAD=2,2,2,0,4,0,2 EFF=2,3,0,0,4,0,2 SURGE=1,1,0,0,3,0,1 REFCOND=100,50,1,0,0",
            "MODE=6 REFCOND=100,50,1.2,0,0 HEAD=2,3,3,0,4,0,2 LOSS=4,3 SURGE=2,4,0,0,1,0,1",
            "MODE=3 REFCOND=100,50,1,0,0 HEAD=2,2,2,0,4,0,2 EFF=2,3,0,0,4,0,2 SURGE=2,4,0,0,1,0,1",
            "HEAD=1,1,1,0,8,0,1 EFF=1,1,0,0,8,0,1 LOSS=1,3",
            "HEAD=3,1,1,0,4,1,1 HEADTABLE=0,1,2,1,1,0,0,2,2,0,0,1 LOSS=2,1",
            "HEAD=1,1,1,0,8,0,1 HEADCOEF=2 EFF=1,1,0,0,8,0,1 EFFCOEF=1 LOSS=1,3 LOSSCOEF=1,1,2",
            "MODE=5 REFCOND=100,50,1,0,0 HEAD=3,1,1,0,4,0,2 HEADTABLE=0,1,2,1,1,0,0,2,2,0,0;0,1,2,2,1,0,0,3,1,0,0 "
            "EFF=3,4,0,0,4,0,2 EFFTABLE=0,1,2,0.7,0.1,0,0,0.8,0,0,0;0,1,2,0.6,0.1,0,0,0.7,0,0,0 "
            "SURGE=3,2,0,0,0,0,1 SURGETABLE=0.1,0.2 SURGECOEF=1",
            // Any mode above 2 forms the reduced conditions; 3 to 6 select corrected forms.
            "MODE=7 REFCOND=100,50,1,0,0", "!HEAD=1,1,1,0,200,0,1"}),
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
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Compr, compr_domains);
