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
        "`FOLDER`, else from option words; the words marked \"host\" apply in both forms. Both forms "
        "run the reader's checks after the statements: a stream without components, free water "
        "outside the distributing range or in a list of one component, and a distributing range "
        "kept at a flashed code whose first component follows its last count an error with the "
        "reader's box.";
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h. Mass and volume flows in MASSUNIT and VOLUNIT.";
    x.held_note =
        "A passed-through inlet with its temperature change and pressure drop: the solve finds the "
        "stream and the duty. A stream given by its own values holds its flow, state and "
        "composition values.";
    x.words = {
        {"LIST", "1,2,3", "the first substream's components, by identifier or name (without a file; at least one)"},
        {"PHASE", "-1",
         "the phase code (without a file): 1 vapour, -1 liquid, 0 flashed to vapour and liquid, -2 to two "
         "liquids, 3 to vapour, liquid and a water-rich liquid, -4 one phase without equilibrium",
         "phase 1,-1,0,-2,3,-4"},
        {"NFW", "0", "the place of WATER in LIST, 0 none (without a file)", "range 0.."},
        {"COMPUNIT", "4",
         "the composition-unit code of every substream (without a file): 1 to 8 mole, mass, liquid volume and "
         "standard liquid volume fractions and percents, 9 to 12 component molar, mass, volume and standard "
         "volume flows",
         "range 1..12"},
        {"PASSTHRU", "NO", "an inlet passed through (without a file)", "flag"},
        {"NORMALIZE", "NO", "the passed-through composition normalised (without a file)", "flag"},
        {"STDVOL", "NO", "standard volume flows", "flag"},
        {"MASSUNIT", "LB/H", "the unit of the mass flows, which the report prints"},
        {"VOLUNIT", "CFM", "the unit of the volume flows, which the report prints"},
        {"MASSFAC, VOLFAC", "the units'",
         "the factors of the mass-flow and volume-flow rows: by default those of the units (from "
         "lb/h and ft3/h); a factor given alone must be a unit's, one given with its unit that "
         "unit's",
         "real >0"},
        {"COMPFAC", "1", "the factor of the flow-unit composition rows (codes 9 to 12)", "real >0"},
        {"COMPTEXT", "the code's unit",
         "the report's composition heading: by default the code's fraction or percent word (Mfrac, Molpct, "
         "Wfrac, Wtpct, Vfrac, Volpct, Svfrac, Stdvpct), for the flow codes the flow's unit (lbmol/h, MASSUNIT, "
         "VOLUNIT, STD VOLUNIT)"},
        {"TITLE", "Stream NAME", "the report's description"},
        {"FORMAT", "FULL", "the report's format: FULL, NONE (only the K-values), any other text a shorter report"},
        {"KVL", "", "the K-value file the report appends to"},
        {"DIST", "all",
         "the distributing range of the stream's flash, by places in LIST (kept at phase codes 0 and 3; with "
         "free water at 0 only)"},
        {"CLASS", "MIXED", "the stream class's substreams (host)"},
        {"LIST2", "", "the second substream's components (host)"},
        {"SOLID", "", "the solid block's components (host)"},
        {"SG", "", "specific gravities of the first substream's components in place of the databank's (host)"},
        {"COMPLEMENTARITY", "NO", "GEN_OPT word 31, the phase fractions as model variables (host)", "flag"},
        {"COMPACT", "NO", "the compact form, sizes only (host)", "flag"},
        {"LDC", "20", "the capacity of the component tables (host)", "range 1.."},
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
