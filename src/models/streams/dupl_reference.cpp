// The stream duplicator's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// The lambda runs on the first call alone; the function static then keeps the record, so later
// calls return the same object.
const Reference& dupl_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "DUPL";
    x.title = "stream duplicator";
    x.summary =
        "Copies one inlet stream into several outlets, each the inlet itself or (MODE=2) the inlet "
        "times one common factor.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    x.units =
        "F, psia, M Btu/lbmol and ft3/lbmol (the library's default options), molar flows in "
        "lbmol/h, mass and volume flows in MASSUNIT and VOLUNIT.";
    x.held_note = "The inlet (and SCALE with MODE=2): the solve finds the outlets.";
    x.words = {
        {"NOUT", "2", "outlets", "range 1..100"},
        {"CLASS", "MIXED", "the stream class's substreams, by name"},
        {"COMPONENTS", "1,2,3", "the components of each substream, by name or identifier, a row each"},
        {"MODE", "1", "2: every outlet the inlet times one factor (SCALE); any other whole number plain copies"},
        {"FLOWONLY", "NO", "YES: the short form (one value per stream)", "flag"},
        {"MASSUNIT", "LB/H", "the unit of the mass flows"},
        {"VOLUNIT", "", "the unit of the volume flows (none: no volume flows)"},
        {"MASSFAC, VOLFAC", "the units'",
         "the factors of the mass-flow and volume-flow rows (from lb/h and ft3/h): the unit's; a factor given "
         "alone must be a unit's, that unit then"},
        {"PHASE", "1", "the phase the host fills the streams in: 1 vapour, 2 liquid", "codes 1,2"},
    };
    // The two entries belong to different forms. In the full form one SCALE serves every outlet,
    // at the position KAV_DUPLIDX computes; in the short form outlet k has its own factor at 2k +
    // 1, next to its value.
    x.variables = {
        {"SCALE",
         "the factor of every outlet (MODE=2): the instance's last variable, after the last outlet (its "
         "position, one past the outlets' blocks, where outlet 2 would begin by the documented formula "
         "with two outlets or more)"},
        {"OUT*.SCALE", "the outlet's factor (short form)"},
    };
    x.held = {"IN*"};
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE"};
    // With MIXED as the single substream, KAV_DUPLNMZ counts 3 + 5 + 2 * 9 = 26 variables, 2 more
    // for the volume flows and 1 for SCALE: 29, against 2 * 9 + 2 = 20 rows. The 9 left over are
    // the 8 inlet values and SCALE, as held_note says.
    x.example.words = {
        "COMPONENTS=BENZENE,TOLUENE,PROPANE", "NOUT=2", "MODE=2", "VOLUNIT=M FT3/H", "MASSFAC=0.001", "VOLFAC=0.001"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
