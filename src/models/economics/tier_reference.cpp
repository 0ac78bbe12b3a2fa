// The tier model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Built once, on the first call; the same object is returned from then on.
const Reference& tier_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "TIER";
    x.title = "tiers";
    x.summary =
        "A total split into tiers by limits: each tier takes what lies between its limits (an "
        "exact or smoothed minimum).";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "The block works on numbers whose units only their sources know: the layout prints them as "
        "(unit not known).";
    x.held_note =
        "The total and the limits: the solve finds the tiers. A host that gives no values starts "
        "from limit k at k, the total at N + 1/2 and the tiers at 0.";
    // The instance's constructor looks up N, SMOOTH and E through this list, so those names must
    // stay the same in both places.
    x.words = {
        {"N", "2", "limits (tiers: N + 1; -1 the total alone)", "range -1..1000"},
        {"SMOOTH", "0",
         "0 the exact minimum, any other value the smoothed one (1 also prints the smoothing value in the report)",
         "integer"},
        {"E", "0", "the smoothing value (it enters squared)", "real"},
        {"DESCR", "", "the report's description"},
        {"RPTFMT", "FULL", "the report's format"},
    };
    // The last tier has no upper limit: with N = 2 there are TIER1 to TIER3 but only LIMIT1 and
    // LIMIT2.
    x.variables = {
        {"TOTAL", "the total"},
        {"TIER*", "the amount in a tier"},
        {"LIMIT*", "a tier's upper limit"},
    };
    // For N of 0 or more this holds N + 1 of the 2N + 2 variables and leaves one tier per row.
    x.held = {"TOTAL", "LIMIT*"};
    x.example.components = {"METHANE"};
    // From the default start, total 2.5 and limits 1 and 2, the exact minimum gives tiers 1, 1 and
    // 0.5.
    x.example.words = {"N=2"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
