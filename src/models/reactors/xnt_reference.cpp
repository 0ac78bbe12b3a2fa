// The extent-of-reaction reactor's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the reference entry for the reactor type XNT: descriptive prose, configuration words,
// file keywords, variable and stream names, and a small worked example. It is plain data, filled
// once into a static object that every call returns by reference. Nothing in it is computed from
// the reactor's code, so a changed default, code range or variable name has to be repeated here by
// hand.
const Reference& xnt_reference() {
  // The lambda runs on the first call only, and C++ makes concurrent first callers wait until it
  // has finished. Later calls cost no more than returning the reference.
  static const Reference r = [] {
    Reference x;
    x.type = "XNT";
    x.title = "extent-of-reaction reactor";
    x.summary =
        "A reactor whose reactions (read from its file's REACTION MECHANISM) proceed by extents, "
        "each optionally tied to a conversion of its key reactant, in parallel or in series, with "
        "the duty that closes the energy balance.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` (a `FOLDER` is required); the host's "
        "words for what the file does not give.";
    x.units = std::string(kThermoOptionUnits) + "Molar flows are in lbmol/h. The duty in MM Btu/h.";
    x.held_note =
        "The feed, the pressure drop, the product temperature and the conversions: the solve finds "
        "the product and the duty.";
    // Each row gives the word, its default and its meaning; some add a fourth string with the
    // accepted form, such as "codes 0,1" or "range 0..10". Rows without it leave that field at its
    // default value, and a limit such as one entry per reaction is told in the meaning instead.
    x.words = {
        {"CONV", "0 each",
         "per reaction, at most one each: 1 the extent follows a conversion of its key reactant, 0 "
         "it is free (the reader refuses other values)"},
        {"SERIES", "0", "1: the reactions act one after the other (0 in parallel)", "codes 0,1"},
        {"HRMODE", "-1", "heats of reaction: below 0 none, 0 property-based, above 0 also replacements in the energy row",
         "integer"},
        {"HRREF", "",
         "per reaction, at most one each: the reference component of its heat of reaction (its "
         "place in the stream's components), 0 none; with HRMODE 0 or 1 a component of that "
         "reaction"},
        {"HRT", "536.67", "the temperature of the heat-of-reaction property calls, in the file's temperature unit",
         "real"},
        {"HRP", "14.696", "their pressure, in the file's pressure unit", "real >0"},
        {"HRPHASE", "1", "their phase code: 1 vapour, -1 liquid enthalpies", "phase 1,-1"},
        {"HRFAC", "1", "the factor of the energy row's heat-of-reaction terms", "real"},
        {"NTAIL", "0", "reactions at the end whose heats the energy row leaves out, at most the reactions",
         "range 0.."},
        {"EXTENDED", "0",
         "GEN_OPT word 29: non-zero fractional conversions (and the clipped flash), 1 the heat "
         "streams too",
         "codes 0,1,2"},
        {"MIX", "0", "inlet mixing: this many inlets IN1 ... mixed into the feed", "range 0..10"},
        {"MIXPHASE", "1 with MIX", "the mixed feed's phase code, a word of mixed inlets (MIX) alone",
         "phase 1,-1,0"},
        {"CLASS", "MIXED", "the name of the stream's one substream"},
        {"MAXRXN", "10", "the host's capacity for reactions (at least the file's)"},
        {"MAXCOEF", "40", "the host's capacity for reactant and for product entries (at least the file's)"},
        {"LDC", "20", "the host's capacity for components (at least the file's)"},
    };
    x.keywords = {
        {"MODEL TYPE", "XNT", "the model the file is for"},
        {"STREAM COMPONENTS", "component names", "the components"},
        {"OUTLET PHASE", "VAPOR, LIQUID, MIXED ...", "the product's phase"},
        {"ENTHALPY BALANCE", "LOSS, GAIN", "the sign of the duty"},
        {"REACTION MECHANISM",
         "the reactions, one a line (COMPONENT : COMBUSTION, or an equation), to the next REACTION "
         "MECHANISM",
         "the reactions"},
    };
    // An asterisk stands for the varying part of a name. Reactions in parallel share one
    // generation per component, GEN(*), while a series has one per reaction and component,
    // GEN*(*): 5 components and 3 reactions give 5 or 15 of them.
    x.variables = {
        {"DP", "pressure drop"},
        {"Q_DUTY", "the duty: heat lost (LOSS) or gained"},
        {"EXTENT*", "extent of a reaction"},
        {"GEN(*)", "generation of the component"},
        {"CONV*", "conversion of a reaction's key reactant"},
        {"HR*", "heat of reaction"},
        {"IN*.DP", "pressure drop of a mixed inlet"},
        {"PMIN", "the smoothed minimum of the mixed inlets' pressures"},
        {"DPMIX", "pressure drop of the mixing"},
        {"GEN*(*)", "generation of the component by a reaction (in series: per reaction)"},
        {"Q_AUX", "auxiliary heat term of the heat streams"},
        {"Q_IN*", "an inlet heat stream"},
        {"Q_OUT*", "the outlet heat stream"},
    };
    x.streams = {
        {"IN", "the feed"},
        {"OUT", "the product"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    // CONV1 belongs here because the example sets CONV=1, which ties the first extent to a
    // conversion. Without that word the extent is free, and this list would have to change with
    // it.
    x.held = {"IN*", "DP", "OUT.T", "CONV1"};
    x.example.components = {"METHANE", "O2", "N2", "CO2", "WATER"};
    x.example.words = {"CONV=1"};
    // The component line repeats example.components in the same order, and the second REACTION
    // MECHANISM line closes the list of reactions.
    x.example.file =
        "MODEL TYPE = XNT\n"
        "TITLE = Methane burner\n"
        "STREAM COMPONENTS = METHANE, O2, N2, CO2, WATER\n"
        "OUTLET PHASE = VAPOR\n"
        "ENTHALPY BALANCE = LOSS\n"
        "REACTION MECHANISM\n"
        "METHANE : COMBUSTION\n"
        "REACTION MECHANISM\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
