// The stream analyzer's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// The returned reference points to a function-local static, so it stays valid after the call and
// callers share one object. It is const because a change by one caller would be seen by the
// others.
const Reference& anlzr_reference() {
  // The lambda builds the record in a local and runs on the first call; later calls return the
  // finished object. The language makes this initialisation safe when several threads arrive at
  // once.
  static const Reference r = [] {
    Reference x;
    x.type = "ANLZR";
    x.title = "stream analyzer";
    // The compiler joins neighbouring literals without adding anything between them, so a piece
    // that continues on the next line has to end with its own space.
    x.summary =
        "Turns qualities of one stream into model variables, one row each: phase fractions, "
        "molecular weight, density, specific and API gravity, heating values, transport properties "
        "per phase, composition in chosen units, component sums and ratios, user property sets, "
        "and the Reid vapour pressure, flash point and assay slots.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` (a `FOLDER` is required); the analysed "
        "stream is its inlet IN1.";
    // The literals are joined first, then appended to the shared thermo text. The explicit
    // std::string makes the + a string concatenation whose result owns its characters.
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h. Each quality in the unit its keyword or the defaults give "
              "(density, heating values, viscosity ...), as the layout names it.";
    // This is the prose form of the patterns in x.held further down: the stream is IN1*, the
    // composition total COMP1.TOT, the state changes DELT and DELP, and the divisor FP1.D. Change
    // the two together.
    x.held_note =
        "The stream, the composition total and the changes to the analysed state (and each "
        "flash-point divisor): the solve finds the qualities.";
    // An entry gives the name, the default and the meaning, and may add a fourth text that limits
    // the values. A default has to satisfy its own limit: 20 lies within 1..999, and STANDARD is
    // among the listed words.
    x.words = {
        {"NCMAX, NCUTMAX", "20",
         "the capacities the host gives the reader (components, cut points): from 1 to 999, each allocated",
         "range 1..999"},
        {"FORM", "STANDARD", "the formulation the file has no statement for", "words STANDARD,CLIPPED,COMPLEMENTARITY"},
        {"PSETS", "", "user property sets of the host's library, by name"},
        {"PSENTRY", "", "each set's entry in that library (numbered from 1)"},
        {"PSPROP", "",
         "the property whose dependency flags each set's rows take (one the library does not know is refused)"},
        {"PSSUBSTREAM", "1 each", "the substream each set reads, -1 for all (the stream has one substream: 1 or -1)"},
    };
    // An entry gives the keyword, the values it takes and the meaning. Keywords that share values
    // and meaning are put in one entry, separated by commas, so an entry is not always a single
    // keyword. Lower-case parts such as the name after SUM are filled in by the file.
    x.keywords = {
        {"MODEL TYPE", "ANALYZER", "the model the file is for"},
        {"STREAM COMPONENTS", "component names", "the components"},
        {"PHASE", "VAPOR, LIQUID, MIXED ...", "the stream's phase"},
        {"COMPOSITION UNITS", "MFRAC, WTPCT ...", "the unit of the composition variables"},
        {"DENSITY, HEATING VALUE, SPECIFIC GRAVITY, API GRAVITY", "YES, NO", "the quality as a variable"},
        {"LIQUID VISCOSITY, VAPOR VISCOSITY, LIQUID SURFACE TENSION, LIQUID THERMAL CONDUCTIVITY, "
         "VAPOR THERMAL CONDUCTIVITY",
         "YES, NO", "a transport property as a variable"},
        {"TBP ASSAY (D86, D1160, D2887 ...)", "YES, NO", "an assay curve"},
        {"TBP CUTPOINTS", "percentages", "the cut points"},
        {"ASSAY METHOD, ASSAY INTERPOLATION ORDER, ASSAY INTERPOLATION WINDOW, ASSAY INITIAL POINT, "
         "ASSAY FINAL POINT, ASSAY BOILING POINT",
         "", "the assay's fit"},
        {"VOLATILITY", "YES, NO", "the volatility pair"},
        {"SUM name", "component names", "a sum of components"},
        {"RATIO name", "two component names", "a ratio of components"},
        {"REID VAPOR PRESSURE (unit)", "YES, NO", "the Reid vapour pressure slot, in the unit given"},
        {"FLASH POINT", "PENSKY-MARTENS, TAG", "the flash-point slot and its method"},
        {"MASS FLOW UNITS, VOLUME FLOW UNITS", "a unit", "flow units"},
        {"FREE WATER PHASE, EXTENDED FLASH ALGORITHM", "YES, NO", "the flash's options"},
    };
    // A star stands for the part of a name that varies, such as a slot number, a phase or a
    // component. FP1.D falls under FP*.D, and COMP1.TOT has its own entry beside the component
    // values of COMP*(*). A variable added to the layout needs a matching entry here to be
    // described.
    x.variables = {
        {"XSUM", "sum of the stream's mole fractions"},
        {"DELT", "temperature change to the analysed state"},
        {"DELP", "pressure change to the analysed state"},
        {"DUTY", "duty to the analysed state"},
        {"MASSF", "mass flow"},
        {"VOLF", "volume flow"},
        {"STDVF", "standard volume flow"},
        {"DENS(*)", "density of the phase (S the stream)"},
        {"HHV(*)", "higher heating value"},
        {"LHV(*)", "lower heating value"},
        {"SG(*)", "specific gravity"},
        {"API(*)", "API gravity"},
        {"VISC(*)", "viscosity of the phase"},
        {"SURFT(*)", "surface tension of the phase"},
        {"THCOND(*)", "thermal conductivity of the phase"},
        {"COMP*.TOT", "total of the composition values"},
        {"COMP*(*)", "composition value of the component"},
        {"SUM(*)", "a sum of components"},
        {"RATIO(*)", "a ratio of components"},
        {"ASSAY*(*)", "an assay temperature at a cut point"},
        {"MW*", "molecular weight (of a phase: MW_V ...)"},
        {"ZFAC", "compressibility factor"},
        {"Z_*", "compressibility factor of a phase"},
        {"RVP*.RVP", "Reid vapour pressure"},
        {"RVP*.VL", "liquid volume in the chamber"},
        {"RVP*.VA", "air volume in the chamber"},
        {"RVP*.MAIR", "air in the chamber"},
        {"RVP*.VC", "chamber volume"},
        {"RVP*.MTOT", "total moles in the chamber"},
        {"RVP*.Z(*)", "mole fraction in the chamber"},
        {"RVP*.VFRAC", "vapour fraction in the chamber"},
        {"RVP*.*.MOLE", "moles of the chamber's phase"},
        {"FP*.D", "the flash point's divisor"},
        {"FP*.T", "flash point"},
        {"FP*.P", "pressure of the flash point"},
        {"FP*.Y(*)", "vapour mole fraction"},
        {"FP*.VPHI(*)", "vapour fugacity coefficient"},
        {"FP*.LPHI(*)", "liquid fugacity coefficient"},
        {"FP*.Q(*)", "the component's term of the condition"},
        {"PS*", "a value of a user property set"},
        {"RVP*.W.*", "a free-water word of the chamber's flash"},
    };
    // The star works as in the variable names. The chamber's vapour and liquid are listed as
    // streams of their own beside the slot they belong to.
    x.streams = {
        {"IN1", "the analysed stream"}, {"AN", "the analysed state"},       {"RVP*", "a Reid vapour pressure slot"},
        {"FP*", "a flash-point slot"},  {"RVP*.V", "the chamber's vapour"}, {"RVP*.L", "the chamber's liquid"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    // Held variables keep their given values while the solve finds the rest. IN1* covers the whole
    // inlet, and the other entries name single variables.
    x.held = {"IN1*", "COMP1.TOT", "DELT", "DELP", "FP1.D"};
    // The first six are the stream's components, in the order the file below lists them. Nitrogen,
    // oxygen and argon are not part of the stream and appear in this list alone.
    x.example.components = {"NPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE", "NNONANE",
                            "NDECANE",  "NITROGEN", "OXYGEN",   "ARGON"};
    // The file is one string, and the line break closing a statement is what separates it from the
    // next; without it two statements would run together. Components named here, in the stream
    // list and in SUM LIGHT, must also be in example.components.
    x.example.file =
        "MODEL TYPE = ANALYZER\n"
        "STREAM COMPONENTS = NPENTANE, NHEXANE, NHEPTANE, NOCTANE, NNONANE, NDECANE\n"
        "PHASE = LIQUID\n"
        "DENSITY = YES\n"
        "SPECIFIC GRAVITY = YES\n"
        "TBP ASSAY = YES\n"
        "TBP CUTPOINTS = 10, 50, 90\n"
        "COMPOSITION UNITS = WTPCT\n"
        "SUM LIGHT = NPENTANE, NHEXANE\n"
        "FLASH POINT = PENNSKY-MARTENS\n";
    // The trailing parentheses call the lambda at once, so r is initialised with the finished
    // record and not with the lambda.
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
