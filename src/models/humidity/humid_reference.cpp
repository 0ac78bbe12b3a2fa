// The relative-humidity model's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Built once, on the first call, and returned by reference. The model's instance reads its LDC
// option against the words declared here, so they set behaviour as well as documentation.
const Reference& humidity_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "HUMID";
    x.title = "relative humidity";
    x.summary =
        "The relative humidity of a vapour stream holding water: the water's partial pressure "
        "against its vapour pressure at the stream's temperature, with the molecular weight.";
    x.configured = "Configured from its configuration file `NAME.CFG` (a `FOLDER` is required).";
    x.units =
        "The stream in the thermodynamic options' units (F, psia, M Btu/lbmol, ft3/lbmol by "
        "default), its flow in lbmol/h.";
    x.held_note =
        "The stream: the solve finds its mass flow, the relative humidity, the water vapour pressure "
        "and the molecular weight.";
    // The default of 20 gives room for 20 component numbers and 640 characters of names, at 32
    // each.
    x.words = {
        {"LDC", "20", "the capacity of the component list (room for the file's components)", "range 2..1000"},
    };
    x.keywords = {
        {"MODEL TYPE", "RELATIVE HUMIDITY", "the model the file is for"},
        {"PHASE", "any text", "accepted and not read"},
        {"STREAM COMPONENTS", "component names, WATER among them", "the stream's components"},
    };
    // These names must match the labels the instance gives the three results after the stream.
    x.variables = {
        {"RH", "relative humidity: 100 times the water's partial pressure over PV"},
        {"PV",
         "vapour pressure of water at the stream's temperature (the K-value of water alone times the pressure)"},
        {"MW", "molecular weight of the stream"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    // Holding these leaves as many unknowns as rows: with the example's 4 components there are 13
    // variables, 9 are held, and S.MASS, RH, PV and MW remain for the 4 rows.
    x.held = {"S.FLOW", "S.T", "S.P", "S.H", "S.V", "S.X*"};
    x.example.components = {"NITROGEN", "OXYGEN", "ARGON", "WATER"};
    x.example.file =
        "MODEL TYPE = RELATIVE HUMIDITY\n"
        "TITLE = Humid air at 25 C\n"
        "PHASE = VAPOR\n"
        "STREAM COMPONENTS = NITROGEN, OXYGEN, ARGON, WATER\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
