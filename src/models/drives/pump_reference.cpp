// The pump's reference (kit/reference.h).
#include "kit/reference.h"
#include "kit/unit_words.h"

namespace qrorb::kit {

// Builds the pump's reference entry: its texts, option words with defaults, variable and stream
// names, the names held in a solve and a worked example. The entry is assembled on the first call
// and the same constant object is returned afterwards. The texts restate rules that the layout and
// residual code carry out, so a change to a form, flag or factor there has to be repeated here.
// The names in the held list and the example words refer back to the lists before them.
const Reference& pump_reference() {
  // The lambda lets the fields be assigned one by one while the finished object stays const; a
  // function-local static is initialised once, even with several threads calling.
  static const Reference r = [] {
    Reference x;
    x.type = "PUMP";
    x.title = "pump";
    x.summary =
        "A pump: the outlet at the pressure rise, the powers from the head, efficiency and drive "
        "efficiency, head and efficiency on their curves (cubics or splines in a flow, scaled by "
        "the affinity laws at another speed), and the available suction head from the inlet "
        "flashed at its bubble point.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    // The factors act inside the rows, not on the finished results: with MASSF at 0.45359237, 100
    // lbmol/h at a molecular weight of 86 gives a mass flow of about 3900.9. The velocity head has
    // no such factor, so a volume flow of 10 through an area of 2 subtracts 0.5 x 5 x 5 = 12.5
    // from the available head as it stands.
    x.units =
        "Streams in F, psia, Btu/lbmol, ft3/lbmol and lbmol/h (the library's defaults); mass and "
        "volume flows in the units MASSF and VOLF make, powers in the unit ENTHF makes of Btu/h, "
        "the head in the unit HEADF gives (m with pump.case's factors), efficiencies in percent in "
        "form 2. The available suction head NPSHA is in psi ft3/lb (no factor), and so are the "
        "NPSH curve, the extra head and the margin; the line area enters its row as the velocity "
        "head 0.5 (inlet volume flow / area)^2, unconverted, so its unit is not known.";
    // This is the prose form of the held list further down, and the two have to change together.
    // The vapour fraction stands in for the suction pressure as the known quantity, which is why a
    // phase that forms no vapour needs SUCTION.P instead.
    x.held_note =
        "The inlet's state, the outlet pressure, the speed and the curves (the suction flash at "
        "vapour fraction 0; at the two-liquid code, where no vapour forms, at its pressure "
        "SUCTION.P): the solve finds the flow, the outlet and the powers.";
    // Each entry gives the word, its default as text, its meaning and, for some, the kind of
    // value. For the power forms, a drive power of 100 gives shaft power 95 and hydraulic power 76
    // both with fractions 0.95 and 0.8 under FORM=1 and with 95 and 80 under FORM=2. The flow
    // scale enters coefficient i to the power i, so a scale of 0.5 multiplies the four by 1, 0.5,
    // 0.25 and 0.125. The efficiency curve has no value scale word because its rows pass a fixed
    // 1.
    x.words = {
        {"FORM", "1",
         "GEN_OPT word 29: 0 short form (EFF in percent: EFF/100 x SHAFT_POWER = the pressure power and "
         "the head power); 1 full form, efficiencies as fractions in the power rows (POWERFLAG); any other value "
         "the full form in percent: SHAFT_POWER = DRIVE_EFF/100 x DRIVE_POWER, HYD_POWER = EFF/100 x SHAFT_POWER",
         "integer"},
        {"POWERFLAG", "0",
         "the fraction form's power relations: any value but 1 takes the efficiencies as losses, "
         "SHAFT_POWER = DRIVE_EFF x DRIVE_POWER and HYD_POWER = EFF x SHAFT_POWER; 1 writes them the other way "
         "round, DRIVE_POWER = DRIVE_EFF x SHAFT_POWER and SHAFT_POWER = EFF x HYD_POWER (physical only with "
         "efficiencies of 1 or more). The instance's limits flag a solved efficiency outside its branch's range",
         "integer"},
        {"COMPONENTS", "1,2,3",
         "the first substream's components (names or identifiers, each once; a row per substream of CLASS)"},
        {"CLASS", "MIXED", "the stream class's substreams"},
        {"SOLID", "", "the solid substream's components (each once, of the first substream)"},
        {"PHASE", "-1", "the outlet's phase code (0 or -2: a flashed outlet)", "phase"},
        {"NFW", "0", "the place of WATER in the first substream (0: no free water; SNFW the same)"},
        {"VOLFLAG", "1",
         "the volume flag of the flashed outlets: above 0 they carry volume flows (the pump's own volume flows "
         "are there whatever its value)",
         "integer"},
        {"NOCURVE", "0", "any value but 0: no curves (their forms are taken as 0)", "integer"},
        {"SPEED", "0", "1: the reference speed and the exponents are variables; any other value none", "integer"},
        {"SPEEDUNIT", "RPM",
         "the unit of the speed and the reference speed (a unit of rotational speed; they enter the rows as their "
         "ratio only)"},
        {"EFFFORM, HEADFORM, NPSHFORM", "0",
         "each curve's form: below 0 a spline of that many rows of its table (2 or more, knots rising), 1 a "
         "cubic, 0 none; any other form, or a spline of more rows than its table holds, is the curve "
         "routines' box and one error",
         "integer"},
        {"EFFCOEF, HEADCOEF, NPSHCOEF", "", "a cubic's coefficients"},
        {"EFFTABLE, HEADTABLE, NPSHTABLE", "", "a spline's table, rows of flow, value and slope"},
        {"EFFBASIS, HEADBASIS, NPSHBASIS", "0",
         "the curve's flow: 1 the outlet mass flow, any other value the inlet volume flow", "integer"},
        {"EFFSCALE, HEADFLOWSCALE, NPSHFLOWSCALE", "1",
         "the curves' flow scales (the efficiency's EFFSCALE), the factor of the flow in each cubic coefficient's "
         "power: above 0 (0 would take the coefficients out of the rows, a negative one mirror the curve)",
         kConversionFactor},
        {"HEADSCALE, NPSHSCALE", "1", "the head and NPSH curves' value scales: above 0", kConversionFactor},
        {"SUCTION", "0", "any value but 0: the suction-head block", "integer"},
        {"SPHASE", "-1", "the suction flash's phase code", "phase"},
        {"SNFW", "0", "its free water"},
        {"AREA", "not given",
         "the suction line's area (a velocity-head term): any value below 1E35 (the host's not-given marker) "
         "places the LINE_AREA variable",
         "real"},
        {"EXTRA", "not given", "an extra suction head: any value below 1E35 places EXTRA_HEAD", "real"},
        {"MASSF, VOLF, PRESSF, HEADF, ENTHF", "1",
         "the mass-flow, volume-flow, pressure-power, head-power and enthalpy-power factors: each above 0 (a "
         "factor of 0 takes its variable out of its row, a negative one turns a flow or a power into its negative)",
         kConversionFactor},
        {"CLASSES, REACTIONS, SALTS, RLISTS, STOICH", "",
         "electrolyte chemistry of the first substream (kit/chemistry_words.h)"},
        {"MIX", "0", "inlet mixing (full forms only): this many inlets mixed into the pump's inlet", "range 0..10"},
        {"MIXPHASE", "-1 with MIX",
         "the phase code the mixed inlets are flashed at, with MIX above 0 (without mixed inlets it is refused)",
         "phase"},
        {"WORKIN", "0", "inlet work streams", "range 0..100"},
        {"WORKOUT", "0", "an outlet work stream: 0 none, 1 one", "codes 0,1"},
        {"DIST", "1,n",
         "the distributing range of the property calls, kept where every phase code of the pump's calls keeps "
         "one (0, or 3 without free water), else the whole list"},
        {"TRACE", "0", "GEN_OPT word 2, the trace level", "integer"},
    };
    // Many of these exist only under certain words: REF_SPEED and the exponents need SPEED=1, the
    // C* names need a cubic, and the suction names need SUCTION. The NPSH curve has no exponent of
    // its own and reads HEAD.EXPO, so changing that value moves both curves. The short form keeps
    // only the molecular weight, the two rises, speed, scale, efficiency, head, their offsets and
    // the shaft power.
    x.variables = {
        {"W_TOTAL", "total work of the work streams"},
        {"MW", "molecular weight"},
        {"DT", "temperature rise"},
        {"DP", "pressure rise"},
        {"RATIO", "pressure ratio"},
        {"SPEED", "speed"},
        {"REF_SPEED", "reference speed of the curves"},
        {"SCALE", "curve scale factor"},
        {"EFF.EXPO", "speed exponent of the efficiency curve"},
        {"EFF", "pump efficiency (the power relations under FORM and POWERFLAG)"},
        {"EFF.OFFSET", "offset of the efficiency"},
        {"EFF.C*", "coefficient of the efficiency cubic"},
        {"DRIVE_EFF", "drive efficiency"},
        {"HEAD.C*", "coefficient of the head cubic"},
        {"HEAD.EXPO", "speed exponent of the head curve"},
        {"HEAD", "head"},
        {"HEAD.OFFSET", "offset of the head"},
        {"NPSH.C*", "coefficient of the NPSH cubic"},
        {"SUCTION.P",
         "vapour pressure of the inlet (its bubble point at the inlet temperature); at the two-liquid code the "
         "pressure its liquids are split at"},
        {"SUCTION.H", "molar enthalpy at the suction flash"},
        {"SUCTION.V", "molar volume at the suction flash"},
        {"NPSHA", "available suction head"},
        {"NPSHR", "required suction head, from the NPSH curve"},
        {"NPSH_MARGIN", "available less required suction head"},
        {"LINE_AREA", "suction line area"},
        {"EXTRA_HEAD", "extra suction head"},
        {"DRIVE_POWER", "drive power"},
        {"SHAFT_POWER", "shaft power"},
        {"HYD_POWER", "hydraulic power"},
        {"PMIN", "minimum of the mixed inlets' pressures"},
        {"IN*.DP", "pressure drop of a mixed inlet"},
        {"W_*", "a work stream"},
        {"SOLID.FRAC", "solid fraction"},
        {"SOLID.SUM", "sum of the solid's fractions"},
        {"DPMIX", "pressure drop of the mixing"},
    };
    x.streams = {
        {"IN", "the inlet"},
        {"OUT", "the outlet"},
        {"IN*", "a mixed inlet"},
        {"SUCTION", "the suction-head flash"},
        {"*_TRUE*", "true species of the electrolyte chemistry"},
        {"SOLID", "the solid substream"},
    };
    // The inlet flow is absent because it is solved for. OUT.P fixes the pressure rise, and since
    // both expressions for the hydraulic power are proportional to the flow, the rise and the
    // inlet density fix the head; the head curve at the held speed and coefficients then gives the
    // flow.
    x.held = {"IN.T",    "IN.P",      "IN.H",        "IN.V",
              "IN.X*",   "OUT.P",     "SPEED",       "REF_SPEED",
              "SCALE",   "EFF.EXPO",  "EFF.OFFSET",  "DRIVE_EFF",
              "HEAD.C*", "HEAD.EXPO", "HEAD.OFFSET", "SUCTION.FLASH.VFRAC"};
    // Repeats the component named in the COMPONENTS word below, so a change of fluid has to be
    // made in both.
    x.example.components = {"NHEXANE"};
    // SPEED=1 is the switch for the speed variables, not a speed. EFFFORM=-5 has to match the five
    // rows of EFFTABLE, whose efficiencies are percentages because FORM is 2. The factors must
    // agree with each other, since the hydraulic power is computed both from pressure and from
    // head: PRESSF x VOLF / (HEADF x MASSF) is about 43.89, so a rise of 100 psi at 0.024 ft3/lb
    // is a head of about 105.3.
    x.example.words = {"COMPONENTS=NHEXANE",
                       "FORM=2",
                       "SPEED=1",
                       "EFFFORM=-5",
                       "EFFTABLE=0,0,5.5;10,45,3;20,65,1.4;30,72,0.15;40,68,-0.7",
                       "HEADFORM=1",
                       "SUCTION=1",
                       "SPHASE=0",
                       "VOLF=0.028316846592",
                       "MASSF=0.45359237",
                       "PRESSF=0.0019152103592",
                       "HEADF=2.7240694444e-6",
                       "ENTHF=2.9307107017222e-4"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
