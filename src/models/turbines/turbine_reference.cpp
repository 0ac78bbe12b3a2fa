// The steam turbine's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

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
    x.units =
        "Streams in F, psia, M Btu/lbmol, ft3/lbmol and lbmol/h; entropies in Btu/lbmol R; powers "
        "in POWERUNIT (the ENERGYFAC's unit, HP by default), mass rates in MASSUNIT, the speed in "
        "SPEEDUNIT.";
    x.held_note =
        "The design point, the inlet, the gland flow and the exhaust pressure: the solve finds the "
        "exhaust and the power.";
    x.words = {
        {"LIST", "1", "the component identifiers (default WATER alone: component 1)"},
        {"PHASE", "1", "the exhaust's phase code"},
        {"GLAND", "1", "1: a turbine with its gland stream; 0 an expander"},
        {"DESIGNCOMP", "1", "1: the design isentropic exhaust at the design composition"},
        {"MULT, PDIFF, PRATIO", "0", "1: a brake-power multiplier, a pressure difference, a pressure ratio variable"},
        {"EFFICIENCY", "0", "GEN_OPT word 6 (each flash block then holds an unused slot)"},
        {"NFW", "0", "the place of WATER in LIST (0: none), handed on (the layout has no place for it)"},
        {"COEF", "", "the design power curve A, B, C, D in the inlet mass rate"},
        {"ENERGYFAC", "0.39301", "power per flow times enthalpy (HP per M Btu/h)"},
        {"MASSFAC", "1", "mass rate per molecular weight times molar flow (lb/h)"},
        {"POWERUNIT", "HP", "the unit of the powers"},
        {"MASSUNIT", "LB/H", "the unit of the mass rates"},
        {"SPEEDUNIT", "RPM", "the unit of the speed"},
        {"TITLE", "", "the report's description"},
        {"FORMAT", "FULL", "the report's format"},
    };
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
        {"PDIFF", "pressure difference"},
        {"PRATIO", "pressure ratio"},
        {"*FLASH.EFF", "flash efficiency"},
        {"DPRES", "pressure difference"},
    };
    x.streams = {
        {"IN", "the inlet steam"},
        {"GLAND", "the gland steam"},
        {"OUT", "the exhaust"},
        {"DESIGN", "the design inlet state"},
        {"DISEN", "the design isentropic exhaust"},
        {"AISEN", "the actual isentropic exhaust"},
    };
    x.held = {"SPEED",        "LOSSES", "BIAS",  "DESIGN.T", "DESIGN.P",   "DESIGN.X*",
              "DESIGN.EXH.P", "REF.T",  "REF.P", "MMAX.REF", "IN.FLOW",    "IN.T",
              "IN.P",         "IN.H",   "IN.V",  "IN.X*",    "GLAND.FLOW", "OUT.P"};
    x.example.components = {"WATER"};
    x.example.words = {"PHASE=0", "COEF=0,0.096,0,0"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
