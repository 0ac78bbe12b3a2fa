// The multiple-source selector's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

const Reference& msrc_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "MSRC";
    x.title = "multiple-source selector";
    x.summary = "Selects, for each outlet value, the value of one of several sources by the selector S.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "The block works on numbers whose units only their sources know: the layout prints them as "
        "(unit not known).";
    x.held_note = "The selector and the sources' values: the solve finds the outlets.";
    x.words = {
        {"N", "", "sources, 0 to 1000 (one or none: the selector unread)"},
        {"M", "", "outlet values, 0 to 1000"},
        {"LAYOUT", "1", "1 by outlet, 2 to 5 by source (any other code is refused)"},
        {"OUTLETS", "OUT<o>", "outlet descriptions"},
        {"INLETS", "SRC<q>.OUT<o>", "inlet descriptions, a row per outlet, a column per source"},
        {"DESCR", "", "the report's description"},
        {"RPTFMT", "FULL", "the report's format"},
    };
    x.variables = {
        {"S", "the selected source"},
        {"VAL*", "a source's value for an outlet (outlet, source)"},
        {"OUT*", "an outlet value"},
    };
    x.held = {"S", "VAL*"};
    x.example.components = {"METHANE"};
    x.example.words = {"N=3", "M=2", "LAYOUT=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
