// The property-set block's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Built on the first call and kept for the rest of the run, so the returned reference stays valid
// and later calls cost nothing.
const Reference& propset_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "PROPSET";
    x.title = "property-set block";
    x.summary =
        "Properties of a stream evaluated by the user-property library: one property, or every "
        "property of a user property set (data/user_property_sets.txt), as model variables.";
    x.configured = "Configured from option words alone (the block has no configuration file).";
    x.units =
        "The stream's temperature in K and pressure in Pa; each property in its SI unit (RHOMX "
        "kg/m3, CPMX J/kmol K ...); the stream's flow as its source gives it.";
    x.held_note = "The stream: the solve finds the property values.";
    // The block's constructor asks for its words by these names, so a word renamed here must be
    // renamed there too. The row "TSET, PSET" describes two separate words.
    x.words = {
        {"COMPONENTS", "", "the stream's components (names or identifiers)"},
        {"X", "equal", "their mole fractions"},
        {"SPARSITY", "0", "the sparsity-pattern code (GEN_OPT word 3): the block's rows and pattern do not read it",
         "integer"},
        {"SET", "",
         "the user property set (none: the block evaluates PROPERTY); one the library does not know is "
         "refused"},
        {"PROPERTY", "",
         "the property evaluated without a set, or whose dependencies a set's rows take (a set without one is "
         "refused); one the library does not know is refused"},
        {"TSET, PSET", "the stream's", "the block's temperature (K) and pressure (Pa)", "real"},
        {"PHASE", "2",
         "the phase indicator: 1 vapour, 2 liquid; 3 keeps solids in the composition (without a set, a code "
         "outside 1 to 6 is refused)",
         "integer"},
        {"BASIS", "MOLE", "the basis word of a set with four-word entries"},
        {"PTVAL", "0", "the point value of a property without a set", "real"},
        {"T", "300", "the stream's starting temperature (K)", "real"},
        {"P", "1E5", "the stream's starting pressure (Pa)", "real"},
        {"FLOW", "1", "the stream's starting flow", "real"},
    };
    // The patterns run from specific to general: X(TOLUENE) fits both "X(*)" and "*(*)", and "*"
    // fits any label, so a lookup that takes the first match depends on this order.
    x.variables = {
        {"X(*)", "mole fraction of the component"},
        {"T", "temperature"},
        {"P", "pressure"},
        {"FLOW", "the stream's flow"},
        {"*(*)", "a value of the user property set"},
        {"*", "the value of the property PROPERTY evaluated without a set (the label its name)"},
    };
    // With three components this holds 3 + 3 = 6 variables. What remains is one unknown for each
    // value, matched by that value's own row, so the system is square.
    x.held = {"X*", "T", "P", "FLOW"};
    x.example.components = {"TOLUENE", "NHEXANE", "BENZENE"};
    // TSET differs from T, so the set is evaluated at 300 K while the stream stays at 320 K;
    // without PSET the pressure is the stream's 2E5 Pa. RHOMX only supplies the dependencies of
    // the rows.
    x.example.words = {"SET=LIQPROPS",  "PROPERTY=RHOMX", "TSET=300", "COMPONENTS=TOLUENE,NHEXANE,BENZENE",
                       "X=0.3,0.3,0.4", "T=320",          "P=2E5",    "FLOW=2"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
