// The stream specification's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the descriptive entry for the STRM model: its texts, the tables of option words,
// configuration keywords and variable patterns, the held list, the notes and one example. Callers
// share a single constant object. Nothing here computes a stream; the texts restate what the
// sizes, positions and residual rows do, so the codes, signs and factors they quote have to change
// along with those routines. The composition codes appear in the words, the keywords and the
// notes, and a changed code touches all three.
const Reference& strm_reference() {
  // The language runs this initialiser once, on the first call, even when several threads arrive
  // together, so the lambda can fill the object step by step before it becomes constant.
  static const Reference r = [] {
    Reference x;
    x.type = "STRM";
    x.title = "stream specification";
    x.summary =
        "A stream given by its flow, state and composition in the units a user states it in (mass, "
        "molar or volume fractions, percents, flows), optionally an inlet passed through with a "
        "temperature change, a pressure change and a duty; flashed into its phases at a flashed "
        "phase code.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words; the words marked \"host\" apply in both forms. Both forms "
        "run the reader's checks after the statements: a stream without components, free water "
        "outside the distributing range or in a list of one component, and a distributing range "
        "kept at a flashed code whose first component follows its last count an error with the "
        "reader's box.";
    // The std::string wrapper makes the + join text. The literal opens without a space, so a gap
    // between the two sentences has to come from the end of kThermoOptionUnits.
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h. Mass and volume flows in MASSUNIT and VOLUNIT.";
    // Says in words what x.held gives as patterns; the two have to change together.
    x.held_note =
        "A passed-through inlet with its temperature change and pressure change held: the solve finds the "
        "stream and the duty. A stream given by its own values holds its flow, state and "
        "composition values.";
    // An entry gives a name, a default and a meaning, and in some cases a fourth string with the
    // accepted form, such as a range or a flag. COMPUNIT's range is the one composition_rows
    // accepts: it answers another code with a box and ends the call. LDC is the step between
    // substreams in the component tables, so at 20 the second substream's identifiers start 20
    // entries after the first's.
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
        {"COMPFAC", "the unit's",
         "the factor of the flow-unit composition rows (codes 9 to 12; unread at the others): by default "
         "that of COMPTEXT's unit from the flow's; a factor given alone must be a unit's, one given with "
         "COMPTEXT that unit's",
         "real >0"},
        {"COMPTEXT", "the code's unit",
         "the unit the composition values are in, which the report heads them with: the code's fraction or "
         "percent word (Mfrac, Molpct, Wfrac, Wtpct, Vfrac, Volpct, Svfrac, Stdvpct, in any case), for the flow "
         "codes a flow unit of the code's class (STD before it allowed for 12), by default the flow's own "
         "(lbmol/h, MASSUNIT, VOLUNIT), headed by the unit's name as the reader heads it"},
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
    // The values of COMPOSITION UNITS stand in code order: MFRAC is 1 and STDVPCT is 8, then the
    // molar, mass, volume and STD volume flow units are 9 to 12. Keep that order, since the entry
    // refers to the codes as 1 to 12 and the notes number them the same way.
    x.keywords = {
        {"MODEL TYPE", "STREAM", "the model the file is for"},
        {"STREAM COMPONENTS", "component names", "the components"},
        {"COMPOSITION UNITS",
         "MFRAC, MOLPCT, WFRAC, WTPCT, VFRAC, VOLPCT, SVFRAC, STDVPCT, a molar, mass or volume flow unit, STD and a "
         "volume flow unit",
         "the unit of the composition values (codes 1 to 12, Notes)"},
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
    // The names are patterns with * as the wildcard. The IN. entries point to the notes, while the
    // IN*. ones word the same variables for a substream's inlet. The signs follow the rows: an
    // inlet heat flow of 500 and an outlet one of 700 give a duty of 500 - 700 = -200.
    x.variables = {
        {"*.SPEC(*)", "the composition value of a component, in the composition unit"},
        {"*.SPECSUM", "the sum of the composition values"},
        {"*.Z", "compressibility factor"},
        {"IN.DUTY", "the heat taken from the passed-through inlet: heating is negative (Notes)"},
        {"IN.DT", "the temperature change added to IN's: OUT.T = IN.T + IN.DT"},
        {"IN.DP", "the pressure change added to IN's: OUT.P = IN.P + IN.DP, a drop negative (Notes)"},
        {"SOL.*", "the solid block"},
        {"IN*.DUTY", "the heat taken from the passed-through inlet (its substream's): heating is negative"},
        {"IN*.DT", "the temperature change added to the inlet's (its substream's)"},
        {"IN*.DP", "the pressure change added to the inlet's (its substream's): a drop negative"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    // The inlet is held except for its duty, which the enthalpy row yields. No residual row
    // determines the inlet's own enthalpy, so it has to stay held. Holding the duty as well would
    // leave that row without an unknown of its own, because the outlet's flow and enthalpy follow
    // from other rows.
    x.held = {"IN*", "!IN.DUTY"};
    // Adjacent literals join into one string, so only the comma after a text separates the two
    // notes. Shares need no scaling because, without pass-through, the row C * y - Y * cj gives y
    // / Y = cj / C: values 20, 30, 50 and 0.2, 0.3, 0.5 mean the same composition. Codes 9 to 12
    // add a row that ties the sum to a flow, which is why they set the flow too.
    x.notes = {
        "Signs of a passed-through inlet. Its rows are OUT.T = IN.T + IN.DT, OUT.P = IN.P + IN.DP and "
        "IN.H x IN.FLOW - IN.DUTY = OUT.H x OUT.FLOW (with OUT.FLOW = IN.FLOW). IN.DT and IN.DP are changes "
        "added to the inlet's values: IN.DP = 150 raises the pressure by 150 psi, and a drop of 5 psi is IN.DP = "
        "-5 (the valve's and the mixer's DP are drops, subtracted). IN.DUTY is the heat taken from the stream, "
        "in lbmol/h times the molar enthalpy's unit (M Btu/h from option words): a stream heated has a "
        "negative IN.DUTY. tools/examples/solve_stream.case passes a liquid through 20 F warmer (IN.DT = 20) "
        "and 5 psi lower (IN.DP = -5) and finds IN.DUTY = -212.8 M Btu/h.",
        "Composition units, the code of COMPUNIT (from a file, the COMPOSITION UNITS keyword's word): 1 MFRAC "
        "mole fractions; 2 MOLPCT mole percent; 3 WFRAC mass fractions; 4 WTPCT mass percent; 5 VFRAC liquid "
        "volume fractions (shares of x MW / SG); 6 VOLPCT liquid volume percent; 7 SVFRAC standard "
        "liquid volume fractions (shares of x times the component's liquid molar volume); 8 STDVPCT standard liquid "
        "volume percent; 9 component molar flows (a molar flow unit); 10 component mass flows (a mass flow "
        "unit); 11 component liquid volume flows (a volume flow unit); 12 component standard liquid volume flows "
        "(STD and a volume flow unit). OUT.SPEC(i) holds the values and OUT.SPECSUM their sum. With codes 1 to 8 "
        "the values give the composition alone, each as its share of their sum (fractions and percents alike), "
        "and the flow is OUT.FLOW; with codes 9 to 12 they are the components' flows, and their sum is COMPFAC "
        "times OUT.FLOW (9), OUT.MASS (10), OUT.VOLU (11) or the standard volume flow (12), so they give the "
        "flow too. A passed-through inlet's composition gives the values: a fraction for codes 1, 3, 5 and 7, "
        "100 times it for the percents, the flows times COMPFAC for codes 9 to 12.",
    };
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE"};
    // Three components passed through as one liquid phase, with NORMALIZE and STDVOL left off,
    // take 11 inlet and 17 outlet positions, 28 in all, against 18 rows when no solid, feed or
    // flash block is added. The held list fixes the inlet's 11 less the duty, which is 10, so
    // unknowns and rows match. Changing these words or the held list shifts that balance.
    x.example.words = {"LIST=1,2,4", "PASSTHRU=1", "PHASE=-1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
