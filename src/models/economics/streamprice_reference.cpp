// The stream price model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// The object is built on the first call and lives until the program ends, so callers may keep the
// reference.
const Reference& streamprice_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "STREAMPRICE";
    x.title = "stream prices";
    x.summary =
        "The cost of streams from their flows and prices, each by its basis: the flow, a first or "
        "second per-component table over its composition, or a factor.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "The block works on numbers whose units only their sources know: the layout prints them as "
        "(unit not known).";
    x.held_note =
        "The flows, prices, factors (basis 3) and compositions: the solve finds the costs, the "
        "priced quantities and the composition averages. A host that gives no values starts from "
        "every variable at 1 and each composition's fractions at 1/NCOMP.";
    // The instance's constructor sets the defaults of BASIS, NCOMP and both tables itself; a
    // default changed here must be changed there too, or the printed text no longer matches.
    x.words = {
        {"BASIS", "1", "one basis code per stream: 1 flow, 2 first table, 3 factor, 4 second table", "codes 1,2,3,4"},
        {"NCOMP", "0 each",
         "composition variables per stream (read for bases 2 and 4), at most the components loaded", "range 0.."},
        {"COMPS", "",
         "a row of component numbers per stream (its first NCOMP entries are read: loaded components' numbers "
         "for bases 2 and 4)"},
        {"TABLE1", "1, 2, 3 ...", "the first table (basis 2), one value per loaded component"},
        {"TABLE2", "10, 20, 30 ...", "the second table (basis 4), one value per loaded component"},
        {"DESCR", "", "taken and not read: the block has no report"},
        {"RPTFMT", "FULL", "taken and not read: the block has no report"},
    };
    // The patterns must cover the names that the instance's labels() builds, such as Z1_2 for Z*.
    x.variables = {
        {"COST*", "a stream's cost"},
        {"FLOW*", "a stream's flow"},
        {"PRICE*", "a stream's price"},
        {"Q*", "a stream's quantity"},
        {"R*", "a stream's rate"},
        {"Y*", "a stream's basis value"},
        {"Z*", "a component's fraction in a stream (stream, component)"},
    };
    // Holding these leaves COST, Q and Y, exactly one unknown per row. In the example below, 23
    // variables less 4 flows, 4 prices, 1 factor and 5 fractions leave 9 for 9 rows.
    x.held = {"FLOW*", "PRICE*", "R*", "Z*"};
    x.example.components = {"METHANE", "ETHANE", "PROPANE"};
    // One stream of each basis. The rows of 0 in COMPS are accepted because only bases 2 and 4
    // have their component numbers checked, and each table has three values for the three
    // components.
    x.example.words = {"BASIS=2,1,3,4", "NCOMP=2,0,0,3", "COMPS=1,2;0;0;1,2,3", "TABLE1=0.5,0.25,0.125",
                       "TABLE2=2,3,4"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
