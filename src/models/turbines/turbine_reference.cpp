// The steam turbine's reference (kit/reference.h).
#include "kit/reference.h"
#include "kit/unit_words.h"

namespace qrorb::kit {

// Built once, on the first call, by the lambda that initialises the static; later calls return the
// same object, so references into it stay valid. The turbine's constructor reads its scalar words
// and several defaults from here, so an edit to the words changes how an instance is configured as
// well as what is printed.
const Reference& turbine_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "TURB";
    x.title = "steam turbine or expander";
    x.summary =
        "A steam turbine (with its gland stream) or an expander: the power from a cubic design "
        "curve in the inlet mass rate and the isentropic efficiency, with the design and actual "
        "isentropic exhausts and a maximum-flow margin.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    // M Btu is a thousand Btu: 1000 lbmol/h losing 5 M Btu/lbmol gives 5000 M Btu/h, and times
    // 0.39301 that is 1965.05 HP.
    x.units =
        "Streams in F, psia, M Btu/lbmol, ft3/lbmol and lbmol/h; entropies in Btu/lbmol R; powers "
        "in POWERUNIT (HP by default; ENERGYFAC its factor), mass rates in MASSUNIT (MASSFAC its factor), "
        "the speed in SPEEDUNIT.";
    x.held_note =
        "The design point, the inlet, the gland flow and the exhaust pressure: the solve finds the "
        "exhaust and the power.";
    // Each entry holds a name, a default, a meaning and, for some, a check. The constructor looks
    // up the defaults of COEF, POWERUNIT, MASSUNIT, SPEEDUNIT and FORMAT by name, so these entries
    // must stay, and COEF's must parse to four numbers. The defaults of LIST and TITLE are written
    // again in the constructor and must be changed in both places. ENERGYFAC and MASSFAC have an
    // empty default because their factors follow from the units when they are not given.
    x.words = {
        {"LIST", "1", "the component identifiers (default WATER alone: component 1), each once"},
        {"PHASE", "1", "the exhaust's phase code: 1 vapour, -1 liquid, 0 or -2 two phases (three flash blocks)",
         "phase 1,-1,0,-2"},
        {"GLAND", "1", "1: a turbine with its gland stream; any other value an expander", "integer"},
        {"DESIGNCOMP", "1",
         "1: the design isentropic exhaust at the design composition; any other value at the exhaust's", "integer"},
        {"MULT, PDIFF, PRATIO", "0",
         "1: a brake-power multiplier, a pressure difference, a pressure ratio variable; any other value none",
         "integer"},
        {"EFFICIENCY", "0", "GEN_OPT word 6: 1 each flash block holds an unused slot; any other value none",
         "integer"},
        {"NFW", "0",
         "the place of WATER in LIST (0: none); the turbine has no free-water part, so a place above 0 sizes, lays "
         "out and solves as 0"},
        {"COEF", "0,0.1,0,0",
         "the design power curve A, B, C, D in the inlet mass rate: PDESIGN = A + B m + C m^2 + D m^3"},
        {"POWERUNIT", "HP",
         "the unit of the powers (a unit of power): ENERGYFAC follows from it"},
        {"ENERGYFAC", "",
         "power per lbmol/h times M Btu/lbmol: POWERUNIT's factor (0.39301 for HP), or alone the registry's unit "
         "of that factor (a factor no unit has, or another than POWERUNIT's, is refused: the report prints the "
         "unit); above 0",
         kConversionFactor},
        {"MASSUNIT", "LB/H", "the unit of the mass rates (a unit of mass flow): MASSFAC follows from it"},
        {"MASSFAC", "", "mass rate per lb/lbmol times lbmol/h: MASSUNIT's factor, as ENERGYFAC for POWERUNIT",
         kConversionFactor},
        {"SPEEDUNIT", "RPM", "the unit of the speed (a unit of rotational speed; the speed is reported only)"},
        {"TITLE", "Turbine NAME", "the report's description"},
        {"FORMAT", "FULL", "the report's format: NONE no report, FULL every line, any other text the first part"},
    };
    // The names follow the labels the instance sets, not the option words: PDIFF's variable is
    // DPRES. MULT, DPRES and PRATIO exist only when their option is 1, and OUT.LIQFRAC only with a
    // two-phase exhaust.
    x.variables = {
        {"SPEED", "shaft speed"},
        {"BRAKE", "brake power"},
        {"PDESIGN", "design power from the curve"},
        {"PFACTOR", "power factor"},
        {"PACTUAL", "actual power"},
        {"LOSSES", "power losses"},
        {"BIAS", "power bias"},
        {"EFF", "isentropic efficiency"},
        {"DESIGN.EXH.P", "design exhaust pressure"},
        {"*.S", "molar entropy"},
        {"REF.T", "reference temperature of the maximum flow"},
        {"REF.P", "reference pressure of the maximum flow"},
        {"MMAX.REF", "maximum mass rate at the reference state"},
        {"MMAX.ACT", "maximum mass rate at the actual state"},
        {"MMAX.MARGIN", "margin to the maximum mass rate"},
        {"OUT.LIQFRAC", "liquid fraction of the exhaust"},
        {"MULT", "brake-power multiplier"},
        {"PRATIO", "pressure ratio"},
        {"*FLASH.EFF", "flash efficiency"},
        {"DPRES", "pressure difference"},
    };
    // IN, GLAND and OUT are streams the instance returns, GLAND only when its option is 1; the
    // other three are only prefixes of variable labels.
    x.streams = {
        {"IN", "the inlet steam"},
        {"GLAND", "the gland steam"},
        {"OUT", "the exhaust"},
        {"DESIGN", "the design inlet state"},
        {"DISEN", "the design isentropic exhaust"},
        {"AISEN", "the actual isentropic exhaust"},
    };
    // IN.H and IN.V are held beside IN.T and IN.P, while DESIGN.H is left out because a row of its
    // own defines it. DPRES and PRATIO are left out too, as each brings its own row.
    x.held = {"SPEED",        "LOSSES", "BIAS",  "DESIGN.T", "DESIGN.P",   "DESIGN.X*",
              "DESIGN.EXH.P", "REF.T",  "REF.P", "MMAX.REF", "IN.FLOW",    "IN.T",
              "IN.P",         "IN.H",   "IN.V",  "IN.X*",    "GLAND.FLOW", "OUT.P"};
    x.example.components = {"WATER"};
    // PHASE=0 brings in the three flash blocks and the two-phase start; the curve gives 0.096 x
    // 20000 = 1920 of design power at a mass rate of 20000.
    x.example.words = {"PHASE=0", "COEF=0,0.096,0,0"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
