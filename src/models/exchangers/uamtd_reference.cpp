// The UA exchanger's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the one record that describes the exchanger to users and to the kit: its option word,
// file keywords, variable meanings, usual held inputs and an example file. It is not only text,
// since the instance's constructor reads the option word through the words table. The variable
// names have to agree with the labels the instance gives its positions. The record is filled on
// the first call and shared by later ones.
const Reference& uamtd_reference() {
  // A function-local static is initialized once, even with concurrent first calls, and the
  // returned reference stays valid until the program ends.
  static const Reference r = [] {
    Reference x;
    x.type = "UAMTD";
    x.title = "UA exchanger with mean temperature difference";
    x.summary =
        "An exchanger on temperatures alone: duty = U x area x mean temperature difference "
        "(rigorous or approximate log mean), optionally with a kettle-bundle block whose covered "
        "area carries the heat; or a fired heater's radiant section.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` (a `FOLDER` is required); one option "
        "word.";
    // The duty row multiplies U x area x MTD by a scale factor from the reader. With U 120, area
    // 500 and MTD 70 the product is 4,200,000 Btu/h, which is 4.2 in the unit named here.
    x.units =
        "Temperatures in F, U in Btu/h ft2 F, areas in ft2, the duty in MM Btu/h; kettle levels in "
        "percent of the bundle.";
    x.held_note =
        "The four temperatures, U and the kettle's data: the solve finds the duty (rate it: hold "
        "the duty and free the area). A radiant section holds its bridgewall and process "
        "temperatures, factors and areas.";
    // The constructor looks this word up by the name FT, so renaming it here breaks that look-up.
    // Turned on, it adds two variables and one row to a mean-difference instance, but one variable
    // and no row to a radiant one, where the offset enters an existing row.
    x.words = {
        {"FT", "0", "GEN_OPT word 29: 1 adds FT and FT U (mean difference) or the tube-wall offset (radiant)",
         "flag"},
    };
    // The kettle keywords matter only when MAXIMUM AREA CALCULATION is on and the method is not
    // RADIANT; otherwise the rows leave the block out. Up to nine bundles, each bundle number is
    // one digit, which keeps bias labels such as KB.B12 unambiguous.
    x.keywords = {
        {"MODEL TYPE", "UAMTD", "the model the file is for"},
        {"FLOW", "COUNTERCURRENT, COCURRENT", "the flow direction"},
        {"LMTD METHOD, HEAT TRANSFER METHOD", "RIGOROUS, APPROXIMATE, RADIANT",
         "the mean difference, or the radiant section"},
        {"MAXIMUM AREA CALCULATION", "YES, NO", "the kettle-bundle block"},
        {"NUMBER OF BUNDLES", "1 to 9", "the kettle's bundles"},
        {"AREA CALCULATION RIGOROUS", "R, A", "the bundle area's method"},
        {"BUNDLE ORIENTATION", "HORIZONTAL, VERTICAL", "the bundles' orientation"},
        {"HEAT TRANSFER SOURCE", "COVERED, UNCOVERED", "which area carries the heat"},
    };
    // FT, FT_U and TUBE_WALL_OFFSET exist only with the option on. KB.LTOP and KB.LBOT also fit
    // the pattern KB.L*, so they have entries of their own ahead of it.
    x.variables = {
        {"HOT_IN.T", "hot inlet temperature"},
        {"HOT_OUT.T", "hot outlet temperature"},
        {"COLD_IN.T", "cold inlet temperature"},
        {"COLD_OUT.T", "cold outlet temperature"},
        {"DT_LEFT", "temperature difference at the left end"},
        {"DT_RIGHT", "temperature difference at the right end"},
        {"MTD", "mean temperature difference"},
        {"U", "heat-transfer coefficient"},
        {"AREA", "area"},
        {"Q_DUTY", "duty"},
        {"FT", "correction factor"},
        {"FT_U", "FT times U"},
        {"KB.AT", "total bundle area"},
        {"KB.AC", "covered bundle area"},
        {"KB.AU", "uncovered bundle area"},
        {"KB.AERATION", "aeration factor"},
        {"KB.D", "bundle diameter"},
        {"KB.LTOP", "level at the bundle's top"},
        {"KB.LBOT", "level at the bundle's bottom"},
        {"KB.SPAN", "bundle span per level"},
        {"KB.L*", "level in a bundle"},
        {"KB.H*", "covered height fraction of a bundle"},
        {"KB.B*", "level bias between bundles"},
        {"BRIDGEWALL.T", "bridgewall temperature"},
        {"BRIDGEWALL.DT", "bridgewall temperature difference"},
        {"FLUE_GAS.T", "flue-gas temperature"},
        {"FLUE_GAS.K*", "flue-gas temperature to a power"},
        {"PROCESS_IN.T", "process inlet temperature"},
        {"PROCESS_OUT.T", "process outlet temperature"},
        {"PROCESS_IN.W", "process inlet weight"},
        {"PROCESS_OUT.W", "process outlet weight"},
        {"PROCESS_AVG.T", "average process temperature"},
        {"PROCESS_WAVG.T", "weighted average process temperature"},
        {"TUBE_SURFACE.T", "tube surface temperature"},
        {"TUBE_FRONT.T", "tube front temperature"},
        {"TUBE_FRONT.K*", "tube front temperature to a power"},
        {"TUBE_WALL_FACTOR", "tube-wall factor"},
        {"TUBE_WALL_OFFSET", "tube-wall offset"},
        {"MALDISTRIBUTION", "maldistribution factor"},
        {"EXCHANGE_FACTOR", "exchange factor"},
        {"COLD_PLANE_EFF", "cold-plane efficiency"},
        {"COLD_PLANE_AREA", "cold-plane area"},
        {"CONVECTIVE_U", "convective coefficient"},
        {"TUBE_AREA", "tube area"},
        {"Q_RADIANT", "radiant duty"},
        {"Q_CONVECTIVE", "convective duty"},
        {"Q_TOTAL", "total duty"},
    };
    x.general_keywords = true;
    // None of these names is a radiant label. With neither FT nor the kettle block, four rows face
    // ten variables: holding the temperatures and U leaves five unknowns, so the area or the duty
    // must be given as well.
    x.held = {"HOT_IN.T",    "HOT_OUT.T", "COLD_IN.T", "COLD_OUT.T", "U",    "KB.AT",
              "KB.AERATION", "KB.LTOP",   "KB.LBOT",   "KB.SPAN",    "KB.L*"};
    x.example.components = {"METHANE"};
    // Two bundles without FT make 23 variables: ten for the exchanger, then eight block scalars,
    // two levels, two covered heights and one bias.
    x.example.file =
        "TITLE = KETTLE REBOILER\n"
        "MODEL TYPE = UAMTD\n"
        "FLOW = COUNTERCURRENT\n"
        "LMTD METHOD = RIGOROUS\n"
        "MAXIMUM AREA CALCULATION = YES\n"
        "NUMBER OF BUNDLES = 2\n"
        "AREA CALCULATION RIGOROUS = RIGOROUS\n"
        "BUNDLE ORIENTATION = HORIZONTAL\n"
        "HEAT TRANSFER SOURCE = COVERED\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
