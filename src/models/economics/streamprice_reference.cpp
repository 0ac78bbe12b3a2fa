// The stream price model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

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
    x.held_note = "The flows, prices and compositions: the solve finds the costs.";
    x.words = {
        {"BASIS", "1", "one basis code per stream: 1 flow, 2 first table, 3 factor, 4 second table"},
        {"NCOMP", "", "composition variables per stream (read for bases 2 and 4)"},
        {"COMPS", "",
         "a row of component numbers per stream (its first NCOMP entries are read: loaded components' numbers "
         "for bases 2 and 4)"},
        {"TABLE1, TABLE2", "1, 2, 3 ...", "the two tables, one value per loaded component"},
        {"DESCR", "", "the report's description"},
        {"RPTFMT", "FULL", "the report's format"},
    };
    x.variables = {
        {"COST*", "a stream's cost"},
        {"FLOW*", "a stream's flow"},
        {"PRICE*", "a stream's price"},
        {"Q*", "a stream's quantity"},
        {"R*", "a stream's rate"},
        {"Y*", "a stream's basis value"},
        {"Z*", "a component's fraction in a stream (stream, component)"},
    };
    x.held = {"FLOW*", "PRICE*", "Z*"};
    x.example.components = {"METHANE", "ETHANE", "PROPANE"};
    x.example.words = {"BASIS=2,1,3,4", "NCOMP=2,0,0,3", "COMPS=1,2;0;0;1,2,3", "TABLE1=0.5,0.25,0.125",
                       "TABLE2=2,3,4"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
