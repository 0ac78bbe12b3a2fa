// The stream specification's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

const Reference& strm_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "STRM";
    x.title = "stream specification";
    x.summary =
        "A stream given by its flow, state and composition in the units a user states it in (mass, "
        "molar or volume fractions, percents, flows), optionally an inlet passed through with a "
        "temperature change, a pressure drop and a duty; flashed into its phases at a flashed "
        "phase code.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words; the words marked \"host\" apply in both forms.";
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h. Mass and volume flows in MASSUNIT and VOLUNIT.";
    x.held_note =
        "A passed-through inlet with its temperature change and pressure drop: the solve finds the "
        "stream and the duty. A stream given by its own values holds its flow, state and "
        "composition values.";
    x.words = {
        {"LIST", "1,2,3", "the first substream's components, by identifier (without a file; at least one)"},
        {"PHASE", "-1", "the phase code (without a file): 1 vapour, -1 liquid, 0 flashed, -2 two liquids"},
        {"NFW", "0", "the place of WATER in LIST, 0 none (without a file)"},
        {"COMPUNIT", "4", "the composition-unit code of every substream, 1 to 12 (without a file)"},
        {"PASSTHRU", "0", "1: an inlet passed through (without a file)"},
        {"NORMALIZE", "0", "1: the passed-through composition normalised (without a file)"},
        {"STDVOL", "0", "1: standard volume flows"},
        {"MASSUNIT", "LB/H", "the unit of the mass flows, which the report prints"},
        {"VOLUNIT", "CFM", "the unit of the volume flows, which the report prints"},
        {"MASSFAC, VOLFAC", "the units'",
         "the factors of the mass-flow and volume-flow rows: by default those of the units (from "
         "lb/h and ft3/h); a factor given alone must be a unit's, one given with its unit that "
         "unit's"},
        {"COMPFAC", "1", "the factor of the flow-unit composition rows"},
        {"COMPTEXT", "Wtpct", "the report's composition heading"},
        {"TITLE", "Stream NAME", "the report's description"},
        {"FORMAT", "FULL", "the report's format"},
        {"KVL", "", "the K-value file the report appends to"},
        {"DIST", "all",
         "the distributing range of the stream's flash (kept at phase codes 0 and 3; with free water at 0 only)"},
        {"CLASS", "MIXED", "the stream class's substreams (host)"},
        {"LIST2", "", "the second substream's components (host)"},
        {"SOLID", "", "the solid block's components (host)"},
        {"SG", "", "specific gravities of the first substream's components in place of the databank's (host)"},
        {"COMPLEMENTARITY", "0", "1: GEN_OPT word 31, the phase fractions as model variables (host)"},
        {"COMPACT", "0", "1: the compact form, sizes only (host)"},
        {"LDC", "", "the capacity of the component tables (host)"},
    };
    x.keywords = {
        {"MODEL TYPE", "STREAM", "the model the file is for"},
        {"STREAM COMPONENTS", "component names", "the components"},
        {"COMPOSITION UNITS", "MFRAC, MPCT, WFRAC, WTPCT, VFRAC, VPCT, MOLE, MASS, VOLUME flows ...",
         "the unit of the composition values"},
        {"COMPOSITION", "values", "the composition, one value per component"},
        {"FLOW RATE (unit)", "a value", "the flow, in the unit in parentheses"},
        {"TEMPERATURE (unit), PRESSURE (unit)", "a value", "the state, in the units in parentheses"},
        {"OUTLET PHASE, PHASE", "VAPOR, LIQUID, MIXED ...", "the phase"},
        {"PASS THRU STREAM", "YES, NO", "an inlet passed through"},
        {"NORMALIZE INLET STREAM", "YES, NO", "the inlet's composition normalised"},
        {"MASS FLOW UNITS, VOLUME FLOW UNITS", "a unit", "the flow units (the factors follow)"},
        {"FREE WATER PHASE", "YES, NO", "a free-water phase"},
        {"EXTENDED FLASH ALGORITHM", "YES, NO", "the flash's extended algorithm"},
    };
    x.variables = {
        {"*.SPEC(*)", "the composition value of a component, in the composition unit"},
        {"*.SPECSUM", "the sum of the composition values"},
        {"*.Z", "compressibility factor"},
        {"IN.DUTY", "the duty added to the passed-through inlet"},
        {"SOL.*", "the solid block"},
        {"IN*.DUTY", "the duty added to the passed-through inlet (its substream's)"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    x.held = {"IN*", "!IN.DUTY"};
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE"};
    x.example.words = {"LIST=1,2,4", "PASSTHRU=1", "PHASE=-1", "COMPFAC=2"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
