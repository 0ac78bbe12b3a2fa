// The measurement model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Built once, on the first call, and shared by reference after that. The texts are for the reader
// of the reference, but the words table is also used by the Measurement constructor, which reads
// its options through it.
const Reference& meas_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "MEAS";
    x.title = "measurements";
    x.summary =
        "Plant measurements against the model: each measurement's value from one of several data "
        "sources (the selector SOURCE), converted from plant to model units, with a calculated "
        "value, a bias, a multiplier and a weighted error.";
    // The constructor enforces the folder: it throws an OptionError when the folder is empty.
    x.configured =
        "Configured from its configuration file `NAME.CFG` (a `FOLDER` is required); its slots "
        "come from the host's pool (qrorb-run's statement `pool MEAS SIZE`) unless POOL and USED "
        "say otherwise.";
    x.units =
        "Each measurement in its MODEL UNITS (plant data converted from PLANT UNITS); the layout "
        "names what the file states.";
    // This text has to agree with the held list below and with Measurement::start, which sets
    // every variable to 1.
    x.held_note =
        "The source, the data, the model values, multipliers and weights: the solve finds the "
        "calculated values, biases and errors. A host that gives no values starts from data source 1 "
        "and every other variable at 1.";
    // The constructor asks for these two words by the same spelling. The range of USED has no
    // upper end here because its limit is the POOL given, which the constructor checks itself.
    x.words = {
        {"POOL", "the host's pool", "the pool's size P of measurement slots", "range 0..100000"},
        {"USED", "the host's pool (0 with POOL)", "the slots earlier instances used, at most POOL (read with POOL)",
         "range 0.."},
    };
    // In the indexes, j is the measurement and k the data source.
    x.keywords = {
        {"MODEL TYPE", "MEASUREMENT", "the model the file is for"},
        {"NUMBER OF MEASUREMENTS", "a count", "measurements"},
        {"NUMBER OF DATA SOURCES", "a count", "data sources of each measurement"},
        {"PLANT CALCULATED VALUE", "YES, NO", "a plant calculated value per measurement"},
        {"PLANT UNITS(j), MODEL UNITS(j)", "a unit", "the units of measurement j's plant data and model value"},
        {"CONVERSION FACTOR A(j), CONVERSION FACTOR B(j)", "a number", "a linear conversion instead of units"},
        {"WEIGHTED ERROR(j)", "LINEAR, SQUARED ...", "the form of measurement j's weighted error"},
        {"MULTIPLIER PARAMETER", "YES, NO", "a multiplier per measurement"},
        {"DESCRIPTION(j), DESCRIPTION(j,k), TAGNAME(j), TAGNAME(j,k)", "text",
         "the report's texts of a measurement and a source"},
        {"LINK ATTRIBUTE", "", "a link of a measurement"},
        {"SUPPRESS MESSAGES", "YES, NO", "the model's messages"},
    };
    // The names follow Measurement::labels, with a star for each number. Not every instance has
    // them all: SOURCE needs more than one data source, CALC and MULT their own switches, WEIGHT
    // and ERROR a weighted error on that measurement.
    x.variables = {
        {"SOURCE", "the selected data source"},          {"M*.V*", "measurement j's value from data source k"},
        {"M*.CALC", "the plant calculated value"},       {"M*.MODEL", "the model's value"},
        {"M*.BIAS", "the bias between plant and model"}, {"M*.MULT", "the multiplier"},
        {"M*.WEIGHT", "the weight of the error"},        {"M*.ERROR", "the weighted error"},
    };
    x.general_keywords = true;
    // Everything is held but the entries with an exclamation mark, which are the unknowns
    // held_note speaks of. The example's two measurements have a main, a calculated-value and a
    // weighted-error row each, so six equations stand against these six unknowns. A change to the
    // example's measurements or options has to be followed here.
    x.held = {"SOURCE", "M*", "!M1.BIAS", "!M1.CALC", "!M1.ERROR", "!M2.BIAS", "!M2.CALC", "!M2.ERROR"};
    x.example.components = {"METHANE"};
    // Measurement 1 goes through units and measurement 2 names none, so resolve_units passes over
    // the second. The two weighted errors take different forms.
    x.example.file =
        "MODEL TYPE = MEASUREMENT\n"
        "TITLE = Reactor and feed measurements\n"
        "NUMBER OF MEASUREMENTS = 2\n"
        "NUMBER OF DATA SOURCES = 3\n"
        "PLANT CALCULATED VALUE = YES\n"
        "PLANT UNITS(1) = C\n"
        "MODEL UNITS(1) = F\n"
        "WEIGHTED ERROR(1) = LINEAR\n"
        "DESCRIPTION(1) = Reactor outlet temperature\n"
        "DESCRIPTION(2) = Feed flow\n"
        "WEIGHTED ERROR(2) = SQUARED\n";
    // The text tables need an entry per measurement and source, here 2 * 3 = 6, well within 40
    // slots.
    x.example.measurement_pool = 40;
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
