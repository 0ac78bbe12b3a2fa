// The packed-column pressure-drop model's reference (kit/reference.h).
#include "kit/reference.h"
#include "models/hydraulics/section_reference.h"

namespace qrorb::kit {

// Built on the first call and kept until the program ends, so callers may hold on to the returned
// reference. C++ runs the initialiser once even when several threads make that first call
// together.
const Reference& pacdp_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "PACDP";
    x.title = "packed-column pressure drop";
    x.summary =
        "The pressure drop of a section of dumped or structured packing from the vapour and liquid "
        "through it, by the flow and capacity parameters of a generalised pressure-drop "
        "correlation.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "The streams V and L in the internal units: F, psia, Btu/lbmol, ft3/lbmol, lbmol/h; the "
        "section's lengths, areas, velocities and pressure drops in the units the scale factors "
        "make from ft, ft2, ft/s and psi (the layout names each).";
    x.held_note =
        "The vapour and liquid streams and the packing's design data: the solve finds the pressure "
        "drop.";
    // PackedDrop looks its values up by these names, so a word renamed here has to change in its
    // constructor or in kScaleWords too. LOAD_FACTOR has its own entry because its default is not
    // 1: 0.12467532466666667 x 60 min/h is 7.48051948 gal per ft3.
    x.words = {
        {"LIST", "1,2", "the components of both streams (identifiers or names of loaded components, each once)"},
        {"PACKING_TYPE", "1",
         "the start of the packing-type variable, read as its nearest integer (halves away from zero): 1 "
         "dumped, 2 structured; with any other the pressure-drop row counts an error at every call",
         "real"},
        {"SIZE_OPTION", "2",
         "the size option, read as its nearest integer: 1 gives 2NC+38 variables, any other 2NC+41", "real"},
        {"DEPTH_UNIT", "FT", "the unit the report labels the packed depth with: a unit of length"},
        {"FLOW_FACTOR, VOL_FACTOR, DENS_FACTOR, VEL_FACTOR, VISC_FACTOR, DP_FACTOR, DP_DIVISOR, "
         "DIAM_FACTOR, FP_FACTOR",
         "1", "the scale factors, each a unit conversion above 0", "real >0"},
        {"LOAD_FACTOR", "0.12467532466666667", "the liquid load's scale factor: US gal/min per ft3/h", "real >0"},
        {"TITLE", "", "the report's description"},
        {"FORMAT", "FULL", "the report's format"},
        {"TRACE", "0", "GEN_OPT word 2", "integer"},
    };
    // The names have to agree with the labels and units PackedDrop gives the same slots; BLOCK.*
    // stands for the reserved ones.
    x.variables = hydraulics::section_variable_docs({
        {"DP_TOTAL", "pressure drop of the section"},
        {"DP_PER_DEPTH", "pressure drop per packed depth"},
        {"COL_DIAM", "column diameter"},
        {"DEPTH", "packed depth"},
        {"PACKING_TYPE", "packing type: 1 dumped, 2 structured"},
        {"PACKING_FACTOR", "packing factor"},
        {"FLOW_PARAM", "flow parameter"},
        {"CAP_PARAM", "capacity parameter"},
        {"VAP_CAP_FACTOR", "vapour capacity factor"},
        {"LIQ_LOAD", "liquid load"},
        {"BLOCK.*", "reserved slots of the model (no row uses them)"},
    });
    x.streams = {
        {"V", "the vapour through the packing"},
        {"L", "the liquid through the packing"},
    };
    // Holding both streams (NC+5 variables each) and the four design slots leaves, reserved slots
    // aside, 20 unknowns for the model's 20 rows: 14 property and offset slots, the two pressure
    // drops, and the four results FLOW_PARAM to LIQ_LOAD. Holding one more or one fewer breaks
    // that balance.
    x.held = {"V.*", "L.*", "COL_DIAM", "DEPTH", "PACKING_TYPE", "PACKING_FACTOR"};
    x.example.components = {"BENZENE", "TOLUENE"};
    x.example.words = {"PACKING_TYPE=1", "LIST=1,2"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
