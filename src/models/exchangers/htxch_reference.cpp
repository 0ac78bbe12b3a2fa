// The two-side exchanger's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the exchanger's description at the first call and hands out that same object afterwards.
// The record joins prose on units and solving, tables of option words, variables and streams, the
// variables held in a solve, and a small example case. The tables put into words what the sizes,
// positions and residual rows do, so a change to a default, to the meaning of an option or to a
// row needs the matching entry changed too.
const Reference& htxch_reference() {
  // The lambda runs once even when several threads arrive together, as C++ guarantees for a local
  // static, so callers share one finished record.
  static const Reference r = [] {
    Reference x;
    x.type = "HTXCH";
    x.title = "two-side heat exchanger";
    // Adjacent string literals are joined with nothing between them, so each piece that continues
    // carries its own trailing space.
    x.summary =
        "A hot and a cold side exchanging heat: each side's energy balance and pressure drop, the "
        "terminal temperature differences and their log mean (with W=1 and FT=1 corrected by the "
        "shell-pass factor FT), the duty U x area x mean difference, a U correlation in the side "
        "flows, optionally rated zone by zone.";
    x.configured =
        "Configured from option words alone (the model has no configuration file). The words of a "
        "side begin HOT or COLD; below, HOT stands for either.";
    // The duty row is duty = U x area x mean difference x SCALE. With DF and SCALE both 1e-6, a U
    // of 100, 500 ft2 and 40 F give 2,000,000 x 1e-6 = 2 MM Btu/h. With DF=1e-6 but SCALE left at
    // 1, the same duty needs the U variable to be 1e-4, which is the SCALE / DF scaling.
    x.units =
        "Streams in F, psia, Btu/lbmol, ft3/lbmol and lbmol/h (the library's defaults); the duty "
        "DF x lbmol/h x Btu/lbmol (MM Btu/h with DF=1e-6), U in Btu/h ft2 F scaled by SCALE / DF, "
        "the area in ft2.";
    // As an example of such starting values, take a countercurrent case with inlets of 200 and 80
    // F and guessed outlets of 140 and 110 F. The temperature changes are then -60 and 30, the
    // terminal differences 90 and 60, and the log mean about 74 F before FT.
    x.held_note =
        "The inlets, the pressure drops, U, the area and the shell passes: the solve finds both "
        "outlets and the duty. The case states the outlet temperatures as guesses; before the "
        "first solve the host sets the exchanger's own variables (the temperature changes, the "
        "terminal differences, FT and its auxiliaries, the log mean, UA, the duty) from them; with "
        "zones, each side's profile points the case leaves outside its inlet and outlet temperatures "
        "start on the line between the two.";
    // Each row gives the word or words, the default, the meaning and, where there is one, the
    // accepted values. Several texts follow branches in the residual rows: UCODE 1 reads the hot
    // flow, 2 the cold flow and 3 both, yet with W=0 all three codes read both flows. The basis
    // picks the factor as well: basis 1 uses the UF factor, basis 3 the VOLF factor and basis 2
    // none.
    x.words = {
        {"HOT, COLD", "", "the side's components, a row per substream of its class"},
        {"HOTCLASS, COLDCLASS", "MIXED", "the side's stream class"},
        {"HOTSOLID, COLDSOLID", "", "the side's solid substream"},
        {"HOTPHASE, COLDPHASE", "1", "the side's phase code (0, -2: flashed)", "phase 1,-1,0,-2,3"},
        {"HOTNFW, COLDNFW", "0", "the place of WATER in the side's first substream (0: no free water)"},
        {"HOTINPHASE, COLDINPHASE", "from the phase code",
         "the phase a host fills the inlet in: 1 vapour, 2 liquid, 0 none", "codes 0,1,2"},
        {"HOTVOLFLAG, COLDVOLFLAG", "0", "1: outlet volume flows", "codes 0,1"},
        {"HOTSAT, COLDSAT", "0", "a saturation point: 1 subcooled liquid, 2 superheated vapour (-1 as 0: none)",
         "codes 0,1,2,-1"},
        {"HOTRESIST, COLDRESIST", "0", "1: a resistance law for the side's pressure drop", "codes 0,1"},
        {"HOTBASIS, COLDBASIS", "2",
         "the flow basis of the U correlation: 1 mass, 2 mole, 3 standard volume, any other none (which a U "
         "correlation refuses)",
         "integer"},
        {"HOTHEAT, COLDHEAT", "0,0",
         "inlet (0 to 100) and outlet (0 or 1) heat streams (with W=1); a count outside them is refused"},
        {"HOTLEVEL, COLDLEVEL", "4",
         "the property level of the side's calls: 2 enthalpies and volumes, 3 with entropies, 4 with fugacity "
         "coefficients, 5 with both; a level below what the side's rows read is refused, not raised (4 or 5 where a "
         "flash block takes a state of the side: outlet, saturation point, profile points, mixed inlet; else 2 to 5)",
         "range 2..5"},
        {"HOTMASSF, COLDMASSF, HOTVOLF, COLDVOLF, HOTPF, COLDPF, HOTUF, COLDUF", "1",
         "mass-flow, volume-flow, pressure-drop and basis-1 factors", "real"},
        {"HOTCHEM, COLDCHEM", "0",
         "1: the side's first substream takes the electrolyte chemistry of the words CLASSES ...",
         "codes 0,1"},
        {"CLASSES, REACTIONS, SALTS, RLISTS, STOICH", "", "the chemistry record (kit/chemistry_words.h)"},
        {"HOTMIX, COLDMIX", "0",
         "inlet mixing: this many inlets (HOT.IN1 ...) mixed into the side's inlet", "range 0..100"},
        {"HOTMIXPHASE, COLDMIXPHASE", "the side's", "the mixed stream's phase code", "phase 1,-1,0,-2,3"},
        {"W", "1",
         "GEN_OPT word 29 of both sides: 1 adds the outlet approach, FT and UA variables and the heat streams; "
         "0 gives the U correlation its product form, any other value its reference-flow form",
         "integer"},
        {"FT", "0", "1: the shell-pass correction factor's rows", "codes 0,1"},
        {"UCODE", "0",
         "the U code: 1 to 3 a correlation in the side flows, 4 per-zone coefficients, any other no correlation",
         "integer"},
        {"FLOW", "1", "the flow direction: 1 countercurrent, 2 cocurrent", "codes 1,2"},
        {"SPEC", "0", "1: specific duties", "codes 0,1"},
        {"LMMODE", "1", "the log-mean mode: 1 the exact form where well conditioned, any other the cube-root mean",
         "integer"},
        {"DF", "1", "the side duty factor (flow x enthalpy into the duty)", "real"},
        {"SCALE", "1", "the duty scale of the rate row", "real"},
        {"THR", "0",
         "the approach threshold below which a terminal difference is mapped to stay positive (0 or below: none)",
         "real"},
        {"STDVOL", "0", "1: standard volume flows", "codes 0,1"},
        {"SMOOTH", "0", "smoothing of the resistance law's flow magnitudes (its sign unread)", "real"},
        {"ZSMOOTH", "0", "smoothing of the zone rows' maxima and minima (its sign unread)", "real"},
        {"ZONE", "",
         "the zone record's head: mode, interval points, profile points, the hot and cold special "
         "points"},
        {"ZONES", "", "a row per zone: index, first, last, end"},
        {"HOTREF, COLDREF, ZONEREF, POINTREF", "", "the zone record's reference tables"},
        {"ZONEB", "", "moves the reference tables"},
    };
    // The names from APPROACH to UA follow the exchanger's own words, though not in word order:
    // APPROACH, DT1, DT2 and LMTD are words 1 to 4, FT is 5, FT.R to FT.LN2 are 6 to 13, U is 14,
    // AREA 17 and UA 18. Which of them exist depends on W and FT: APPROACH and UA need W=1, and
    // FT.R to FT.LN2 need FT=1.
    x.variables = {
        {"APPROACH", "outlet approach: hot outlet less cold outlet temperature"},
        {"DT1", "terminal difference at the hot inlet's end"},
        {"DT2", "terminal difference at the hot outlet's end"},
        {"LMTD", "log-mean temperature difference (with W=1 times FT)"},
        {"FT", "shell-pass correction factor"},
        {"FT.R", "capacity ratio: hot side's temperature fall over cold side's rise"},
        {"FT.P", "thermal effectiveness of the cold side"},
        {"FT.N", "shell passes"},
        {"FT.X", "auxiliary of FT: ((1 - R P) / (1 - P))^(1/N)"},
        {"FT.P1", "effectiveness per shell pass"},
        {"FT.S", "sqrt(R^2 + 1)"},
        {"FT.LN1", "first logarithm of the FT formula"},
        {"FT.LN2", "second logarithm of the FT formula"},
        {"U", "overall heat-transfer coefficient"},
        {"AREA", "area"},
        {"UA", "U times the area"},
        {"DUTY", "duty: heat from the hot to the cold side"},
        {"U.REF", "reference U of the correlation"},
        {"U.*_EXPO", "flow exponent of the correlation"},
        {"U.*_REF", "reference flow of the correlation"},
        {"U.ZONE*", "U of a zone"},
        {"ZONE.DUTY(*)", "duty of a zone"},
        {"ZONE.DT(*)", "temperature difference at an interval point"},
        {"ZONE.LMTD(*)", "log mean of an interval"},
        {"ZONE.AREA(*)", "area of an interval"},
        {"ZONE.UA(*)", "UA of an interval"},
        {"ZONE.Q(*)", "duty of an interval"},
        {"*.PROFILE.Q(*)", "duty at a profile point"},
        {"*.PROFILE.T(*)", "temperature at a profile point"},
        {"*.PROFILE.P(*)", "pressure at a profile point"},
        {"*.PROFILE.H(*)", "molar enthalpy at a profile point"},
        {"*.PROFILE.V(*)", "molar volume at a profile point"},
        {"*.SPECIAL*", "a special point of the side"},
        {"*.SAT.DELTA", "saturation margin"},
        {"*.SPEC.MASS", "specific duty per mass"},
        {"*.SPEC.MOLE", "specific duty per mole"},
        {"*.TOTAL.*", "the side's total flow"},
        {"*.HEAT*", "a heat stream of the side"},
        {"*.RESIST*", "the resistance law's coefficient"},
        {"*.SOLID.FRAC", "solid fraction"},
        {"*.PMIN", "smoothed minimum of the mixed inlets' pressures"},
        {"*.DPMIX", "pressure drop of the mixing"},
        {"*.STDVOL", "standard volume flow"},
    };
    // HOT.IN* also covers the numbered inlets, HOT.IN1 and on, that HOTMIX asks for.
    x.streams = {
        {"HOT", "the hot side"},
        {"COLD", "the cold side"},
        {"HOT.IN*, COLD.IN*", "a side's inlet (mixed inlets numbered)"},
        {"*.OUT", "a side's outlet"},
        {"*.SAT", "a side's saturation point"},
        {"*_TRUE", "true species of the chemistry"},
        {"*.MIX", "a side's mixed stream"},
    };
    // In the example below the exchanger's own part has 17 variables (3 + 8 + 3 + U + area + duty)
    // and 14 rows (3 + 8 + 2 + 1). The difference of 3 is met by holding U, AREA and FT.N. Without
    // FT=1 there is no FT.N, but with W=1 and no zones FT still has a position and no exchanger
    // row that sets it.
    x.held = {"HOT.IN.*", "COLD.IN.*", "HOT.DP", "COLD.DP", "U", "AREA", "FT.N"};
    // The test on FT.P1 follows from one pass: the cold stream rises by P1 and the hot stream
    // falls by R x P1, both as fractions of the pass's inlet difference, so their outlets cross
    // once P1 (1 + R) exceeds 1. With R = 2, a P1 of 0.25 gives 0.75 and no cross, while 0.4 gives
    // 1.2 and a cross.
    x.notes = {
        "Temperature crosses and FT. With the shell-pass rows (FT=1) a solve's FT below about 0.75 is a "
        "poor design (the shell passes work far from counterflow, where FT falls steeply; more passes, "
        "FT.N, raise it), and a cold stream leaving a shell pass warmer than the hot stream leaves it is a "
        "temperature cross (with one pass, a cold outlet warmer than the hot outlet; with more, FT.P1 (1 + "
        "FT.R) above 1, since the outlets of several passes may cross with no pass crossing): qrorb-run says "
        "either after the solve (`E1 warning: ...`) and its status stays. A terminal difference below "
        "0 (DT1 or DT2) is a cross at that end, heat from the cold side to the hot: the log mean maps such "
        "a difference to a positive one (THR), so the rows can be met there, and the host calls that root "
        "not physical (docs/case-files.md, Solving). A countercurrent exchanger without FT=1 may cross its "
        "outlets (APPROACH below 0), as true counterflow can, and is not warned.",
    };
    x.example.components = {"METHANE", "ETHANE", "PROPANE", "NHEXANE"};
    // W=1 and FLOW=1 repeat the defaults; FT, DF and SCALE differ from theirs. The components
    // named for the two sides must appear in the list above.
    x.example.words = {"HOT=METHANE,ETHANE,PROPANE",
                       "HOTPHASE=1",
                       "COLD=NHEXANE",
                       "COLDPHASE=-1",
                       "W=1",
                       "FT=1",
                       "FLOW=1",
                       "DF=1e-6",
                       "SCALE=1e-6"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
