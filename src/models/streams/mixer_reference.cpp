// The stream mixer's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

const Reference& mixer_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "MIXER";
    x.title = "stream mixer";
    x.summary =
        "Mixes several inlet streams into one outlet at the lowest inlet pressure (each inlet's "
        "pressure drop to it a variable), with a duty that closes the energy balance; the outlet "
        "may be flashed into its phases.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words; the words marked \"host\" apply in both forms.";
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h. Mass flows in MASSUNIT, volume flows in VOLUNIT, the duty "
              "DUTYFAC x lbmol/h x M Btu/lbmol (MM Btu/h by default). The report labels enthalpies M "
              "Btu/lbmol and duties MM Btu/h.";
    x.held_note =
        "The inlets and the duty: the solve finds the outlet and the first inlet's pressure drop "
        "(the other inlets' drops held).";
    x.words = {
        {"NIN", "2", "inlets (without a file; the file's INLET STREAMS otherwise)"},
        {"LISTS", "1,2,3 for every stream",
         "component identifiers or names of the first substream of each inlet, then of the outlet, "
         "a row each (without a file)"},
        {"CLASS", "MIXED", "the stream class's substreams, by name (host)"},
        {"LISTS2", "", "the second substream's lists, one row per inlet, then the outlet (host)"},
        {"SOLID", "", "the outlet's solid substream's components (host)"},
        {"PHASE", "1", "the outlet's phase code: 1 vapour, -1 liquid, 0 vapour-liquid (flashed), -2 two liquids"},
        {"NFW", "0", "the free-water component's position in the outlet list (0: none)"},
        {"HBAL", "-1", "the sign of the duty in the energy balance: -1 a heat loss, 1 a heat gain"},
        {"EXTENDED", "0", "1: the extended form (heat streams, the smoothed minimum inlet pressure)"},
        {"HEATIN, HEATOUT", "0", "inlet heat streams and an outlet heat stream (with EXTENDED=1)"},
        {"EQUALP", "0", "1: every inlet at the outlet's pressure"},
        {"STDVOL", "0", "1: standard volume flows"},
        {"SMOOTHING", "0.5", "smoothing of the minimum inlet pressure"},
        {"MASSUNIT", "LB/H", "the unit the report prints mass flows in"},
        {"VOLUNIT", "", "the unit of volume flows (none: no volume flows)"},
        {"MASSFAC, VOLFAC", "1", "the factors of the mass-flow and volume-flow rows (from lb/h and ft3/h)"},
        {"DUTYFAC", "1E-3",
         "the factor of the duty: flow x enthalpy (lbmol/h x M Btu/lbmol) into the duty (MM Btu/h)"},
        {"COMPACT", "0", "1: the compact form (component flows, sizes only)"},
        {"DIST", "all",
         "the distributing range of the outlet's flash (kept at phase codes 0 and 3; with free water at 0 only)"},
        {"KVL", "", "the K-value file the report appends to"},
        {"TITLE", "Mixer NAME", "the report's description"},
        {"FORMAT", "FULL", "the report's format: FULL, BRIEF or NONE"},
        {"TRACE", "0", "the trace level"},
        {"MAXIN", "", "the host's capacity of inlets (with a file; default the inlet count)"},
        {"LDC", "", "the host's capacity of a component list (default the longest list)"},
    };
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
    x.general_keywords = true;
    x.thermo_keywords = true;
    x.held = {"IN*", "!IN1.DP", "Q_DUTY"};
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE"};
    x.example.words = {"NIN=2", "LISTS=1,2,3;1,2,3;1,2,3", "PHASE=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
