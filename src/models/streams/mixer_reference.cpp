// The stream mixer's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the help record for the mixer model: its option words with defaults and checks, the file
// keywords, the variable and stream names, what a solve holds fixed, and a small worked example.
// Everything here is plain data, so a change to a default or a code in the model needs the same
// change made by hand in these texts. Callers get a reference to one shared, constant record that
// is built on the first call.
const Reference& mixer_reference() {
  // The lambda runs once, when control first passes here, and C++ guarantees that even with
  // several threads calling. The object lasts until the program ends, so callers may keep the
  // returned reference.
  static const Reference r = [] {
    Reference x;
    x.type = "MIXER";
    x.title = "stream mixer";
    x.summary =
        "Mixes several inlet streams into one outlet at the lowest inlet pressure (each inlet's "
        "pressure drop to it a variable), with a duty that closes the energy balance; the outlet "
        "may be flashed into its phases.";
    // This sentence defines the marks used in the word table below, so each new word there needs
    // "(host)" if it also applies beside a file, or "(without a file)" if the file replaces it.
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words; the words marked \"host\" apply in both forms.";
    // The explicit std::string makes the + a string concatenation; the literals after it are
    // merged into one beforehand. For the default duty factor, 1000 lbmol/h times 2 M Btu/lbmol is
    // 2000, and times 1E-3 gives 2 MM Btu/h.
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h. Mass flows in MASSUNIT, volume flows in VOLUNIT, the duty "
              "DUTYFAC x lbmol/h x M Btu/lbmol (MM Btu/h by default). The report labels enthalpies M "
              "Btu/lbmol and duties MM Btu/h.";
    x.held_note =
        "The inlets and the duty: the solve finds the outlet and the first inlet's pressure drop "
        "(the other inlets' drops held).";
    // Each row is the word, its default as text, its meaning and, where a value can be checked, a
    // rule such as "range 1..", "codes -1,1", "flag" or "real". Rows without a rule leave that
    // last member at its default. The defaults are display text only, such as "the units'" or
    // "Mixer NAME", so not every one is a value that can be typed in.
    x.words = {
        {"NIN", "2", "inlets, at most MAXIN (without a file; the file's INLET STREAMS otherwise)", "range 1.."},
        {"LISTS", "1,2,3 for every stream",
         "component identifiers or names of the first substream of each inlet, then of the outlet: NIN + 1 "
         "rows (without a file)"},
        {"CLASS", "MIXED", "the stream class's substreams, by name (host)"},
        {"LISTS2", "", "the second substream's lists, one row per inlet, then the outlet (host)"},
        {"SOLID", "", "the outlet's solid substream's components (host)"},
        {"PHASE", "1",
         "the outlet's phase code: 1 vapour, -1 liquid, 0 vapour-liquid (flashed), -2 two liquids, 3 "
         "vapour-liquid-free water, -4 one phase without equilibrium, -3 no flash (without a file)",
         "phase"},
        {"NFW", "0", "the free-water component's position in the outlet list, water's (0: none; without a file)",
         "range 0.."},
        {"HBAL", "-1", "the sign of the duty in the energy balance: -1 a heat loss, 1 a heat gain (without a file)",
         "codes -1,1"},
        {"EXTENDED", "NO",
         "YES: the extended form (heat streams, the smoothed minimum inlet pressure), which also flashes the "
         "outlet by the clipped-fraction formulation (host)",
         "flag"},
        {"HEATIN", "0", "inlet heat streams (with EXTENDED=YES; without a file)", "range 0.."},
        {"HEATOUT", "0", "an outlet heat stream (with EXTENDED=YES; without a file)", "codes 0,1"},
        {"EQUALP", "NO", "YES: every inlet, after its pressure drop, at the first inlet's pressure (host)", "flag"},
        {"STDVOL", "NO", "YES: standard volume flows (without a file)", "flag"},
        {"SMOOTHING", "0.5", "smoothing of the minimum inlet pressure (its square enters; host)", "real"},
        {"MASSUNIT", "LB/H", "the unit of the mass flows, which the report prints (without a file)"},
        {"VOLUNIT", "", "the unit of the volume flows, which the report prints (none: no volume flows; without a file)"},
        {"MASSFAC, VOLFAC", "the units'",
         "the factors of the mass-flow and volume-flow rows (from lb/h and ft3/h): the unit's; a factor given "
         "alone must be a unit's, that unit then (without a file)"},
        {"DUTYFAC", "1E-3",
         "the factor of the duty: flow x enthalpy (lbmol/h x M Btu/lbmol) into the duty (MM Btu/h; without a "
         "file)",
         "real >0"},
        {"COMPACT", "NO", "YES: the compact form (component flows, sizes only; host)", "flag"},
        {"DIST", "all",
         "the distributing range of the outlet's flash, first and last position in the outlet list (kept at "
         "phase codes 0 and 3; with free water at 0 only; without a file)"},
        {"KVL", "", "the K-value file the report appends to (without a file)"},
        {"TITLE", "Mixer NAME", "the report's description (without a file)"},
        {"FORMAT", "FULL",
         "the report's format: FULL adds the compositions, NONE prints no page, any other text the tables "
         "alone (without a file)"},
        {"TRACE", "0", "the trace level (without a file)", "range 0.."},
        {"MAXIN", "10", "the host's capacity of inlets (host)", "range 1.."},
        {"LDC", "20", "the host's capacity of a component list (host)", "range 1.."},
    };
    // These are the file's counterparts of words marked "(without a file)": INLET STREAMS replaces
    // NIN, OUTLET PHASE replaces PHASE, and ENTHALPY BALANCE replaces HBAL.
    x.keywords = {
        {"MODEL TYPE", "MIXER or FLASH", "the model the file is for"},
        {"INLET STREAMS", "a count", "inlets"},
        {"STREAM COMPONENTS", "component names", "every stream's components, unless given per stream"},
        {"STREAM n COMPONENTS", "component names", "inlet n's components"},
        {"OUTLET STREAM COMPONENTS", "component names", "the outlet's components"},
        {"OUTLET PHASE", "VAPOR, LIQUID, MIXED ...", "the outlet's phase"},
        {"ENTHALPY BALANCE", "LOSS, GAIN", "the sign of the duty"},
        {"MASS FLOW UNITS, VOLUME FLOW UNITS", "a unit", "the flow units (the factors follow)"},
        {"FREE WATER PHASE", "YES, NO", "a free-water phase in the flashed outlet"},
        {"EXTENDED FLASH ALGORITHM", "YES, NO", "the flash's extended algorithm"},
    };
    // HBAL changes the sign of Q_DUTY, not the physics. If outlet minus inlet enthalpy flow is
    // -2000 and DUTYFAC is 1E-3, the energy row gives Q_DUTY = 2 with HBAL -1 and -2 with HBAL 1.
    x.variables = {
        {"IN*.DP", "pressure drop from the inlet to the outlet"},
        {"Q_DUTY", "the duty: heat lost (HBAL -1) or gained (HBAL 1)"},
        {"Q_IN*", "an inlet heat stream"},
        {"Q_OUT", "the outlet heat stream"},
        {"Q_NET", "the net duty"},
        {"PMIN", "the smoothed minimum of the inlet pressures"},
        {"OUT.STDV", "standard volume flow of the outlet"},
        {"DP_OUT", "pressure drop from the inlets to the outlet"},
        {"*SOLID.FRAC", "solid fraction of the outlet's solid block"},
    };
    x.streams = {
        {"VAP", "the flashed outlet's vapour (its second liquid at phase code -2) with what the entrainment "
                "options carry into it"},
        {"LIQ", "the flashed outlet's liquid with what the entrainment options carry into it"},
        {"WAT", "the flashed outlet's free water with what the entrainment options carry into it"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    // Keep this in step with held_note: the leading "!" takes the first inlet's drop back out of
    // what "IN*" holds. With two inlets at 100 and 80 and the second drop held at 0, the pressure
    // rows give an outlet at 80 and a first drop of 20.
    x.held = {"IN*", "!IN1.DP", "Q_DUTY"};
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE"};
    // LISTS needs NIN + 1 rows, split by semicolons: two for the inlets and a last one for the
    // outlet. PHASE=1 is a vapour outlet, so the example runs without a flash.
    x.example.words = {"NIN=2", "LISTS=1,2,3;1,2,3;1,2,3", "PHASE=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
