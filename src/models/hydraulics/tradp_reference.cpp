// The tray pressure-drop model's reference (kit/reference.h).
#include "kit/reference.h"
#include "models/hydraulics/section_reference.h"

namespace qrorb::kit {

// Builds the descriptive record of the TRADP model: its option words with defaults, its variables,
// streams, held values and an example. The lambda fills the record once, on the first call, and
// later calls return the same static object, so callers may keep the reference. The texts restate
// rules that other code carries out, such as the rounding of TRAY_TYPE and the size of the blocks,
// so a change there has to be repeated here.
const Reference& tradp_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "TRADP";
    x.title = "tray pressure drop";
    x.summary =
        "The pressure drop of a section of valve, sieve or bubble-cap trays from the vapour and "
        "liquid through them: dry tray head, clear liquid and weir crest, aeration and froth, "
        "optionally the hydraulic gradient and the downcomer.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    // A factor multiplies the section's own value to bring it to these units: a weir height held
    // in inches takes WEIR_HT_FACTOR 1/12, so 2 in enters the rows as 0.1667 ft.
    x.units =
        "The streams V and L in the internal units: F, psia, Btu/lbmol, ft3/lbmol, lbmol/h; the "
        "section's lengths, areas, velocities and pressure drops in the units the scale factors "
        "make from ft, ft2, ft/s and psi (the layout names each).";
    x.held_note = "The vapour and liquid streams and the tray design data: the solve finds the pressure drop.";
    // An entry gives the word, its default, its meaning and, where stated, the type of its value.
    // Most factors must be above 0 because the residuals divide by some of them and take square
    // roots of the density and head factors. TRAY_TYPE may be a fraction: 2.4 sizes a sieve tray
    // and 2.5 a bubble cap.
    x.words = {
        {"LIST", "1,2", "the components of both streams (identifiers or names of loaded components, each once)"},
        {"TRAY_TYPE", "2",
         "the tray type (1 valve, 2 sieve, 3 bubble cap): its nearest integer (halves away from zero) "
         "sizes the instance, the value starts the TRAY_TYPE variable; another type has no type block "
         "and its hydraulic rows count an error at every call",
         "real"},
        {"DOWNCOMER", "0", "above 0: the downcomer block (2 as 1, but the report prints no backup)", "integer"},
        {"GRADIENT", "0", "1: the hydraulic-gradient block (any other value: none)", "integer"},
        {"FLOW_FACTOR, VOL_FACTOR, DENS_FACTOR, HEAD_FACTOR, VEL_FACTOR, VISC_FACTOR, "
         "DP_FACTOR, HEIGHT_FACTOR, DIAM_FACTOR, PATH_FACTOR, WEIR_HT_FACTOR, WEIR_LEN_FACTOR, "
         "THICK_FACTOR, OPEN_AREA_FACTOR, HOLE_FACTOR, PITCH_FACTOR, ACTIVE_AREA_FACTOR, "
         "VALVE_A_FACTOR, VALVE_DIV_FACTOR, SLOT_BOTTOM_FACTOR, SLOT_TOP_FACTOR, ANNULAR_FACTOR, "
         "SLOT_AREA_FACTOR, VALVE_K_FACTOR, VALVE_B_FACTOR, SPACING_FACTOR, CLEARANCE_FACTOR, DC_AREA_FACTOR",
         "1", "the scale factors by name, each a unit conversion above 0", "real >0"},
        {"GPM_FACTOR", "0.12467532466666667", "the liquid volume flow's scale factor: US gal/min per ft3/h",
         "real >0"},
        {"SURFT_FACTOR", "1", "the surface tension's scale factor: it scales a value no row reads, any is taken",
         "real"},
        {"TITLE", "", "the report's description"},
        {"FORMAT", "FULL", "the report's format"},
        {"TRACE", "0", "GEN_OPT word 2", "integer"},
    };
    // A name with * covers a family, so GRADIENT* serves both gradient variables and VALVE_K_* the
    // open and the closed coefficient. The type, gradient and downcomer variables are described
    // here although a given instance may lack those blocks.
    x.variables = hydraulics::section_variable_docs({
        {"TRAY_TYPE", "tray type: 1 valve, 2 sieve, 3 bubble cap"},
        {"COL_DIAM", "column diameter"},
        {"FLOW_PATH", "liquid flow path length"},
        {"WEIR_HEIGHT", "weir height"},
        {"WEIR_LENGTH", "weir length"},
        {"TRAY_THICK", "tray thickness"},
        {"OPEN_AREA", "open (hole or valve) area"},
        {"HOLE_DIAM", "hole diameter"},
        {"CORR_OPTION", "correlation option"},
        {"CAP_PITCH", "bubble-cap pitch"},
        {"ACTIVE_AREA", "active area"},
        {"WEIR_OPTION", "weir option"},
        {"VAP_VEL", "vapour velocity over the active area"},
        {"OPEN_VEL", "vapour velocity through the open area"},
        {"F_FACTOR", "F factor over the active area"},
        {"OPEN_F_FACTOR", "F factor through the open area"},
        {"C_FACTOR", "capacity factor"},
        {"LIQ_GPM", "liquid volume flow"},
        {"WEIR_LOAD", "liquid flow per weir length"},
        {"N_TRAYS", "trays in the section"},
        {"DP_TOTAL", "pressure drop of the section"},
        {"DP_TRAY", "pressure drop per tray"},
        {"HEAD_TOTAL", "total head loss per tray"},
        {"HEAD_DRY", "dry-tray head loss"},
        {"DRY_BASE", "base of the dry-tray head"},
        {"DRY_COEF", "coefficient of the dry-tray head"},
        {"DRY_LOAD", "load term of the dry-tray head"},
        {"HEAD_CLEAR", "clear-liquid head"},
        {"HEAD_WEIR", "head over the weir"},
        {"AERATION", "aeration factor"},
        {"AERATION_EFF", "effective aeration factor"},
        {"AERATION_PARAM", "aeration parameter"},
        {"FROTH_HEIGHT", "froth height"},
        {"FROTH_DENS", "relative froth density"},
        {"WEIR_CREST", "crest over the weir"},
        {"WEIR_FACTOR", "weir constriction factor"},
        {"GRADIENT*", "hydraulic gradient"},
        {"HYD_RADIUS", "hydraulic radius"},
        {"REYNOLDS", "Reynolds number of the liquid"},
        {"FRICTION", "friction factor"},
        {"VALVE_WT_*", "valve weight term"},
        {"VALVE_K_*", "valve coefficient, open or closed"},
        {"ORIFICE_COEF", "orifice coefficient"},
        {"HOLE_RATIO", "hole area over active area"},
        {"THICK_RATIO", "tray thickness over hole diameter"},
        {"SLOT_BOTTOM", "bubble-cap slot bottom"},
        {"SLOT_TOP", "bubble-cap slot top"},
        {"ANNULAR_AREA", "annular area of the caps"},
        {"SLOT_AREA", "slot area of the caps"},
        {"TRAY_SPACING", "tray spacing"},
        {"DC_CLEARANCE", "downcomer clearance"},
        {"DC_AREA", "downcomer area"},
        {"DC_FROTH_DENS", "relative froth density in the downcomer"},
        {"DC_SEAL", "downcomer seal"},
        {"DC_BACKUP", "downcomer backup"},
        {"DC_HEAD_LOSS", "head loss under the downcomer"},
    });
    // These names are the prefixes that V.* and L.* in the held list refer to.
    x.streams = {
        {"V", "the vapour through the trays"},
        {"L", "the liquid through the trays"},
    };
    // Enough must be held for the unknowns to match the rows. The sieve example has 67 variables
    // and 39 rows, so 28 are held: the fourteen design values named here and the values of the two
    // streams. Switching the downcomer on adds 7 variables but 4 rows, so three more values would
    // have to be given.
    x.held = {"V.*",         "L.*",         "TRAY_TYPE", "COL_DIAM",      "FLOW_PATH",   "WEIR_HEIGHT",
              "WEIR_LENGTH", "TRAY_THICK",  "OPEN_AREA", "HOLE_DIAM",     "CORR_OPTION", "CAP_PITCH",
              "ACTIVE_AREA", "WEIR_OPTION", "N_TRAYS",   "AERATION_PARAM"};
    x.example.components = {"BENZENE", "TOLUENE"};
    // With the other words at their defaults this is NC 2, a sieve tray, no gradient and no
    // downcomer.
    x.example.words = {"TRAY_TYPE=2", "LIST=1,2"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
