// The utility model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// The Utility constructor reads N, MODE and FORM through the words declared here, so a word
// renamed in this table must be renamed there too.
const Reference& utility_reference() {
  // The lambda fills the object on the first call only. Later calls return the same object, so the
  // reference handed out stays valid until the program ends.
  static const Reference r = [] {
    Reference x;
    x.type = "UTILITY";
    x.title = "utility";
    x.summary =
        "A utility's charge from its flows: the scaled flows and their total, a rate, the charge "
        "per flow and in total, and (modes 1 and 2) amounts by a factor and divisor, with (mode 2) "
        "a composition average over the loaded components.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "The block works on numbers whose units only their sources know: the layout prints them as "
        "(unit not known).";
    x.held_note =
        "The flows, scale, rate, divisor and composition: the solve finds the charges, the amounts "
        "and (mode 2) the factor as the composition's average; in modes 0 and 1 a solve holds the "
        "factor too (FACTOR). A host that gives no values starts from every variable at 1 and the "
        "mole fractions at 1/NC.";
    x.words = {
        {"N", "2", "flows", "range 0..1000"},
        {"MODE", "1", "0 rating only, 2 with the composition row, any other value mode 1", "integer"},
        {"FORM", "1", "the composition average's weighting: 1 x A, 2 x, any other value x A / B", "integer"},
        {"A, B, C", "1 each",
         "the per-component tables (one value per loaded component; B no zero in the third weighting)"},
        {"DESCR", "", "taken and not read: the block has no report"},
        {"RPTFMT", "FULL", "taken and not read: the block has no report"},
    };
    // SCALED_TOTAL, CHARGE_TOTAL and AMOUNT_TOTAL stand ahead of SCALED*, CHARGE* and AMOUNT*,
    // whose patterns fit them as well. Keep the exact name first when adding an entry.
    x.variables = {
        {"FLOW*", "a flow"},
        {"SCALED_TOTAL", "the scaled flows' total"},
        {"SCALED*", "a scaled flow"},
        {"SCALE", "the scale"},
        {"RATE", "the rate"},
        {"UNIT_RATE", "the rate per unit"},
        {"CHARGE_TOTAL", "the total charge"},
        {"CHARGE*", "a flow's charge"},
        {"FACTOR", "the amounts' factor"},
        {"DIVISOR", "the amounts' divisor"},
        {"AMOUNT_TOTAL", "the total amount"},
        {"AMOUNT*", "an amount"},
        {"X(*)", "a component's mole fraction"},
    };
    // With the example below there are 4*2 + 8 + 3 = 19 variables. This list holds 2 flows, 3
    // scalars and 3 mole fractions, which leaves 11 to solve for, FACTOR among them.
    x.held = {"FLOW*", "SCALE", "RATE", "DIVISOR", "X*"};
    x.example.components = {"METHANE", "ETHANE", "PROPANE"};
    // C needs three values because three components are loaded; another count makes Utility's
    // table() throw. A and B are not given and become ones.
    x.example.words = {"N=2", "MODE=2", "C=5,6,7"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
