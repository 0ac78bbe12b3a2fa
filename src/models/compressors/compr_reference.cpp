// The compressor's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// The table is built on the first call by the lambda below and kept for the rest of the program,
// so callers may hold the returned reference. The language runs a function-local static's
// initialisation once, even when several threads make the first call together.
const Reference& compr_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "COMPR";
    x.title = "compressor or expander";
    // The method families named here are the ones the METHOD word lists by number, so a change to
    // one text needs the same change in the other.
    x.summary =
        "A single compressor or expander from mixed inlets, by a method word (polytropic, "
        "entropy-based, isentropic, polytropic head, path sections), with head, efficiency and "
        "surge curves, the power loss and the work streams.";
    x.configured =
        "Configured from option words alone (the host parses this model and hands its options over "
        "as arguments).";
    // Molar quantities are per kmol, which agrees with the gas constant of 8314.33 J/(kmol K) in
    // the property rows; a heat capacity per mol would make Cp / (Cp - R) wrong.
    x.units =
        "SI: K, Pa, J/kmol, m3/kmol, kmol/s, kg/s, W, J/kg, speeds in revolutions per second and "
        "the diameter in m; no option changes them (the path-section method's unit-factor record "
        "converts to its US units inside).";
    // This sentence describes in words what x.held lists by name; the two have to change together.
    x.held_note =
        "The inlet, the pressure rise and the efficiencies: the solve finds the outlet and the "
        "powers.";
    // Each entry gives the word, its default (blank where none is stated), its meaning and, for
    // some, the form of value it takes. The texts must follow the code that reads the options. For
    // KOPT, the polytropic block takes Cp / (Cp - R) below 0 and Cp / Cv otherwise, and adds the
    // outlet's ratio and the mean only at 2 or -2: KOPT=-2 gives ideal-gas ratios at both ends,
    // KOPT=0 the real ratio at the inlet alone.
    x.words = {
        {"COMPONENTS", "1", "the gas (names or identifiers)"},
        {"PHASE", "1", "the outlet's phase code (0, or -1 with free water: a flashed outlet)", "phase 1,-1,0,-2,3"},
        {"NFW", "0", "the place of WATER in COMPONENTS (0: no free water)"},
        {"METHOD", "4",
         "the method: 2, 6, 8 polytropic; 3, 4 isentropic; 5, 7 entropy-based; 9, 10 path sections; any other "
         "none (no method rows)",
         "integer"},
        {"MODE", "0",
         "0 compression, any other expansion: 2 with the reference state (which needs a head curve and METHOD 2, "
         "3, 4, 6 or 8; without them no reference state is placed and every residual call is refused with a "
         "box), 3 and above with reduced conditions, 3 to 6 selecting the corrected curves",
         "integer"},
        {"KOPT", "0", "the heat-capacity option: below 0 CPRA, else CPRR; magnitude 2 with the outlet's ratio",
         "integer"},
        {"NPOINT", "1", "path sections", "range 1..200"},
        {"MIX", "1", "inlets (0: the compressor's inlet is its own stream)", "range 0..10"},
        {"MIXPHASE", "1", "the mixed stream's phase code", "phase 1,-1,0,-2,3"},
        {"WORKIN", "0", "inlet work streams", "range 0..100"},
        {"WORKOUT", "0", "an outlet work stream (0 or 1; more are refused, not clipped)", "codes 0,1"},
        {"WORKSIGN", "0", "1 reverses the work streams' sign (any other keeps it)", "integer"},
        {"HEAD, EFF, SURGE", "", "the curve records' words: form, flow, result, 0, K, scale, lines[, table]"},
        {"HEADCOEF, EFFCOEF, SURGECOEF", "1 each", "the scales of the curves' K coefficients"},
        {"HEADTABLE, EFFTABLE, SURGETABLE", "", "a table curve's rows"},
        {"LOSS", "", "the power loss's form and coefficient count (0 to 100)"},
        {"LOSSCOEF", "", "the loss coefficients' scales"},
        {"REFCOND", "", "reference conditions of the corrected curves: Tdiv, Pdiv, c, Toff, Poff"},
        {"TRACE", "0", "GEN_OPT word 2: the trace level (above 0 the Jacobian's information box)", "integer"},
        {"START", "",
         "start: inlets at Tin, Pin, the outlet at Tout, Pout (K, Pa); without the word the inlets at 300 K, 2e6 Pa "
         "and the outlet at 6e6 Pa (an expander, MODE other than 0: from 420 K, 6e6 Pa to 2e6 Pa), its temperature "
         "where the change of pressure at an efficiency of 0.75, in the form the method's rows give it, leaves it "
         "(420 K, an expander's 300 K, where no temperature does), the ideal outlet at the inlet's entropy"},
        {"FRACTIONS", "equal", "the start's mole fractions"},
    };
    // An asterisk stands for the varying part of a name, so one entry can describe a family of
    // variables. Some entries overlap: SURGE.FLOW has its own text and also fits SURGE*, so a new
    // pattern should be checked against the exact names it would cover.
    x.variables = {
        {"MW", "molecular weight"},
        {"MASSFLOW", "mass flow"},
        {"VOLFLOW", "suction volume flow"},
        {"NET_WORK", "net work of the work streams"},
        {"SHAFT_POWER", "shaft power"},
        {"GAS_POWER", "gas power"},
        {"MECH_EFF", "mechanical efficiency"},
        {"T_RATIO", "temperature ratio"},
        {"P_RATIO", "pressure ratio"},
        {"DP", "pressure rise (fall for an expander)"},
        {"HEAD", "head"},
        {"HEAD_MOLE", "molar head"},
        {"EFF", "efficiency of the method"},
        {"LOSS", "power loss"},
        {"S_IN", "molar entropy of the inlet"},
        {"DH_IDEAL", "ideal enthalpy change"},
        {"DH", "actual enthalpy change"},
        {"*.S", "molar entropy"},
        {"*.S_OUT*", "molar entropy at the outlet"},
        {"KAPPA*", "heat-capacity ratio"},
        {"EXPONENT", "polytropic exponent"},
        {"NS", "isentropic exponent"},
        {"MS", "isentropic temperature exponent"},
        {"N", "polytropic exponent"},
        {"M", "polytropic temperature exponent"},
        {"F_HEAD", "head factor"},
        {"REF.*", "the reference state"},
        {"WORK_*", "a work stream"},
        {"SPEED", "speed"},
        {"LINE_SPEED(*)", "a curve line's speed"},
        {"DIAMETER", "wheel diameter"},
        {"HEAD_COEF", "head coefficient"},
        {"SURGE.FLOW", "surge flow"},
        {"SURGE.MARGIN", "surge margin"},
        {"*.SLOPE", "a curve's slope"},
        {"SURGE*", "the surge curve"},
        {"HEADCRV*", "the head curve"},
        {"EFFCRV*", "the efficiency curve"},
        {"LOSSCRV*", "the power-loss curve"},
        {"SECTION.*(*)", "a path section's quantity"},
        {"IN*.DP", "pressure drop of a mixed inlet"},
        {"PMIN", "the smoothed minimum of the inlets' pressures"},
        {"DPMIX", "pressure drop of the mixing"},
        {"*.S.PHASE(*)", "molar entropy of a phase"},
        {"S_IN.PHASE(*)", "molar entropy of a phase of the inlet"},
    };
    // Numbered inlets such as IN1 come under the pattern, while plain IN is the stream they mix
    // into. With MIX=0 there are no numbered inlets and IN is the compressor's own inlet.
    x.streams = {
        {"IN*", "an inlet"},
        {"IN", "the mixed inlet"},
        {"OUT", "the outlet"},
        {"ISEN", "the isentropic outlet"},
    };
    // Names here have to match the variable and stream names above. Holding the inlet and DP fixes
    // the outlet pressure: an inlet at 2e6 Pa with a rise of 4e6 Pa gives 6e6 Pa. IN1* fits the
    // default of one inlet; a second inlet, IN2, is not covered by it.
    x.held = {"IN1*", "DP", "EFF", "MECH_EFF"};
    // Same components in the same order as the COMPONENTS word of the next statement; the
    // fractions there are matched to them by position.
    x.example.components = {"METHANE", "ETHANE", "PROPANE"};
    // The fractions add up to 1: 0.9 + 0.07 + 0.03. START reads as Tin, Pin, Tout, Pout, so the
    // gas goes from 300 K and 2e6 Pa to 420 K and 6e6 Pa, a pressure ratio of 3. METHOD=4 and
    // MIX=1 repeat the defaults, and words left out, such as PHASE and KOPT, take theirs.
    x.example.words = {"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.9,0.07,0.03", "METHOD=4", "MIX=1",
                       "START=300,2e6,420,6e6"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
