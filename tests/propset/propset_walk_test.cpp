// The property-set block's option words as data, walked two at a time (support/option_walk.h):
// toluene, n-hexane and benzene at the stream's own state, the liquid's heat capacity by default;
// the sets and properties of the harness table, the block's own state, the phase and basis words.
// An unknown property or set, a set without a property, and a phase the library does not take for a
// property without a set, are refused by name.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains propset_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "PROPSET", "PS1", {"TOLUENE", "NHEXANE", "BENZENE"},
                                    {"COMPONENTS=TOLUENE,NHEXANE,BENZENE", "X=0.3,0.3,0.4", "T=320", "P=2E5",
                                     "FLOW=2", "PROPERTY=CVMX"},
                                    {});
  d.base.no_balance = "the block states properties of one stream: it conserves nothing";
  // The stream's own state: the generic states' temperatures of a fraction of a kelvin are outside
  // the property system's range.
  d.base.start_state = true;
  d.base.generated = 0;
  d.base.fixed = {"X*", "T", "P", "FLOW"};
  // Liquid slopes by pressure are some 1e-10 of the value per pascal: a step of 1e-4 keeps the
  // differences above the rounding of the values.
  d.base.difference_step = 1e-4;
  d.base.rtol = 2e-5;
  d.words = {
      word("COMPONENTS", {"COMPONENTS=TOLUENE,NHEXANE,BENZENE X=0.3,0.3,0.4", "COMPONENTS=BENZENE X=1",
                          "!COMPONENTS=TOLUENE,TOLUENE X=0.5,0.5", "!COMPONENTS=TOLUENE,BENZENE X=1"}),
      // A set's rows take the dependencies of PROPERTY: each set comes with a property of its own
      // dependencies, as the words that only make sense together.
      word("PROPERTY", {"CVMX", "VMX", "RHOMX", "CPMX", "HMX", "MOLEFLOW", "VFRAC", "SET=LIQPROPS PROPERTY=RHOMX",
                        "SET=CPCURVE PROPERTY=CPMX", "SET=COMPVOL PROPERTY=VMX", "SET=VAPORFR PROPERTY=VFRAC",
                        "!NOSUCH", "!SET=NOSUCH PROPERTY=VMX", "!SET=LIQPROPS PROPERTY="}),
      word("TSET", {"", "300", "450"}),
      word("PSET", {"", "1E5"}),
      word("PHASE", {"", "1", "2", "3", "6", "!0", "!9"}),
      // The basis word goes to the user-property library as the sets' unit specification: the
      // library's to read (the host's sets here report on one basis whatever it says).
      word("BASIS", {"", "MOLE", "MASS", "NOSUCH"}),
      word("PTVAL", {"", "0", "50"}),
      word("T", {"", "320", "358"}),
      word("P", {"", "2E5", "101325"}),
      word("FLOW", {"", "2", "0.5"}),
      word("SPARSITY", {"", "0", "1", "2", "3", "4", "5", "9"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(PropertySetBlock, propset_domains);
