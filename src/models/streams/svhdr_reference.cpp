// The stream header's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Every caller shares one object, and it does more than feed the printed reference: StreamHeader
// passes its `words` to DeclaredWords to read the options, so an edit to a word here also changes
// how an instance is configured.
const Reference& stream_header_reference() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls do no work.
  static const Reference r = [] {
    Reference x;
    x.type = "SVHDR";
    x.title = "stream header of a SELVA model";
    x.summary =
        "The streams a SELVA model exchanges with this library's models: material streams in and "
        "out, each in a SELVA stream's form, and information streams (heat, work), laid out in one "
        "block closed by a single row that fixes its last variable at 1.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words. Both forms check the streams alike: a component given "
        "twice in a material stream's list, a material stream without components, and a header "
        "without any stream (no IN or OUT row and no information stream), count an error with the "
        "reader's box.";
    x.units = "SELVA streams in SI: kmol/s (component flows in the FLOW form), K, Pa, J/kmol, m3/kmol.";
    x.held_note = "The inlet material and information streams.";
    // The constructor reads MAXSTR and LDC before it sizes the tables, which is why both count
    // with a file too: at 10 and 20 each side holds 10 * 20 = 200 component indices. More IN or
    // OUT rows than MAXSTR throw an OptionError.
    x.words = {
        {"IN", "", "the components of each inlet material stream, by identifier or name, a row each"},
        {"OUT", "", "the same of each outlet material stream"},
        {"INFOIN, INFOOUT", "0", "inlet and outlet information streams (at most MAXSTR)", "range 0.."},
        {"STYPE", "1", "the SELVA stream form: 1 FLOW, -1 FRACTION", "codes 1,-1"},
        {"MAXSTR", "10", "the capacity of each side's tables (with a file too)", "range 1.."},
        {"LDC", "20", "the capacity of a component list (with a file too)", "range 1.."},
    };
    // The reader compares words by their first four characters, so FRACTION is recognised by FRAC.
    x.keywords = {
        {"MODEL TYPE", "SVHDR", "the model the file is for"},
        {"SELVA STREAM TYPE", "FLOW, FRACTION", "the streams' form"},
        {"STREAM COMPONENTS", "component names", "every material stream's components, unless given per stream"},
        {"INLET MATERIAL STREAMS, OUTLET MATERIAL STREAMS", "a count", "material streams"},
        {"INLET STREAM n COMPONENTS, OUTLET STREAM n COMPONENTS", "component names", "stream n's components"},
        {"INLET INFORMATION STREAMS, OUTLET INFORMATION STREAMS", "a count", "information streams"},
        {"INLET MATERIAL STREAM n NAME, ... INFORMATION STREAM n NAME", "a name", "a stream's name"},
        {"INLET INFORMATION STREAM n TYPE", "HEAT, WORK ...", "an information stream's kind"},
    };
    // These names must agree with the labels StreamHeader::labels() builds, where UNITY comes
    // last.
    x.variables = {
        {"INFO_IN*", "an inlet information stream's value"},
        {"INFO_OUT*", "an outlet information stream's value"},
        {"UNITY", "the block's last variable, fixed at 1 by its row"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    x.held = {"IN*"};
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE"};
    // Inlet 1 and the outlet take the three-component header list, while inlet 2 keeps its own
    // two. KAV_SVHDRNMZ then gives (3+3) + (2+3) + (3+4) = 18 stream variables, plus one
    // information stream and the last variable: NVAR = 20.
    x.example.file =
        "MODEL TYPE = SVHDR\n"
        "SELVA STREAM TYPE = FLOW\n"
        "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n"
        "INLET MATERIAL STREAMS = 2\n"
        "INLET STREAM 2 COMPONENTS = TOLUENE, BENZENE\n"
        "INLET INFORMATION STREAMS = 1\n"
        "INLET INFORMATION STREAM 1 TYPE = HEAT\n"
        "OUTLET MATERIAL STREAMS = 1\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
