// The equilibrium reactor's option words as data, walked two at a time (support/option_walk.h): the
// water-gas shift (CO 1, WATER 2, CO2 3, H2 4, METHANE 5) with inert ethylbenzene (6) at the
// instance's own start, solved with the inlet, the pressure drop, the outlet temperature and the
// approach held where that holds it.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains requil_domains() {
  FamilyDomains d;
  // Ethylbenzene condenses a liquid of its own beside the water at the flashed start (360 K): with
  // the shift gas alone the outlet has one liquid, and a split into two liquids and free water
  // (phase code -2 with NFW) holds two slots of one composition, whose fractions no row fixes.
  d.base = qrorb::test::word_config("walk", "REQUIL", "EQ1", {"CO", "WATER", "CO2", "H2", "METHANE", "EBENZENE"},
                                    {"LISTS=1,2,3,4,6", "NU=-1,-1,1,1,0"}, {});
  d.base.rtol = 1e-4;  // ln K's temperature derivative is a forward difference in the property bridge
  d.base.atol = 1e-5;
  d.base.start_state = true;
  d.base.generated = 0;
  d.base.fixed = {"IN*", "DP", "OUT.T", "TAPP*"};
  d.words = {
      // NU is given with the lists: without LISTS the default list (1..3) is shorter than NU. The
      // second reaction is the methanation, CO + 3 H2 = CH4 + H2O.
      // A stream class names each substream once (two "MIXED" substreams would both be flashed).
      word("LISTS", {"1,2,3,4,6", "LISTS=1,2,3,4,5 NU=-1,-1,1,1,0;-1,1,0,-3,1",
                     "CLASS=MIXED,CISOLID LISTS=1,2,3,4;5 NU=-1,-1,1,1,0", "!LISTS=1,2,3,4 NU=-1,-1,1",
                     "!LISTS=1,2,2,4 NU=-1,-1,1,1", "!LISTS=1,2,3,9 NU=-1,-1,1,1",
                     "!CLASS=MIXED,MIXED LISTS=1,2,3,4;5 NU=-1,-1,1,1,0", "!absent"}),
      word("RXFLAG", {"", "0", "-1", "1"}),
      word("PHASE", {"", "1", "-1", "0", "-2", "3", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "2", "!1", "!9"}),
      word("ENTLV", {"", "0", "1", "2", "?5"}),
      word("EXTENDED", {"", "0", "1", "?2"}),
      word("HEATIN", {"", "0", "1", "2", "?-1"}),
      word("HEATOUT", {"", "0", "1", "?-1"}),
      word("EPS", {"", "1e-8", "?0", "?-1"}),
      word("VOLFLOW", {"", "0", "1", "?2"}),
      word("FMASS", {"", "1", "2"}),
      word("FVOL", {"", "1", "2"}),
      word("FDUTY", {"", "1e-6", "1"}),
      word("LDC", {"", "10", "5", "!2"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(EquilibriumReactor, requil_domains);
