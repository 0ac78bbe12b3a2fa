// The component splitter's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

const Reference& csplt_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "CSPLT";
    x.title = "component splitter";
    x.summary =
        "Splits every inlet component among several outlets, each with its own component list, "
        "phase and flash block; a component in several outlets is shared by split fractions.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words; CFBASIS, MFFLAG, SVCODE, HEAT, HEATIN, HEATOUT, SAMET "
        "and INPHASE apply in both forms.";
    x.units = std::string(kThermoOptionUnits) +
              "Molar flows are in lbmol/h. Mass, volume and energy flows by their factors.";
    x.held_note =
        "The inlet, the outlets' temperature differences and pressure drops and the shares of the "
        "shared components: the solve finds the outlets and the duty.";
    x.words = {
        {"LISTS", "1,2,3;...",
         "component identifiers of the inlet, then of each outlet (the rows after the first give "
         "the outlet count); an outlet component the inlet lacks is refused"},
        {"CLASS", "MIXED", "the stream class's substreams (at most two)"},
        {"LISTS2", "", "the second substream's lists, one row per stream (as many rows as LISTS)"},
        {"PHASE", "1 each", "each outlet's phase code (a flashed code the flash block has no case for is refused)"},
        {"NFW", "0 each", "each outlet's free-water word: the position of water in its list"},
        {"VOLUNIT", "",
         "the unit of volume flows (none: no volume flows; a name no volume-flow unit has is refused)"},
        {"MASSFAC, VOLFAC, DUTYFAC", "1", "the factors of the mass, volume and energy rows"},
        {"DIST", "1,n", "the inlet's distributing range"},
        {"HEAT, HEATIN, HEATOUT", "0", "GEN_OPT word 29 and the heat-stream counts"},
        {"SAMET", "0", "1: every outlet at the first outlet's temperature"},
        {"CFBASIS", "",
         "per outlet, per inlet position: the basis of a component-flow variable (0 molar, 1 mass, "
         "2 liquid volume, other none)"},
        {"MFFLAG", "",
         "per outlet, per inlet position: 1 for a mass-fraction variable (CFBASIS and MFFLAG: at "
         "most one row per outlet)"},
        {"SVCODE", "", "per outlet: 2 a standard-volume total, 3 a fraction of the inlet flow"},
        {"INPHASE", "1", "the phase the host fills the inlet in (1 vapour, 2 liquid)"},
        {"FORMAT", "FULL", "the report's format (without a file)"},
        {"MASSUNIT", "LB/H", "the report's mass-flow unit (without a file; a name no mass-flow unit has is refused)"},
    };
    x.keywords = {
        {"MODEL TYPE", "CSPLIT", "the model the file is for"},
        {"INLET STREAM COMPONENTS, STREAM COMPONENTS", "component names", "the inlet's components"},
        {"OUTLET STREAMS", "a count", "outlets"},
        {"OUTLET STREAM n COMPONENTS", "component names", "outlet n's components"},
        {"OUTLET STREAM n PHASE", "VAPOR, LIQUID, MIXED ...", "outlet n's phase"},
    };
    x.variables = {
        {"OUT*.DT", "the outlet's temperature difference to the inlet"},
        {"OUT*.DP", "the outlet's pressure drop"},
        {"OUT*.SPLIT(*)", "the outlet's share of the component"},
        {"Q", "the duty (heat removed, or with HEAT=1 heat added)"},
        {"OUT*.CFLOW*", "a component flow of the outlet (by inlet position)"},
        {"OUT*.MFRAC*", "a mass fraction of the outlet (by inlet position)"},
        {"OUT*.STDV*", "standard volume of the outlet"},
        {"OUT*.TOTAL", "the outlet's total flow"},
        {"Q_IN*", "an inlet heat stream"},
        {"Q_NET", "the net duty"},
        {"Q_OUT*", "the outlet heat stream"},
    };
    x.streams = {
        {"IN", "the inlet"},
        {"OUT*", "an outlet"},
    };
    x.general_keywords = true;
    x.thermo_keywords = true;
    x.held = {"IN*", "OUT1.DT", "OUT1.DP", "OUT2.DT", "OUT2.DP", "OUT1.SPLIT*"};
    x.example.components = {"PROPANE", "NBUTANE", "NPENTANE"};
    x.example.file =
        "MODEL TYPE = CSPLIT\n"
        "TITLE = Light ends split two ways\n"
        "INLET STREAM COMPONENTS = PROPANE, NBUTANE, NPENTANE\n"
        "OUTLET STREAMS = 2\n"
        "OUTLET STREAM 1 COMPONENTS = PROPANE, NBUTANE\n"
        "OUTLET STREAM 2 COMPONENTS = NBUTANE, NPENTANE\n"
        "OUTLET STREAM 1 PHASE = VAPOR\n"
        "OUTLET STREAM 2 PHASE = VAPOR\n";
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
