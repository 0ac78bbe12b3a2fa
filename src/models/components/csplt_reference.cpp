// The component splitter's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the component splitter's reference entry: descriptive texts, tables of option words, file
// keywords, variables and streams, and a worked example. A lambda fills a local object and its
// result initialises a function-local static, so the work is done on the first call and later
// calls return the same object by const reference. C++ guarantees that this initialisation runs
// once even when threads make the first call together. The texts state rules that the residual
// code applies, such as phase codes, duty sign and split fractions, so a change there needs the
// matching row changed here.
const Reference& csplt_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "CSPLT";
    x.title = "component splitter";
    // Adjacent literals are joined with nothing between them, so each piece that runs on must
    // carry its own trailing space.
    x.summary =
        "Splits every inlet component among several outlets, each with its own component list, "
        "phase and flash block; a component in several outlets is shared by split fractions.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words, which state what the file's statements state and pass "
        "the reader's checks with its boxes and counted errors (a component twice in a list, an "
        "outlet component the inlet lacks, no outlet, distributing ranges, free water outside one); "
        "CFBASIS, MFFLAG, SVCODE, HEAT, HEATIN, HEATOUT, SAMET and INPHASE apply in both forms.";
    // The std::string operand makes + a string concatenation; the literals after it are already
    // one literal by then. For the duty factor, 1000 lbmol/h losing 5 M Btu/lbmol gives 5000 M
    // Btu/h, and times 0.001 that is 5 MM Btu/h.
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h; mass flows in MASSUNIT (M lb/h by default, the internal "
              "unit) and volume flows in VOLUNIT, each by the factor of its unit; the duty in MM Btu/h "
              "(DUTYFAC 0.001 turns lbmol/h times M Btu/lbmol into it).";
    // This prose and the patterns in held below describe the same set of fixed variables, so they
    // have to change together.
    x.held_note =
        "The inlet, the outlets' temperature differences and pressure drops and the shares of the "
        "shared components: the solve finds the outlets and the duty.";
    // A row gives the word, a value text, its meaning and, for some words, the admitted values. In
    // LISTS semicolons part the streams: 1,2,3;1,2;2,3 is an inlet of three components and two
    // outlets, and component 2 stands in both outlet rows, so it is the one shared by split
    // fractions.
    x.words = {
        {"LISTS", "1,2,3;1,2;2,3",
         "component identifiers or names of the inlet, then of each outlet: the rows after the first give "
         "the outlet count (at most 50), an empty outlet row takes the inlet's list; a component twice in a "
         "list, an outlet component the inlet lacks and no outlet are refused with the reader's boxes"},
        {"CLASS", "MIXED", "the stream class's substreams (at most two)"},
        {"LISTS2", "", "the second substream's lists, one row per stream (as many rows as LISTS)"},
        {"PHASE", "1 each",
         "each outlet's phase code (the last given for the outlets after it; a flashed code the flash "
         "block has no case for is refused, and one given beyond the outlets with the reader's box)",
         "phase"},
        {"NFW", "0 each", "each outlet's free-water word: the place of water in its list"},
        {"MASSUNIT", "M LB/H", "the unit of the outlets' mass flows (its factor follows); one of another class is refused"},
        {"MASSFAC", "",
         "the mass-flow factor: the factor of MASSUNIT, or alone the registry's unit of that factor (a factor no "
         "unit has, or another than MASSUNIT's, is refused: the report prints the unit)",
         "real >0"},
        {"VOLUNIT", "", "the unit of volume flows (none: no volume flows); one of another class is refused"},
        {"VOLFAC", "", "the volume-flow factor, as MASSFAC for VOLUNIT", "real >0"},
        {"DUTYFAC", "0.001", "the duty's factor (0.001: MM Btu/h from lbmol/h times M Btu/lbmol)", "real >0"},
        {"DIST", "1,n", "the inlet's distributing range (positions in its list)"},
        {"HEAT", "0", "GEN_OPT word 29: 1 the duty's heat-stream form, the heat added", "codes 0,1"},
        {"HEATIN", "0", "inlet heat streams (with HEAT=1)", "range 0.."},
        {"HEATOUT", "0", "outlet heat streams (with HEAT=1)", "codes 0,1"},
        {"SAMET", "0", "1: every outlet at the first outlet's temperature", "codes 0,1"},
        {"CFBASIS", "",
         "per outlet, per inlet position: the basis of a component-flow variable (0 molar, 1 mass, "
         "2 liquid volume, other none)"},
        {"MFFLAG", "",
         "per outlet, per inlet position: 1 for a mass-fraction variable (CFBASIS and MFFLAG: at "
         "most one row per outlet)"},
        {"SVCODE", "", "per outlet: 2 a standard-volume total, 3 a fraction of the inlet flow"},
        {"INPHASE", "1", "the phase the host fills the inlet in (1 vapour, 2 liquid)", "codes 1,2"},
        {"FORMAT", "FULL", "the report's format (without a file): NONE no report, FULL every table, any other the flows"},
    };
    // The n in a keyword stands for an outlet number, as in OUTLET STREAM 2 PHASE in the example
    // below.
    x.keywords = {
        {"MODEL TYPE", "CSPLIT", "the model the file is for"},
        {"INLET STREAM COMPONENTS, STREAM COMPONENTS", "component names", "the inlet's components"},
        {"OUTLET STREAMS", "a count", "outlets"},
        {"OUTLET STREAM n COMPONENTS", "component names", "outlet n's components (none: the inlet's)"},
        {"OUTLET STREAM n PHASE", "VAPOR, LIQUID, MIXED ...", "outlet n's phase (none: MIXED)"},
        {"OUTLET STREAM n FIRST (LAST) DISTRIBUTING COMPONENT", "a component name", "outlet n's distributing range"},
        {"FREE WATER PHASE", "YES, NO", "each outlet with water flashes a free-water phase"},
        {"EXTENDED FLASH ALGORITHM", "YES, NO", "the flash blocks' extended algorithm"},
        {"MASS FLOW UNITS, VOLUME FLOW UNITS", "a unit", "the outlets' mass and volume flows"},
    };
    // An asterisk stands for the varying part of a name, such as the outlet number in OUT*.DT,
    // which covers OUT1.DT and OUT2.DT.
    x.variables = {
        {"OUT*.DT", "the outlet's temperature difference to the inlet"},
        {"OUT*.DP", "the outlet's pressure drop"},
        {"OUT*.SPLIT(*)", "the outlet's share of the component"},
        {"Q", "the duty (heat removed, or with HEAT=1 heat added)"},
        {"OUT*.CFLOW*", "a component flow of the outlet (by inlet position)"},
        {"OUT*.MFRAC*", "a mass fraction of the outlet (by inlet position)"},
        {"OUT*.TOTAL", "the outlet's total flow"},
        {"Q_IN*", "an inlet heat stream"},
        {"Q_NET", "the net duty"},
        {"Q_OUT*", "the outlet heat stream"},
    };
    x.streams = {
        {"IN", "the inlet"},
        {"OUT*", "an outlet"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    // Fits the two-outlet example. NBUTANE is in both outlets and so has two fractions but one
    // closing row, 1 - (f1 + f2) = 0. Holding outlet 1's share at 0.25 leaves outlet 2's to be
    // solved as 0.75; holding both would leave that row no free variable.
    x.held = {"IN*", "OUT1.DT", "OUT1.DP", "OUT2.DT", "OUT2.DP", "OUT1.SPLIT*"};
    x.example.components = {"PROPANE", "NBUTANE", "NPENTANE"};
    // The component names must be those listed just above. The statements say by name what the
    // LISTS text says by position, and each ends in a newline because the file is read as separate
    // lines.
    x.example.file =
        "MODEL TYPE = CSPLIT\n"
        "TITLE = Light ends split two ways\n"
        "INLET STREAM COMPONENTS = PROPANE, NBUTANE, NPENTANE\n"
        "OUTLET STREAMS = 2\n"
        "OUTLET STREAM 1 COMPONENTS = PROPANE, NBUTANE\n"
        "OUTLET STREAM 2 COMPONENTS = NBUTANE, NPENTANE\n"
        "OUTLET STREAM 1 PHASE = VAPOR\n"
        "OUTLET STREAM 2 PHASE = VAPOR\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
