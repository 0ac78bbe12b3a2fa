// The distillation-assay slot's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Fills one description of the assay slot (its option words, variables, held set and a worked
// example) and hands out a reference to it. The lambda runs on the first call alone, and later
// calls return the same object, which lives until the program ends, so callers may keep the
// reference but can't change what it holds.
const Reference& assay_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "ASSAY";
    x.title = "distillation assay";
    x.summary =
        "The TBP, ASTM D86, D1160 and D2887 curves of a stream at the cut percentages asked, from "
        "its components' boiling points, with the volatility pair, as the analyzer's slot.";
    x.configured = "Configured from option words alone (the slot has no configuration file).";
    x.units = "Each curve's temperatures in its unit word (F by default).";
    x.held_note =
        "The composition (and the volatility's percentage): the solve finds the curves. Its start: the "
        "composition of X, every other variable 0.";
    // A row gives the word, its default, its meaning and, in some rows, a value check. The limits
    // stated for cuts and ENDS repeat those of assay_settings.h, so change both together. Since
    // cuts are truncated, 10.2 and 10.7 both read as 10 and count as a repeat.
    x.words = {
        {"COMPONENTS", "", "the stream's components (names or identifiers)"},
        {"X", "equal", "their mole fractions"},
        {"SPARSITY", "0", "the sparsity-pattern code (GEN_OPT word 3): the assay's rows and pattern do not read it",
         "integer"},
        {"TBP, D2887, D86, D1160", "",
         "the cut percentages of each kind that is on, each read as its whole percent (10.7 is 10) as the "
         "analyzer's file reads them: from 0 to 100, each once"},
        {"TBPUNIT, D2887UNIT, D86UNIT, D1160UNIT", "F", "the unit of each kind's temperatures: a unit of temperature"},
        {"VOLATILITY", "0", "1: the volatility pair (percentage and reference temperature)", "codes 0,1"},
        {"VOLBASIS", "1", "2: the volatility on the weight-basis TBP curve, else on the D86 curve", "integer"},
        {"METHOD", "1", "the assay method: 2 windowed fit, 3 fifteen-point fit, any other linear", "integer"},
        {"ORDER", "2", "the fits' polynomial order, from 1 to 7", "range 1..7"},
        {"WINDOW", "2", "the windowed fit's initial window (unchecked: of no width the fit finds no point)", "real"},
        {"ENDS", "1,99",
         "the initial and final points, percent: the initial from 0.05 to 5, the final from 95 to 99.95"},
        {"TOL", "0", "the boiling-point difference that merges components, R", "real"},
        {"LEFTOUT", "0", "a component that takes no part (its place in COMPONENTS; 0 or below: none)", "integer"},
        {"CRACKING", "0", "the D86 conversion's cracking correction: above 0 removes it", "integer"},
        {"D86METHOD", "1", "the D86 conversion's correlation: 2 API92, any other the standard one", "integer"},
    };
    // Listed in the order SlotLayout places the blocks (TBP, D86, D1160, D2887, then the
    // volatility pair), which differs from the order of the option words above.
    x.variables = {
        {"X(*)", "mole fraction of the component"},
        {"TBP(*)", "TBP temperature at a cut"},
        {"D86(*)", "D86 temperature at a cut"},
        {"D1160(*)", "D1160 temperature at a cut"},
        {"D2887(*)", "D2887 temperature at a cut"},
        {"VOLPCT", "the volatility's percentage"},
        {"VOLTEMP", "the volatility's reference temperature"},
    };
    // Holding these squares the system. In the example below, 8 fractions, 5 TBP cuts, 3 D86 cuts
    // and the volatility pair make 18 variables; holding the 8 fractions and VOLPCT leaves 9
    // unknowns for 8 cut rows and 1 volatility row.
    x.held = {"X*", "VOLPCT"};
    x.example.components = {"NPENTANE", "NHEXANE", "CYCLOHEX", "NHEPTANE",
                            "TOLUENE",  "NOCTANE", "NNONANE",  "NDECANE"};
    // X pairs with COMPONENTS by place, and its eight fractions sum to 1.
    x.example.words = {"COMPONENTS=NPENTANE,NHEXANE,CYCLOHEX,NHEPTANE,TOLUENE,NOCTANE,NNONANE,NDECANE",
                       "X=0.08,0.12,0.1,0.2,0.15,0.15,0.12,0.08", "TBP=10,30,50,70,90", "D86=10,50,90",
                       "VOLATILITY=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
