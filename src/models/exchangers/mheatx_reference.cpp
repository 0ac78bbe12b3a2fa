// The multistream exchanger's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the exchanger's descriptive record on the first call and returns the same constant object
// on later ones. A lambda fills a local record with texts, tables of option words, variables and
// streams, the held names and an example; nothing is calculated. The parts depend on each other:
// the example's words use keys from the word table, and the held patterns use names from the
// variable and stream tables.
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
    // A row gives the key, its default, its meaning and, for some words, the accepted values.
    // HOTSINGLE and COLDSINGLE are requests: shape_of honours a flag only if its side has exactly
    // one stream or entry, and the cold one only if no code differs from 1 and -1.
    x.words = {
        {"C", "", "the own streams, one row of components each (one substream)"},
        {"CLASS", "MIXED", "the name of the own streams' one substream"},
        {"CODE", "1", "the own side: 1 the own streams are hot, -1 cold", "codes 1,-1"},
        {"PHASE", "1", "phase code of each own stream (one value for all, or one each)", "phase 1,-1,0,-2,3"},
        {"INPHASE", "from the phase code", "the phase a host fills each inlet in (1 vapour, 2 liquid, 0 none)",
         "codes 0,1,2"},
        {"NFW", "0", "the place of WATER in each stream's list (0: no free water; one value, or one each)",
         "integer"},
        {"RESIST", "0", "1: a resistance law for the stream's pressure drop (one value, or one each)", "codes 0,1"},
        {"ENTRIES", "", "the external entries' codes (1 hot, -1 cold)", "codes 1,-1"},
        {"HOTSINGLE, COLDSINGLE", "0", "1: the side's composite is its single stream's or entry's profile",
         "codes 0,1"},
        {"GRID", "0",
         "the grid's intervals N (0: the duty balance only); at most 100, the largest grid whose derivatives "
         "the library's checks reach",
         "range 0..100"},
        {"FLOW", "1",
         "the flow direction: 1 countercurrent, any other cocurrent (2); also the streams' zone option", "integer"},
        {"SMOOTH", "0", "clipping and smaller-duty smoothing (GEN_OPT word 49; its sign unread)", "real"},
        {"TOL", "0",
         "temperature tolerance (GEN_OPT word 43): the total of the monotone steps of a profile, so not below 0",
         "real >=0"},
        {"ZONE", "1,0,0,0,0",
         "the zone record's mode and special points: any mode but 0 places the profile points at equal duty "
         "steps, mode 0 at special points (so refused with two or more grid intervals); the special points must "
         "be 0, as this exchanger lays out no other side's profile"},
    };
    // With N grid intervals, HOT.T, COLD.T and APPROACH have N + 1 values, LMTD, UA(*) and Q(*)
    // have N, and GRID_Q and GRID_QCLIP cover the N - 1 interior points of each stream or entry.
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
    // For n own streams and a entries, the duty part has n + a + 4 variables against n + 3 rows,
    // so a + 1 values must be held: here two entry duties and the leak fraction. The GRID names
    // are excluded because grid rows determine them. The numbered names fit the example's one
    // stream and two entries.
    x.held = {"S1.IN.*", "S1.DP", "ENTRY*", "!ENTRY1.GRID*", "!ENTRY2.GRID*", "LEAK_FRACTION"};
    x.example.components = {"METHANE", "ETHANE", "PROPANE"};
    // One hot own stream faces two cold entries. GRID=2 gives 3 grid points, one of them interior.
    // A positive TOL keeps a flat profile's monotone copy from having zero steps: over 3 points
    // the floor is 0.1 / 3, about 0.033.
    x.example.words = {
        "C=METHANE,ETHANE,PROPANE", "CODE=1", "PHASE=1", "ENTRIES=-1,-1", "GRID=2", "FLOW=1", "TOL=0.1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
