// The linear gain model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// The table is a local static, built once; LinearGain's constructor reads its words on every
// construction.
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
    x.held_note =
        "The inputs, gains and biases: the solve finds the outputs. A host that gives no values "
        "starts from every input and gain at 1, the biases and outputs at 0.";
    // NU and NY are read through this table, while MV and CV are taken straight from the options,
    // where a label count other than NU or NY throws.
    x.words = {
        {"NU", "2", "inputs", "range 0..1000"},
        {"NY", "1", "outputs (none: no row, the inputs unread)", "range 0..1000"},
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
    // Holding these leaves as many unknowns as rows. With NU=2 and NY=2 there are 10 variables: 2
    // inputs, 4 gains and 2 biases are held, and 2 outputs remain for 2 rows.
    x.held = {"U*", "G*", "B*"};
    x.example.components = {"METHANE"};
    x.example.words = {"NU=2", "NY=2"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
