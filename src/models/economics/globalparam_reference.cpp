// The global parameter block's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const Reference& globalparam_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "GLOBALPARAM";
    x.title = "global parameters";
    x.summary = "A block of parameters other models share: variables without equations.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "The block works on numbers whose units only their sources know: the layout prints them as "
        "(unit not known).";
    x.held_note = "Every parameter: the block has no equations.";
    // GlobalParameters reads N through this table, so the word's name must match the one its
    // constructor asks for.
    x.words = {
        {"N", "3", "parameters", "range 0..1000"},
        {"DESCR", "", "taken and not read: the block has no report"},
        {"RPTFMT", "FULL", "taken and not read: the block has no report"},
    };
    x.variables = {
        {"P*", "a parameter"},
    };
    // The pattern has to fit the labels P1, P2 and so on that the instance sets.
    x.held = {"P*"};
    x.example.components = {"METHANE"};
    x.example.words = {"N=3"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
