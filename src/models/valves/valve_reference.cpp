// The control valve's reference (kit/reference.h).
#include "kit/reference.h"
#include "kit/unit_words.h"

namespace qrorb::kit {

// The record is built by the lambda on the first call and kept in a function-local static, so
// later calls return the same object and the reference stays valid until the program ends. The
// language makes that first construction run once even when several threads arrive together.
const Reference& valve_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "VALVE";
    x.title = "control valve";
    x.summary =
        "A control valve: the flow through it from its position, flow-coefficient characteristic "
        "and the pressure drop, with the vapour expansion factor for a gas and the choked-flow "
        "block for a liquid; the outlet flashed where its phase code asks.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    // These units tie in with the factors below. A flow in lbmol/h times an enthalpy in M
    // Btu/lbmol gives M Btu/h, and DUTYFAC's 1E-3 brings it to MM Btu/h: 1000 lbmol/h gaining 2 M
    // Btu/lbmol is a duty of 2.
    x.units =
        "F, psia, M Btu/lbmol, ft3/lbmol and lbmol/h (the library's internal set), mass and volume "
        "flows in MASSUNIT and VOLUNIT (lb/h and ft3/h by default; MASSFAC and VOLFAC their factors), the duty "
        "in MM Btu/h, the position in percent.";
    x.held_note =
        "The inlet's state, the outlet pressure, the position and the characteristic: the solve "
        "finds the flow.";
    // Each entry gives the word, its default, its meaning and, for some, the kind of value
    // accepted. Several words change the set of variables and not just a number: PHASE picks the
    // vapour block or the flash block, a positive TYPE adds R, and FL adds the choked-liquid block
    // when PHASE is 0 or below. CVAP and CLIQ must be above 0 because the flow rows take their
    // square roots; the default gives 1/63.3, about 0.0158.
    x.words = {
        {"LIST", "1,2,3", "the components (names or identifiers), each once"},
        {"PHASE", "-1", "the outlet's phase code: 1 vapour, -1 liquid, 0 or -2 flashed", "phase 1,-1,0,-2"},
        {"NFW", "0", "the place of WATER in LIST (0: none)"},
        {"EFFICIENCY", "0", "GEN_OPT word 6: 1 the flash blocks' Murphree slot; any other value none", "integer"},
        {"DIST", "1,n", "the distributing range"},
        {"TYPE", "1",
         "the valve type: 1 equal percentage, 2 parabolic, 3 linear, -N a table of N points; 0 and above 3 "
         "are the invalid-type box and one error",
         "integer"},
        {"ACTION", "0", "the action: 0 direct, 1 reverse", "codes 0,1"},
        {"CVTABLE", "", "the Cv table: rows of lift, value and slope (N rows for TYPE=-N, 2 or more, lifts rising)"},
        {"XT", "",
         "the rated pressure-drop ratio factor against lift, rows of lift, value and slope (a vapour outlet "
         "reads it: 2 or more rows, lifts rising)"},
        {"FL", "",
         "the rated liquid pressure-recovery factor against lift; with an outlet that is not vapour "
         "it switches the choked-liquid block on (2 or more rows, lifts rising)"},
        {"FALLBACK", "YES", "YES: the Cv table's chord on an interval where it is not monotone", "flag"},
        {"MASSUNIT", "LB/H", "the unit of the mass flow (a unit of mass flow): MASSFAC follows from it"},
        {"MASSFAC", "",
         "the mass-flow row's factor, lb/lbmol x lbmol/h into the mass flow: MASSUNIT's factor, or alone the "
         "registry's unit of that factor (a factor no unit has, or another than MASSUNIT's, is refused: the "
         "report prints the unit); above 0",
         kConversionFactor},
        {"VOLUNIT", "FT3/H", "the unit of the volume flow (a unit of volume flow): VOLFAC follows from it"},
        {"VOLFAC", "", "the volume-flow row's factor, lbmol/h x ft3/lbmol: VOLUNIT's factor, as MASSFAC",
         kConversionFactor},
        {"DUTYFAC", "1E-3", "the factor of the energy row (flow x M Btu/lbmol into MM Btu/h); above 0",
         kConversionFactor},
        {"DPFAC", "1", "the factor of the pressure-drop row (the model's pressure difference into psi); above 0",
         kConversionFactor},
        {"CVAP, CLIQ", "2.4957011547609246E-4",
         "the vapour and liquid sizing constants (1/63.3^2: lb/h, psi, ft3/lbmol), above 0: their square roots "
         "enter the flow rows",
         "real >0"},
        {"SIZE, DEXP, DRED", "0",
         "valve size and the expander and reducer diameters, inches (0 or less: none, its terms drop out)", "real"},
        {"SIZEUNIT, DEXPUNIT, DREDUNIT", "IN", "the units the report prints them in (units of length)"},
        {"HEAT", "1", "the report's heat label: 1 or more gain, else loss", "integer"},
        {"TITLE", "Valve NAME", "the report's description"},
        {"FORMAT", "FULL", "the report's format: NONE no report, FULL every line, any other text the shorter tables"},
        {"KVL", "", "the K-value file"},
    };
    // The list covers all the layouts together, so one valve has just part of it: K to Y belong to
    // a vapour outlet, FL to PV.V and the PVFLASH names to the choked-liquid block, and R to a
    // positive TYPE. A change of positions in layout needs a matching change here.
    x.variables = {
        {"DUTY", "heat to the valve (0 for an adiabatic valve)"},
        {"MW", "molecular weight"},
        {"DP", "pressure drop"},
        {"DPBIAS", "bias of the pressure drop"},
        {"POS", "valve position, percent open"},
        {"POSBIAS", "bias of the position"},
        {"CV", "flow coefficient at the position"},
        {"CVMAX", "flow coefficient fully open (the table's factor for a table)"},
        {"R",
         "the characteristic's parameter: at TYPE=1 100 R is the rangeability (R = 0.5 for 50:1), at "
         "TYPE 2 and 3 the authority of an installed curve (1: the inherent curve) (Notes)"},
        {"FP", "piping geometry factor"},
        {"KG",
         "geometry parameter: a loss coefficient added to the fittings' losses, whole in the FP row, half in the "
         "XTP and FLP rows (the inlet's losses)"},
        {"K", "heat-capacity ratio"},
        {"FK", "ratio of specific heats factor"},
        {"XDP", "pressure-drop ratio"},
        {"XT", "rated pressure-drop ratio factor"},
        {"XTP", "pressure-drop ratio factor with fittings"},
        {"Y", "vapour expansion factor"},
        {"FL", "liquid pressure-recovery factor"},
        {"FLP", "liquid pressure-recovery factor with fittings"},
        {"PC", "critical pressure"},
        {"FF", "liquid critical pressure ratio factor"},
        {"M", "choked-flow term"},
        {"PV", "vapour pressure of the liquid"},
        {"PV.H", "molar enthalpy at the vapour pressure"},
        {"PV.V", "molar volume at the vapour pressure"},
        {"*FLASH.EFF", "flash efficiency"},
        {"PVFLASH.VFRAC", "vapour fraction of the flash at the vapour pressure"},
        {"PVFLASH.WFRAC", "free-water fraction of the flash at the vapour pressure"},
        {"PVFLASH.WVP", "vapour pressure of free water in the flash at the vapour pressure"},
        {"PVFLASH.MVAPF", "hydrocarbon vapour fraction beside free water in the flash at the vapour pressure"},
        {"*.W.X", "mole fraction of water in the free water"},
    };
    // PVFLASH is not a physical outlet: it is the inlet's flow and composition flashed at the
    // inlet temperature and the pressure PV, and it exists just with the choked-liquid block.
    x.streams = {
        {"IN", "the inlet"},
        {"OUT", "the outlet"},
        {"PVFLASH", "the choked-liquid block's flash at the vapour pressure"},
    };
    // These held values make the system square. With a vapour outlet, a positive TYPE and n = 3
    // there are 35 positions and 20 rows, and the list holds 15: three mole fractions and twelve
    // single values. The inlet flow is left free, which is why the solve finds it. A table valve
    // has one position fewer and no R to hold.
    x.held = {"IN.T",   "IN.P", "IN.H",    "IN.V",  "IN.X*", "DUTY", "OUT.P",
              "DPBIAS", "POS",  "POSBIAS", "CVMAX", "R",     "KG"};
    // The formulas restate the rows of the characteristic in valve_rows and must change with them.
    // The quoted figures follow from those rows at a lift of 0.5: R = 0.5 at TYPE=1 gives
    // 50^(-0.5) = 1/7.07, and R = 50 at TYPE=3 gives 0.5 / sqrt(50 - 49 x 0.25) = 0.5 / 6.14 =
    // 1/12.3.
    x.notes = {
        "Characteristics. With the lift L = (POS + POSBIAS) / 100 (ACTION=1: (100 - POS + POSBIAS) / 100), "
        "the characteristic row of TYPE relates CV to CVMAX: TYPE=1, equal percentage, CV = CVMAX x (100 "
        "|R|)^(L - 1) (a negative R turns the sign of CV); TYPE=2, parabolic, CV x sqrt(R + (1 - R) L^4) = "
        "CVMAX x L^2 with the sign of L (a lift below 0 gives a CV below 0, as at TYPE=3); TYPE=3, linear, CV x sqrt(R + (1 - R) L^2) = CVMAX x L; TYPE=-N, CV = CVMAX x the "
        "table CVTABLE at L (a cubic through its rows of lift, value and slope, the end slopes beyond them; "
        "FALLBACK=1 takes the chord where the cubic is not monotone), with no R.",
        "The scale of R. At TYPE=1, 100 R is the rangeability, CVMAX over the CV at L = 0: the usual 50:1 is "
        "R = 0.5, which gives CVMAX / 7.07 half open; R = 50 is 5000:1, CVMAX / 70.7 half open, ten times "
        "less. At TYPE 2 and 3, R = 1 is the inherent curve (CVMAX L^2, CVMAX L), and R below 1 has "
        "the shape of the installed curve of a valve whose authority (its share of a line's constant pressure "
        "drop, fully open) is R: CV rises faster at small lifts; R above 1 bends it the other way (R = 50 at "
        "TYPE=3 gives CVMAX / 12.3 half open, not CVMAX / 2). CV and CVMAX are in US gallons a minute at 1 psi "
        "(GPM/psi^0.5) with the default sizing constants CVAP and CLIQ.",
    };
    x.example.components = {"METHANE", "ETHANE", "PROPANE"};
    // PHASE=1 makes the XT curve necessary, and its lifts 0, 0.5 and 1 rise as the curve check
    // demands. SIZE=4 between two 6 inch fittings gives each a diameter term of 1 - (4/6)^2 =
    // 0.556 and a loss of 0.154; in the FP row the two diameter terms cancel and the losses add up
    // to 0.309.
    x.example.words = {"LIST=1,2,3", "PHASE=1", "TYPE=1", "XT=0,0.72,0;0.5,0.7,-0.04;1,0.68,-0.04",
                       "SIZE=4",     "DRED=6",  "DEXP=6"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
