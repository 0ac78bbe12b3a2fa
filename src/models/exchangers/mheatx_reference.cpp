// The multistream exchanger's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

const Reference& mheatx_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "MHEATX";
    x.title = "multistream heat exchanger";
    x.summary =
        "Own streams on one side (hot or cold) against external entries of the other: each "
        "stream's balance, the duty balance with a heat leak, and on a grid of equal duty steps "
        "the composite curves, approaches and UA.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "Streams in F, psia, Btu/lbmol, ft3/lbmol and lbmol/h (the library's defaults); duties in "
        "Btu/h, UA in Btu/h F.";
    x.held_note =
        "The own streams' inlets and pressure drops, the entries' duties and profiles and the leak "
        "fraction: the solve finds the outlets, the composites and UA.";
    x.words = {
        {"C", "", "the own streams, one row of components each (one substream)"},
        {"CLASS", "MIXED", "the name of the own streams' one substream"},
        {"CODE", "1", "the own side: 1 the own streams are hot, -1 cold"},
        {"PHASE", "1", "phase code of each own stream (one value for all, or one each; a value that is no phase code is refused)"},
        {"INPHASE", "from the phase code", "the phase a host fills each inlet in (1 vapour, 2 liquid, 0 none)"},
        {"NFW, RESIST", "0",
         "the place of WATER in the stream's list (0: no free water) and the resistance flag (one "
         "value, or one each)"},
        {"ENTRIES", "", "the external entries' codes (1 hot, -1 cold)"},
        {"HOTSINGLE, COLDSINGLE", "0", "the single-profile flags"},
        {"GRID", "0", "the grid's intervals N (0: the duty balance only)"},
        {"FLOW", "1", "the flow direction (1 countercurrent)"},
        {"SMOOTH", "0", "clipping and smaller-duty smoothing (GEN_OPT word 49)"},
        {"TOL", "0", "temperature tolerance (GEN_OPT word 43)"},
        {"ZONE", "1,0,0,0,0", "the zone record's mode and special points"},
    };
    x.variables = {
        {"*.DUTY", "duty of a stream or entry"},
        {"Q_HOT", "duty of the hot side"},
        {"Q_COLD", "duty of the cold side"},
        {"HEAT_LEAK", "heat leak"},
        {"LEAK_FRACTION", "heat leak as a fraction"},
        {"UA", "UA over the exchanger"},
        {"MIN_APPROACH", "smallest approach on the grid"},
        {"MTD", "mean temperature difference"},
        {"NTU_HOT", "transfer units of the hot side"},
        {"NTU_COLD", "transfer units of the cold side"},
        {"ENTRY*.Q(*)", "an entry's duty at a grid point"},
        {"ENTRY*.T(*)", "an entry's temperature at a grid point"},
        {"*.GRID_Q(*)", "duty up to a grid point"},
        {"*.GRID_QCLIP(*)", "clipped duty up to a grid point"},
        {"HOT.T(*)", "hot composite temperature at a grid point"},
        {"COLD.T(*)", "cold composite temperature at a grid point"},
        {"APPROACH(*)", "approach at a grid point"},
        {"LMTD(*)", "log mean of an interval"},
        {"UA(*)", "UA of an interval"},
        {"UA_SUM(*)", "UA up to an interval"},
        {"Q(*)", "duty of an interval"},
        {"Q_SUM(*)", "duty up to an interval"},
        {"*.PROFILE.Q(*)", "duty at a profile point"},
        {"*.PROFILE.T(*)", "temperature at a profile point"},
        {"*.PROFILE.P(*)", "pressure at a profile point"},
        {"*.PROFILE.H(*)", "molar enthalpy at a profile point"},
        {"*.PROFILE.V(*)", "molar volume at a profile point"},
        {"*.SPEC.MASS", "specific duty per mass"},
        {"*.SPEC.MOLE", "specific duty per mole"},
        {"*.RESIST*", "the resistance law's coefficient"},
        {"*.SPECIAL*", "a special point"},
        {"*.TOTAL.*", "the stream's total flow"},
    };
    x.streams = {
        {"S*", "an own stream"},
        {"S*.IN", "an own stream's inlet"},
        {"S*.OUT", "an own stream's outlet"},
        {"ENTRY*", "an external entry"},
    };
    x.held = {"S1.IN.*", "S1.DP", "ENTRY*", "!ENTRY1.GRID*", "!ENTRY2.GRID*", "LEAK_FRACTION"};
    x.example.components = {"METHANE", "ETHANE", "PROPANE"};
    x.example.words = {
        "C=METHANE,ETHANE,PROPANE", "CODE=1", "PHASE=1", "ENTRIES=-1,-1", "GRID=2", "FLOW=1", "TOL=0.1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
