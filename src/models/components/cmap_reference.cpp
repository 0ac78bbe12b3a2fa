// The component mapper's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Returns the one reference record of this model. A lambda fills a local Reference and its result
// initialises a function-local static, so the work is done on the first call and later calls hand
// back the same object. C++ makes that initialisation happen once even with concurrent first
// calls, and callers may keep the reference until static objects are destroyed at exit.
const Reference& cmap_reference() {
  static const Reference r = [] {
    Reference x;
    // The same word stands as a separate literal in the MODEL TYPE keyword entry and in the
    // example file below, so a change has to be made in all three places.
    x.type = "CMAP";
    x.title = "component mapper";
    x.summary =
        "Maps an inlet stream's components onto another list (by inlet component, by outlet "
        "component or by reordering), lumping several into one with relative factors, skewing, and "
        "the lump's calculated properties, and flashes the result.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER` (NDIST, DIST, NKNOT, HEAT, HEATIN, HEATOUT and INPHASE apply then too), else "
        "from option words, which state what the file's statements state and pass the reader's "
        "checks with its boxes and counted errors: a component twice in a list, an inlet component "
        "no slot maps, a NOREL component the outlet lacks, a slot outside the lists, reorder mode "
        "with lists of different lengths or with slots.";
    // The std::string conversion makes + a string concatenation. The adjacent literals are joined
    // at compile time and no blank is put before "Molar flows", so the shared text has to bring
    // its own separator.
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h, mass flows in M lb/h and enthalpy flows and the apparent "
              "heat in MM Btu/h: the internal units, whose factors the configuration takes from the "
              "units registry and whose names the report prints.";
    // Says in words what x.held lists near the end of the function; the two have to change
    // together.
    x.held_note = "The inlet, the temperature change and the pressure drop: the solve finds the outlet.";
    // Each entry gives the option word, its default, the description and, where there is one, the
    // kind of value ("flag", "codes 0,1", "range 0.."). Neighbouring literals without a comma
    // merge silently, so a lost comma shifts the fields after it. One knot is refused because
    // skewing interpolates between two neighbouring knots.
    x.words = {
        {"IN, OUT", "",
         "component identifiers or names of the inlet and of the outlet lists (OUT defaults to IN); a component "
         "given twice in a list is refused with the reader's box"},
        {"SLOTS", "",
         "explicit mapping slots, pairs (inlet component, outlet component) separated by `;`, before the "
         "default slots; a slot whose component is not in its list is refused"},
        {"DEFAULT", "YES", "NO: no default slots of components in both lists", "flag"},
        {"MODE", "2",
         "the mapping mode: 1 reorder (lists of one length, no SLOTS), 2, 3 and 4 the slots' mapping",
         "codes 1,2,3,4"},
        {"CALC", "",
         "CMAP_OPT words 1 to 8, each 0 or 1: relative weight, mole, volume fractions, SG, MW, atoms, VABP, MABP",
         "codes 0,1"},
        {"DIFF", "NO", "YES: the calculated properties set against the database values", "flag"},
        {"NOREL", "", "outlet components without relative factors (equal shares); one the outlet lacks is refused"},
        {"PHASE", "1", "the outlet's phase code", "phase"},
        {"NFW", "0", "the place of WATER in OUT (0: no free water)"},
        {"NDIST", "0", "distribution weights (with distribution codes, no split inlet and no knots)", "range 0.."},
        {"DIST", "", "each outlet component's distribution code, 0, 1, 2 or 3; another code is refused"},
        {"NKNOT", "0",
         "skewing knots: 0, or at least 2 over lists of one length without a split inlet; 1 is refused",
         "range 0.."},
        {"HEAT", "0", "GEN_OPT word 29: 1 the clipped-fraction flash and the apparent heat a gain", "codes 0,1"},
        {"HEATIN", "0", "inlet heat streams", "range 0.."},
        {"HEATOUT", "0", "outlet heat streams", "codes 0,1"},
        {"INPHASE", "1", "the phase the host fills the inlet in (1 vapour, 2 liquid)", "codes 1,2"},
        {"FORMAT", "FULL",
         "the report's format (without a file): NONE no report, SUMMARY pages 1 to 3, any other the full report"},
    };
    // Each entry gives the statement, the values it takes and its meaning. The lower-case `name`
    // in a statement is a place for a component, as in OUTLET COMPONENT NPENTANE of the example
    // file. The CALC OUTLET entry gathers several statements that take the same YES or NO.
    x.keywords = {
        {"MODEL TYPE", "CMAP", "the model the file is for"},
        {"INLET STREAM COMPONENTS", "component names", "the inlet's list"},
        {"OUTLET STREAM COMPONENTS", "component names", "the outlet's list"},
        {"OUTLET COMPONENT name", "component names", "inlet components mapped onto it"},
        {"INLET COMPONENT name", "component names", "outlet components it is mapped onto"},
        {"MAPPING MODE", "REORDER, GENERAL, LOW TO HIGH, HIGH TO LOW", "the mapping mode (GENERAL by default)"},
        {"USE DEFAULT MAPPING", "YES, NO", "default slots"},
        {"NO RELATIVE FACTOR COMPONENTS", "component names", "equal shares (after the outlet's list)"},
        {"CALC OUTLET RELATIVE WFRAC (MFRAC, VFRAC), CALC OUTLET MW, CALC OUTLET SG, CALC OUTLET "
         "ATOM, CALC OUTLET VABP, CALC OUTLET MABP",
         "YES, NO", "the calculated quantities"},
        {"CALC LUMP DIFF", "YES, NO", "differences against the database"},
        {"UPDATE AT INFO", "YES, NO", "the update at information time"},
        {"OUTLET PHASE", "VAPOR, LIQUID, MIXED ...", "the outlet's phase (none: MIXED)"},
        {"FREE WATER PHASE", "YES, NO", "the outlet's flash separates free water"},
        {"EXTENDED FLASH ALGORITHM", "YES, NO", "the flash's extended algorithm"},
    };
    // The sign of Q follows the HEAT option: the residuals set Q to HIN - HOUT when it is 0 and to
    // HOUT - HIN when it is 1. With HIN 10 and HOUT 7, Q is 3 in the first case and -3 in the
    // second.
    x.variables = {
        {"MASS.IN", "mass flow of the inlet"},
        {"MASS.OUT", "mass flow of the outlet"},
        {"HIN", "enthalpy flow of the inlet"},
        {"HOUT", "enthalpy flow of the outlet"},
        {"MW.IN", "molecular weight of the inlet"},
        {"MW.OUT", "molecular weight of the outlet"},
        {"CMASS.IN(*)", "mass flow of the component in the inlet"},
        {"CMASS.OUT(*)", "mass flow of the component in the outlet"},
        {"Q", "apparent heat that closes the energy balance"},
        {"DT", "temperature change"},
        {"DP", "pressure drop"},
        {"RELW(*)", "relative weight fraction of a slot"},
        {"RELM(*)", "relative mole fraction of a slot"},
        {"RELV(*)", "relative volume fraction of a slot"},
        {"WOVERMW(*)", "weight over molecular weight of a slot"},
        {"MW(*)", "molecular weight of an outlet component"},
        {"SG(*)", "specific gravity of an outlet component"},
        {"KNOT*", "a skewing knot"},
        {"SKEW.*", "the skewing"},
        {"ATOM*", "an atom count"},
        {"VABP*", "volume-average boiling point"},
        {"MABP*", "mole-average boiling point"},
        {"DIST.KEEP", "share the distribution keeps"},
        {"DIST.REST", "share of the rest"},
        {"DIST.W(*)", "a distribution weight"},
        {"DIST.NORM", "the weights' normalisation"},
        {"Q_IN*", "an inlet heat stream"},
        {"Q_NET", "the net duty"},
        {"Q_OUT", "the outlet heat stream"},
        {"SPLIT(*)", "a split factor of a slot"},
    };
    x.streams = {
        {"IN", "the inlet"},
        {"OUT", "the outlet"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    // With these held, the outlet's state follows from the inlet's: 100 F and a DT of 10 give 110
    // F. DP is added to the inlet pressure when HEAT is 0 and subtracted when it is 1, so 50 psia
    // and a DP of 5 give 55 or 45.
    x.held = {"IN*", "DT", "DP"};
    x.example.components = {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"};
    // USE DEFAULT MAPPING is not stated, so the example leans on the default slots: the three
    // outlet components take their namesakes and the OUTLET COMPONENT statement adds NHEXANE to
    // NPENTANE. Inlet flows of 2 and 1 M lb/h of these two make a lump of 3. Each literal ends in
    // \n because the pieces join into one string, where two statements would otherwise run
    // together.
    x.example.file =
        "MODEL TYPE = CMAP\n"
        "TITLE = Light ends with a C5+ lump\n"
        "INLET STREAM COMPONENTS = PROPANE, NBUTANE, NPENTANE, NHEXANE\n"
        "OUTLET STREAM COMPONENTS = PROPANE, NBUTANE, NPENTANE\n"
        "OUTLET COMPONENT NPENTANE = NHEXANE\n"
        "CALC OUTLET RELATIVE WFRAC = YES\n"
        "CALC OUTLET RELATIVE MFRAC = YES\n"
        "CALC OUTLET MW = YES\n"
        "CALC OUTLET SG = YES\n"
        "CALC LUMP DIFF = NO\n"
        "OUTLET PHASE = VAPOR\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
