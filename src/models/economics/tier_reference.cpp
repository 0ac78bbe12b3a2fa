// The tier model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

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
    x.held_note = "The total and the limits: the solve finds the tiers.";
    x.words = {
        {"N", "", "limits (tiers: N + 1), -1 to 1000"},
        {"SMOOTH", "0", "1: the smoothed minimum"},
        {"E", "0", "the smoothing value"},
        {"DESCR", "", "the report's description"},
        {"RPTFMT", "FULL", "the report's format"},
    };
    x.variables = {
        {"TOTAL", "the total"},
        {"TIER*", "the amount in a tier"},
        {"LIMIT*", "a tier's upper limit"},
    };
    x.held = {"TOTAL", "LIMIT*"};
    x.example.components = {"METHANE"};
    x.example.words = {"N=2"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
