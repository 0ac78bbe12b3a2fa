// The stream-class change's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

const Reference& clchng_reference() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const Reference r = [] {
    Reference x;
    x.type = "CLCHNG";
    x.title = "stream-class change";
    x.summary =
        "Carries a stream of one stream class into another class: substreams of both classes are "
        "matched by name, an outlet substream the inlet class lacks is empty at its own state.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "F, psia, M Btu/lbmol and ft3/lbmol (the library's default options), molar flows in "
        "lbmol/h.";
    x.held_note = "The inlet: the solve finds the outlet.";
    // SIGN is compared with FLOWONLY's own value, not with 1: at FLOWONLY=2, SIGN=2 gives the
    // difference and SIGN=1 the sum.
    x.words = {
        {"INCLASS", "MIXED", "the inlet class's substreams, by name"},
        {"INCOMPONENTS", "1,2,3", "the components of each inlet substream, by name or identifier, a row each"},
        {"OUTCLASS", "MIXED", "the outlet class's substreams"},
        {"OUTCOMPONENTS", "1,2,3", "the components of each outlet substream, a row each"},
        {"PHASE", "1",
         "the phase code of the outlet's MIXED substream when the inlet class lacks it (then 1, -1 or -4: "
         "one phase)",
         "phase"},
        {"FLOWONLY", "0", "a whole number: any other than 0 the short form (one row of two values)"},
        {"SIGN", "FLOWONLY",
         "the short form's sign word, a whole number: equal to FLOWONLY the difference X(1) - X(2), else the sum "
         "X(1) + X(2) (the outlet's value the inlet's flow counted as leaving, at or below 0)"},
    };
    // Holding the inlet's variables leaves as many unknowns as there are rows, one for each outlet
    // variable.
    x.held = {"IN*"};
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE"};
    // The example reaches both branches of the residual. MIXED matches with its components in
    // another order, paired by identifier; NEWSS has no inlet namesake, so it gets zero flow and
    // fractions of 1/2. CISOLID has no outlet namesake and enters no matched row.
    x.example.words = {"INCLASS=MIXED,CISOLID", "INCOMPONENTS=BENZENE,TOLUENE,PROPANE;EBENZENE",
                       "OUTCLASS=MIXED,NEWSS", "OUTCOMPONENTS=PROPANE,BENZENE,TOLUENE;BENZENE,TOLUENE", "PHASE=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
