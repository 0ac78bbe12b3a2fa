// The linear gain model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

const Reference& lgm_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "LGM";
    x.title = "linear gain model";
    x.summary = "Outputs as linear functions of inputs: Y(i) = B(i) + sum of G(i,j) U(j).";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "The block works on numbers whose units only their sources know: the layout prints them as "
        "(unit not known).";
    x.held_note = "The inputs, gains and biases: the solve finds the outputs.";
    x.words = {
        {"NU", "", "inputs, 0 to 1000"},
        {"NY", "", "outputs, 0 to 1000 (none: no row, the inputs unread)"},
        {"MV", "MV1 ...", "input labels (12 characters each)"},
        {"CV", "CV1 ...", "output labels"},
        {"DESCR", "", "the report's description"},
        {"RPTFMT", "FULL", "the report's format"},
    };
    x.variables = {
        {"U*", "an input"},
        {"Y*", "an output"},
        {"G*", "the gain of an output on an input (output, input)"},
        {"B*", "an output's bias"},
    };
    x.held = {"U*", "G*", "B*"};
    x.example.components = {"METHANE"};
    x.example.words = {"NU=2", "NY=2"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
