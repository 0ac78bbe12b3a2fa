// The Reid-vapour-pressure slot's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// The record is built by the lambda on the first call and kept in a function-local static, so
// later calls get the same object and its lists are not built again. C++ makes other threads wait
// while the first one runs the initialiser.
const Reference& rvp_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "RVP";
    x.title = "Reid vapour pressure";
    x.summary =
        "The Reid vapour pressure of a liquid: its flash with air in the test chamber at 100 F, as "
        "the analyzer's slot.";
    x.configured =
        "Configured from option words alone (the slot has no configuration file; the analyzer's "
        "file switches it on there).";
    x.units =
        "The chamber in the internal units (F, psia, Btu/lbmol, ft3/lbmol); the Reid vapour "
        "pressure in PUNIT.";
    x.held_note =
        "The liquid's composition: the solve finds the vapour pressure. Its start: the composition of X "
        "and the chamber each row defines from it, the flash block from the library's initialisation "
        "flash at 100 F and the chamber's molar volume.";
    // A row holds the word, its default as text, its meaning and, for some, the kind of value
    // taken. The three air fractions quoted under AIR add up to 0.7803 + 0.2099 + 0.0098 = 1.
    x.words = {
        {"COMPONENTS", "", "the stream's components (names or identifiers)"},
        {"X", "equal", "their mole fractions"},
        {"SPARSITY", "0",
         "the sparsity-pattern code (GEN_OPT word 3): 0 actual or 3 full (a code above 5 is full); 1, 2, 4 "
         "and 5, which leave derivatives of the rows out of the pattern, are refused",
         "integer"},
        {"AIR", "N2,O2,AR",
         "the air components: nitrogen, oxygen and argon, each once in any order, each at its mole fraction "
         "in air (0.7803, 0.2099, 0.0098); a list without one of them, or with another component, is "
         "refused; those not in the stream head the chamber list in this order"},
        {"NFW", "0", "the place of WATER in COMPONENTS (0: no free water)", "range 0.."},
        {"SWFW, SWEXT", "NO", "the flash block's free-water and extended phase-fraction switches", "flag"},
        {"PUNIT", "PSIA", "the unit the vapour pressure is held in: a unit of pressure"},
    };
    x.variables = {
        {"X(*)", "mole fraction of the component in the liquid"},
        {"VL", "liquid volume in the chamber"},
        {"VA", "air volume in the chamber"},
        {"MAIR", "air in the chamber"},
        {"VC", "chamber volume"},
        {"RVP", "Reid vapour pressure"},
        {"MTOT", "total moles in the chamber"},
        {"Z(*)", "mole fraction in the chamber"},
        {"VFRAC", "vapour fraction of the chamber's flash"},
        {"*.MOLE", "moles of the phase"},
        {"*.Y(*)", "mole fraction in the phase"},
        {"W.*", "a free-water word of the flash"},
        {"T", "temperature of the chamber"},
        {"P", "pressure of the chamber"},
        {"H", "molar enthalpy in the chamber"},
        {"V", "molar volume in the chamber"},
    };
    x.streams = {
        {"V", "the chamber's vapour"},
        {"L", "the chamber's liquid"},
    };
    // As a prefix pattern this takes in X(*) alone, since no other name in the variable list
    // begins with X; a new variable named with a leading X would be held too.
    x.held = {"X*"};
    // The air components are listed here although the words below leave them out: AIR keeps its
    // default, so the chamber holds 3 + 2 = 5 components, ordered N2, O2, AR, NPENTANE, NHEXANE.
    x.example.components = {"NPENTANE", "NHEXANE", "N2", "O2", "AR"};
    x.example.words = {"COMPONENTS=NPENTANE,NHEXANE", "X=0.6,0.4"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
