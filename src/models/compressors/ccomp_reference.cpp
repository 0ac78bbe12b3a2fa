// The centrifugal compressor's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Supplies the descriptive record of the centrifugal compressor model: its option words with
// defaults and ranges, the names of its variables and streams, the quantities held in a solve, and
// a worked two-stage example. The code computes nothing from these texts; it fills one record and
// hands out a reference to it. The entries depend on one another, as the held names and the
// example's words must describe the same stages and links.
const Reference& ccomp_reference() {
  // The static local is built on the first call, once even if several threads arrive together, and
  // lives to the end of the program, so a caller may keep the reference.
  static const Reference r = [] {
    Reference x;
    x.type = "CCOMP";
    x.title = "centrifugal compressor";
    x.summary =
        "A multi-stage centrifugal compressor on one shaft: each stage's polytropic head and "
        "efficiency on their correlations (in speed and suction volume), its surge volume and "
        "margin, its path in sections, and a power loss per case of stages.";
    x.configured =
        "Configured from option words alone (the host parses this model's configuration; the "
        "instance checks the arrays as the model's checks do).";
    // The wheel diameter is an exception to note: DIAM is given in inches, while the extended form
    // holds it in X in the internal unit and the residuals convert it to inches.
    x.units =
        "The library's internal units (lbmol/h, F, psia, M Btu/lbmol, ft3/lbmol), the suction "
        "volume in ACFM, the head in M ft lbf/lbm, the mass flow in M lb/h, powers in HP, the "
        "speed in RPM.";
    x.held_note =
        "The speed, the first stage's suction and every stage's offsets and multipliers: the solve "
        "finds the discharges and the powers.";
    // Limits quoted here are enforced elsewhere and must change together with the code: the 200
    // sections are kMaxSections of the layout. Work streams belong to a single stage because with
    // more the residuals ignore them and add one to the error count. A base speed must be above 0
    // under SPEEDCODE=1 because the speed is divided by it: 9000 RPM on a base of 10000 enters the
    // correlations as 90 percent.
    x.words = {
        {"COMPONENTS", "1", "the gas of every stage (names or identifiers)"},
        {"NSTAGE", "1", "stages", "range 1..40"},
        {"CASES", "one case of all", "the stages of each case, a row per case"},
        {"SECTIONS", "4",
         "sections of every stage, or a count per stage (0: the one for all stages, else the stage "
         "before's); the checks refuse a stage left without a section, or cut into more than 200"},
        {"HEADFORM, HEADC", "",
         "expected-head form (one for all or per stage) and its coefficients (one row for all, or a "
         "row per stage; a row shorter than its form reads is completed with zeros)"},
        {"EFFFORM, EFFC", "", "polytropic efficiency, the same way"},
        {"SURGEFORM, SURGEC", "", "surge volume, the same way"},
        {"LOSSFORM, LOSSC", "", "power loss: one form and row for all cases, or one per case"},
        {"DIAM", "", "effective wheel diameter, inches"},
        {"SPEEDCODE", "0", "1: correlations in percent of the base speed, all stages", "codes 0,1"},
        {"BASESPEED", "0", "the base correlation speed (RPM) of SPEEDCODE=1; the checks refuse one of 0 or below there",
         "real"},
        {"LINKSTRM, LINKHEAD, LINKEFF", "0 each",
         "per stage: the stage its discharge feeds, the stage whose head (efficiency) offset and "
         "multiplier it shares"},
        {"EXTENDED", "0", "GEN_OPT word 29: 1 coefficients, base speeds and diameters as variables", "codes 0,1"},
        {"WORKIN", "0", "inlet work streams of a single stage", "range 0..100"},
        {"WORKOUT", "0", "an outlet work stream of a single stage", "codes 0,1"},
        {"HEADNRANGE, HEADQRANGE, EFFNRANGE, EFFQRANGE, SURGENRANGE, LOSSNRANGE, LOSSQRANGE", "",
         "correlated ranges (RPM, ACFM) the report compares"},
        {"FEED", "100,80,300", "start: the suction of every stage not fed by a link (lbmol/h, F, psia)"},
        {"FRACTIONS", "equal", "the start's mole fractions"},
        {"SPEED", "9000", "the start's shaft speed (RPM)", "real >0"},
        {"EXPONENT", "1.3", "the start's polytropic exponent", "real >0"},
        {"TITLE", "", "the report's description"},
        {"FORMAT", "FULL", "the report's format (NONE: no report)"},
    };
    // Not every name exists in every configuration: BASESPEED, DIAM, DP and the stage and case
    // coefficients need the extended form, and W needs work streams. Section values differ in
    // number: 4 sections have 5 boundary compressibilities but 4 means and 4 section heads. If a
    // star stands for any text, a ZT name also fits S*.Z*; the narrower pattern is listed first.
    x.variables = {
        {"SPEED", "shaft speed"},
        {"POWER", "total brake power"},
        {"S*.PB", "brake power"},
        {"S*.PG", "gas power"},
        {"S*.RHO", "density ratio"},
        {"S*.PL", "power loss"},
        {"S*.PLE", "expected power loss"},
        {"S*.OL", "offset of the power loss"},
        {"S*.ML", "multiplier of the power loss"},
        {"S*.Q", "suction volume"},
        {"S*.QS", "surge volume"},
        {"S*.SM", "surge margin"},
        {"S*.HP", "polytropic head"},
        {"S*.HE", "expected head"},
        {"S*.OH", "offset of the head"},
        {"S*.MH", "multiplier of the head"},
        {"S*.ETA", "polytropic efficiency"},
        {"S*.ETAE", "expected efficiency"},
        {"S*.OE", "offset of the efficiency"},
        {"S*.ME", "multiplier of the efficiency"},
        {"S*.TR", "temperature ratio"},
        {"S*.CR", "compression ratio"},
        {"S*.MW", "molecular weight"},
        {"S*.DH*", "enthalpy change (of a section)"},
        {"S*.ZT*", "compressibility times temperature at a section boundary (ZTM: mean)"},
        {"S*.Z*", "compressibility factor at a section boundary"},
        {"S*.HP*", "polytropic head of a section"},
        {"S*.MASS", "mass flow"},
        {"S*.W*", "a work stream"},
        {"S*.BASESPEED", "base speed of the correlations"},
        {"S*.DIAM", "wheel diameter"},
        {"S*.DP", "pressure drop"},
        {"S*.SURGEP*", "a coefficient of the surge correlation"},
        {"S*.HEADP*", "a coefficient of the head correlation"},
        {"S*.EFFP*", "a coefficient of the efficiency correlation"},
        {"CASE*.LOSSP*", "a power-loss coefficient of the case"},
    };
    x.streams = {
        {"S*.IN", "a stage's suction"},
        {"S*.OUT", "a stage's discharge"},
        {"S*.PATH*", "a section boundary of a stage's path"},
    };
    // The names fit the two-stage example. Stage 2's suction is left out because the link rows
    // already set it equal to stage 1's discharge. Both stages' offsets and multipliers are held
    // because the example gives no LINKHEAD or LINKEFF; such a link adds rows tying one stage's
    // pair to the other's.
    x.held = {"SPEED", "S1.IN*", "S1.OH", "S1.MH", "S1.OE", "S1.ME", "S1.OL",
              "S1.ML", "S2.OH",  "S2.MH", "S2.OE", "S2.ME", "S2.OL", "S2.ML"};
    x.example.components = {"METHANE", "ETHANE", "PROPANE"};
    // LINKSTRM=2,0 feeds stage 1 into stage 2 and ends there, so FEED starts stage 1 only.
    // CASES=1,2 is one case of both stages, whose rows give each stage half of the case's power
    // loss. Each coefficient row is as long as its form reads: 8 for HEADFORM=1, 4 for EFFFORM=2,
    // 3 for SURGEFORM=1 and 2 for LOSSFORM=1.
    x.example.words = {"COMPONENTS=METHANE,ETHANE,PROPANE",
                       "FRACTIONS=0.9,0.07,0.03",
                       "NSTAGE=2",
                       "LINKSTRM=2,0",
                       "CASES=1,2",
                       "SECTIONS=4",
                       "HEADFORM=1",
                       "HEADC=28,0.0005,0,-0.004,0,0,0,0",
                       "EFFFORM=2",
                       "EFFC=80,300,-3000,0",
                       "DIAM=30",
                       "SURGEFORM=1",
                       "SURGEC=40,0.01,0",
                       "LOSSFORM=1",
                       "LOSSC=1e-9,1e-12",
                       "FEED=500,80,300",
                       "SPEED=9000",
                       "EXPONENT=1.3"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
