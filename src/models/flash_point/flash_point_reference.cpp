// The flash-point slot's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Built once, on the first call; each later call returns the same object, so a caller may keep the
// reference.
const Reference& flash_point_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "FLSHPT";
    x.title = "flash point";
    x.summary =
        "The flash point of a liquid: the temperature at which its vapour reaches the flammable "
        "condition (divided by D), as the analyzer's slot.";
    x.configured = "Configured from option words alone (the slot has no configuration file).";
    x.units = "F and psia.";
    // Why the temperature can be left free: with constants alone, each Q is constant / D and the
    // sum row fixes D instead. One component with x = 1 and METHOD 1 needs D = 700 at whatever T.
    x.held_note =
        "The composition and the divisor: the solve finds the flash point. Its start: the divisor 1, "
        "1 atm and the flash point the stand-alone iteration finds from 100 F, where a component's "
        "K-value follows the temperature and the method's constants alone stay below 1. Without such "
        "a component the rows fix no temperature: hold it, and the solve finds the divisor.";
    // Words and defaults have to agree with what the FlashPoint constructor reads, which also
    // refuses FLAGS or COEF of another length than COMPONENTS.
    x.words = {
        {"COMPONENTS", "", "the stream's components (names or identifiers)"},
        {"X", "equal", "their mole fractions"},
        {"SPARSITY", "0",
         "the sparsity-pattern code (GEN_OPT word 3): 0 actual or 3 full (a code above 5 is full); 1, 2, 4 "
         "and 5, which leave derivatives of the rows out of the pattern, are refused",
         "integer"},
        {"FLAGS", "1 each",
         "per component: 0 no part, 1 a K-value from the fugacity ratio, other the method's constant"},
        {"COEF", "1 each", "per component the coefficient of a flag-1 K-value"},
        {"METHOD", "1", "1 Pensky-Martens (the constant 700), any other the TAG cup (900)", "integer"},
    };
    x.variables = {
        {"X(*)", "mole fraction of the component in the liquid"},
        {"D", "the condition's divisor"},
        {"T", "flash point"},
        {"P", "pressure"},
        {"Y(*)", "vapour mole fraction"},
        {"VPHI(*)", "vapour fugacity coefficient"},
        {"LPHI(*)", "liquid fugacity coefficient"},
        {"Q(*)", "the component's term of the condition"},
    };
    // Holding these makes the system square: n + 4n + 3 variables less the n + 1 held leave 4n +
    // 2, the number of rows.
    x.held = {"X*", "D"};
    // With x = 1 and D = 1 the rows give Q = 1 and Y = 1, hence VPHI = LPHI: the example solves
    // for the boiling point at 1 atm.
    x.example.components = {"NOCTANE"};
    x.example.words = {"COMPONENTS=NOCTANE", "X=1", "FLAGS=1", "COEF=1", "METHOD=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
