// The flange's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the flange's descriptive record on the first call and returns the same object on every
// later one. The record is text and tables only and computes nothing, so its codes, defaults and
// signs have to be kept in step by hand with the layout and the residual rows. The static object
// lives until the program ends, so a caller may hold on to the reference.
const Reference& flange_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "FLNG";
    x.title = "flange between an ORB and a SELVA model";
    x.summary =
        "Joins a stream of this library's models (ORB: temperature, pressure, enthalpy, molar "
        "volume, fractions) and a SELVA model's stream (SI units, component flows or fractions), "
        "in either direction, the ORB side flashed where its phase code asks.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words. Both forms run the reader's checks after the "
        "statements: a stream without components, free water outside the distributing range or in "
        "a list of one component, and a distributing range kept at a flashed code whose first "
        "component follows its last count an error with the reader's box.";
    // The residual rows convert the SELVA value before comparing, so with default units 300 K on
    // that side matches 80.33 F on the ORB side.
    x.units =
        "The ORB stream in the thermodynamic options' units (F, psia, M Btu/lbmol, ft3/lbmol by "
        "default), its flow in lbmol/h; the SELVA stream in SI: kmol/s, K, Pa, J/kmol, m3/kmol.";
    x.held_note = "The feeding side's stream (the SELVA stream S for MODEL TYPE = SELVA).";
    // NFW counts from 1 within LIST, so 2 means the second component listed. Only EFFICIENCY 1
    // adds a word to the instance, and only in a flashed type 2. MASSFAC multiplies molecular
    // weight times molar flow: 10 lbmol/h at 50 lb/lbmol with a factor of 0.001 gives 0.5.
    x.words = {
        {"LIST", "1,2,3", "the components, by identifier or name"},
        {"FLTYPE", "1",
         "the model type and the SELVA stream's form: 1 ORB and FLOW, -1 ORB and FRACTION, 2 SELVA and "
         "FLOW, -2 SELVA and FRACTION",
         "codes 1,-1,2,-2"},
        {"PHASE", "1", "the ORB stream's phase code: 1 vapour, -1 liquid, 0 vapour-liquid, -2 two liquids",
         "phase 1,-1,0,-2"},
        {"NFW", "0", "the place of WATER in LIST (0: none)", "range 0.."},
        {"EFFICIENCY", "0", "the flash efficiency (FLASH EFFICIENCY): 0 none, 1 Murphree (its variable), 2 vapour",
         "codes 0,1,2"},
        {"VOLUNIT", "", "the unit of volume flows, which the report prints (none: no volume flow)"},
        {"MASSUNIT", "M LB/H", "the unit of the mass flows, which the report prints (the reader's default)"},
        {"MASSFAC, VOLFAC", "the units'",
         "the factors of the mass-flow and volume-flow rows: by default those of the units (from "
         "lb/h and ft3/h); a factor given alone must be a unit's, one given with its unit that "
         "unit's",
         "real >0"},
        {"TITLE", "Flange NAME", "the report's description"},
        {"FORMAT", "FULL", "the report's format: FULL, NONE (no report), any other text a shorter report"},
        {"DIST", "all",
         "the distributing range (kept at phase code 0, where the ORB stream is flashed to vapour and liquid)"},
        {"LDC", "20", "the capacity of the component list (with a file too)", "range 1.."},
    };
    // The first two keywords together correspond to FLTYPE: SELVA with FLOW is 2, ORB with
    // FRACTION is -1.
    x.keywords = {
        {"MODEL TYPE", "SELVA, ORB", "which side feeds the other"},
        {"SELVA STREAM TYPE", "FLOW, FRACTION", "the SELVA stream's form"},
        {"STREAM COMPONENTS", "component names", "the components"},
        {"OUTLET PHASE", "VAPOR, LIQUID, MIXED ...", "the ORB stream's phase"},
        {"MASS FLOW UNITS, VOLUME FLOW UNITS", "a unit", "the flow units"},
        {"FREE WATER PHASE", "YES, NO", "a free-water phase"},
        {"EXTENDED FLASH ALGORITHM", "YES, NO", "the flash's extended algorithm"},
    };
    // Both offsets are subtracted going from the feeding side to the fed side, whichever way the
    // flange points: a feed at 100 psia with DPRES = 2 gives 98 psia.
    x.variables = {
        {"DENTH", "the enthalpy difference between the two sides' references"},
        {"DPRES", "the pressure difference between the two sides"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    // This fits the example below, where SELVA feeds; with MODEL TYPE = ORB the feeding stream is
    // the ORB one.
    x.held = {"S.*"};
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE"};
    // This is type 2 at phase code 1, so there is no flash block, and no volume unit is given.
    // With three components it has 17 variables and 9 equations; the difference of 8 is the six
    // words of the S stream plus DPRES and DENTH.
    x.example.file =
        "MODEL TYPE = SELVA\n"
        "SELVA STREAM TYPE = FLOW\n"
        "TITLE = SELVA feed to ORB vapour\n"
        "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n"
        "OUTLET PHASE = VAPOR\n"
        "MASS FLOW UNITS = LB/H\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
