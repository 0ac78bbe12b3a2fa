// The multiple-source selector's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

const Reference& msrc_reference() {
  // Built once, on the first call, and shared from then on, so callers may keep the reference.
  static const Reference r = [] {
    Reference x;
    x.type = "MSRC";
    x.title = "multiple-source selector";
    x.summary = "Selects, for each outlet value, the value of one of several sources by the selector S.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "The block works on numbers whose units only their sources know: the layout prints them as "
        "(unit not known).";
    x.held_note =
        "The selector and the sources' values: the solve finds the outlets. A host that gives no "
        "values starts from the selector at 1, every value of source q at q and the outlets at 0.";
    // The instance's constructor reads N, M and LAYOUT through this list, so a default or range
    // changed here changes what it accepts. The counts of OUTLETS and INLETS are checked in that
    // constructor instead.
    x.words = {
        {"N", "3",
         "sources (one or none: the selector unread; past 30 the interpolation's rounding swamps the "
         "selector's slope)",
         "range 0..30"},
        {"M", "2", "outlet values", "range 0..1000"},
        {"LAYOUT", "1", "1 by outlet, 2 to 5 by source", "codes 1,2,3,4,5"},
        {"OUTLETS", "OUT<o>", "outlet descriptions"},
        {"INLETS", "SRC<q>.OUT<o>", "inlet descriptions, a row per outlet, a column per source"},
        {"DESCR", "", "the report's description"},
        {"RPTFMT", "FULL", "the report's format"},
    };
    // The patterns must match the labels the instance sets: VAL2_3 is the value of source 3 for
    // outlet 2.
    x.variables = {
        {"S", "the selected source"},
        {"VAL*", "a source's value for an outlet (outlet, source)"},
        {"OUT*", "an outlet value"},
    };
    // Holding these leaves one unknown per row: with N = 3 and M = 2, 7 of the 9 variables are
    // held and the 2 outlets remain for 2 rows.
    x.held = {"S", "VAL*"};
    x.example.components = {"METHANE"};
    x.example.words = {"N=3", "M=2", "LAYOUT=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
