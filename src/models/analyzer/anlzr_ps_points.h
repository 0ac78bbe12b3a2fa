// The values of the analyzer's property sets as their rows take them: each value's set and
// property, and the dependency words that say which of the stream's variables a property reads.
// The rows' derivative twin and the instance's structure read them alike.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace qrorb::anlzr {

using Int = std::int64_t;

// Dependency words of a property record (15 words, 6 properties per substream).
enum PsDep : Int {
  kDepT = 1,
  kDepP = 2,
  kDepFlow = 3,
  kDepVapourFlow,
  kDepLiquidFlow,
  kDepWaterFlow,
  kDepComp = 7,
  kDepWaterComp = 10,
  kDepSalts = 11,
  kDepVapourFraction = 12  // then the liquid's (13) and the free water's (14)
};

// One value of the sequence: its set and its property (0: a value no property record covers).
struct PsPoint {
  Int set = 0, prop = 0;
};

// The PSNPT values of the NPS sets, property after property (the library's order of the values):
// a set whose count is not a multiple of its NPROP properties leaves its last values without one.
std::vector<PsPoint> ps_points(Int nps, const Int* setlist, Int psnpt, const Int* nprop);

// DEP(w, j, s, i), the dependency word w of property j of set i over substream s of NSS, where it
// is above 0; else 0, and 0 for a property outside 1..6 or a substream outside 1..NSS.
Int ps_dep(const Int* dep, Int nss, Int w, Int j, Int s, Int i);

// The analyzer's position word (ANLZR_IDX) of the phase fraction the dependency word w
// (kDepVapourFraction, + 1 or + 2) names for a stream of the phase code: the extended vapour
// fraction, the liquid's, the free water's; 0 for any other word. The liquid's word of a liquid
// with free water is the extended fraction the packing reads the first liquid's share from
// (the complementarity form keeps it apart from the liquid fraction).
int ps_fraction_word(Int w, Int phase);

// The (row, variable) entries the sets' rows take in the phase fractions their properties read,
// the value m's row being row0 + m: wherever the packed split is, a fraction the split clips
// (a phase absent, the liquid empty) reads as a constant near it, though the rows read it once
// the solve moves the split. Positions from ANLZR_IDX as the layout left it; a fraction the
// layout did not place (0) has no entry.
void add_ps_fraction_entries(Int nps, const Int* setlist, Int psnpt, const Int* nprop, const Int* dep, Int nss,
                             Int phase, Int row0, std::vector<std::pair<Int, Int>>& entries);

}  // namespace qrorb::anlzr
