// The assay slot's option words as data, walked two at a time (support/option_walk.h): a naphtha
// of fifteen components with a TBP curve by default (the fifteen-point fit takes the component
// count as the rows of its design matrix), the other curve kinds, the volatility pair, the
// methods and their fit words over it.
#include <algorithm>
#include <cstdlib>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

const std::vector<std::string> kAssayNaphtha = {"IPENTANE", "NPENTANE", "NHEXANE", "BENZENE", "CYCLOHEX",
                                                "NHEPTANE", "MCYCLOHX", "TOLUENE", "NOCTANE", "EBENZENE",
                                                "PXYLENE",  "MXYLENE",  "OXYLENE", "NNONANE", "NDECANE"};

// COMPONENTS and X of the first n naphtha components (a repeat of the first when `repeat`).
std::string assay_components(std::size_t n, bool repeat = false) {
  std::string comps = "COMPONENTS=", x = " X=";
  for (std::size_t i = 0; i < n; ++i) {
    comps += (i > 0 ? "," : "") + kAssayNaphtha[repeat && i == n - 1 ? 0 : i];
    x += (i > 0 ? "," : "") + std::to_string(0.04 + 0.005 * static_cast<double>(i % 5));
  }
  return comps + x;
}

FamilyDomains assay_domains() {
  FamilyDomains d;
  const std::string base = assay_components(15);
  const auto blank = base.find(' ');
  d.base = qrorb::test::word_config("walk", "ASSAY", "AS1", kAssayNaphtha,
                                    {base.substr(0, blank), base.substr(blank + 1), "TBP=10,30,50,70,90"}, {});
  d.base.no_balance = "a slot states a quality of one stream's composition: it conserves nothing";
  d.base.fixed = {"X*", "VOLPCT"};
  // Solved from the instance's start: the composition of X, where each configuration is checked
  // too. Its fractions (0.04 to 0.06) are a tenth of the generic states', and the fits' slopes by
  // them reach 3e4: central differences meet the curves' bends as the square of the step (3e-5
  // leaves 5.8e-6 on the fifteen-point line's 95 percent cut), while the fitted curves, some
  // hundred degrees above their slopes, lose the differences to rounding at the default 1e-6
  // (the fifteen-point quartic 1.2e-5 off). The step is 1e-5.
  d.base.start_state = true;
  d.base.difference_step = 1e-5;
  // The fits' Newton evaluation of an order above 2 agrees with differences to 2e-6, small slopes
  // to 3e-7.
  d.base.rtol = 1e-5;
  d.base.atol = 1e-6;
  d.words = {
      word("COMPONENTS",
           {assay_components(15), assay_components(8), assay_components(1), "!" + assay_components(15, true)}),
      // Cut points are whole percents, each once: 10.7 is read as 10 (and then given twice).
      word("TBP", {"", "10,30,50,70,90", "50", "5,95", "10.7,50", "!101", "!-5,50", "!10,10.7,50", "!50,50"}),
      word("D86", {"", "10,50,90", "50"}),
      word("D1160", {"", "10,30"}),
      word("D2887", {"", "5,50,95"}),
      // Units of temperature: the rows convert the curves from R into them.
      word("TBPUNIT", {"", "F", "K", "!NOSUCH", "!PSIA"}),
      word("D86UNIT", {"", "C", "!FT"}),
      word("D1160UNIT", {"", "R"}),
      word("D2887UNIT", {"", "K"}),
      word("VOLATILITY", {"", "0", "1", "!2"}),
      // Basis 2 is weight percent, any other volume percent; a method other than 2 and 3 is the
      // linear curve.
      word("VOLBASIS", {"", "1", "2", "3"}),
      word("METHOD", {"", "1", "2", "3", "0", "4"}),
      // The largest order, walked alone: a windowed fit of order 7 through eight points is steep
      // enough in the composition that the walk's difference step (chosen for the fits' rounding)
      // leaves its linear region (a step of 1e-7 agrees to 6e-6).
      // An order of 0 or below is the reader's box; above 7 the fits' eight coefficients.
      word("ORDER", {"", "1", "2", "4", "+7", "!8", "!0", "!-1"}),
      // The window only the windowed fit reads, unchecked: of no width its fit finds no point and
      // counts an error at every evaluation (the refusals below).
      word("WINDOW", {"", "2", "5", "0.5", "0"}),
      word("ENDS", {"", "1,99", "5,95", "0.05,99.95", "!1", "!0,99", "!1,100", "!6,99", "!1,94"}),
      word("TOL", {"", "0", "5"}),
      // One of the components, or none (0 or below).
      word("LEFTOUT", {"", "0", "3", "-1", "!16"}),
      word("CRACKING", {"", "0", "1"}),
      word("D86METHOD", {"", "1", "2"}),
      word("SPARSITY", {"", "0", "1", "2", "3", "4", "5", "9"}),
  };
  // The fits count a failure with its box at every evaluation where the components cannot carry
  // them: the fifteen-point fit's design matrix has a row per component and needs fifteen, the
  // windowed fit needs more than the one point a single component gives.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string comps = w.value("COMPONENTS"), method = w.value("METHOD"), left_out = w.value("LEFTOUT");
    if (comps.empty()) return "";
    const auto n = static_cast<std::size_t>(std::count(comps.begin(), comps.end(), ',')) + 1;
    if (!left_out.empty() && std::atof(left_out.c_str()) > static_cast<double>(n))
      return "LEFTOUT beyond the components";
    if (method.empty()) return "";
    if (method == "3" && n < 15) return "the fifteen-point fit needs fifteen components";
    if (method == "2" && n < 2) return "the windowed fit needs more than one component";
    // A window of no width fails every fit of a curve the slot computes.
    const std::string window = w.value("WINDOW");
    const bool curves = !w.value("TBP").empty() || !w.value("D86").empty() || !w.value("D1160").empty() ||
                        !w.value("D2887").empty() || w.has("VOLATILITY=1");
    if (method == "2" && curves && window == "0") return "the windowed fit of a window of no width finds no point";
    // The windowed quartic of the widest window over the eight components with n-hexane left out
    // turns back near the 30 percent cut of the volume-basis curve (the TBP cut, or the standard
    // point of the D86 and D1160 curves and the D86 volatility): its Newton iteration from the
    // linear curve's temperature passes its 30th step at any composition, and counts an error at
    // each further one as the library defines it.
    const std::string tbp = w.value("TBP");
    const bool thirty = ("," + tbp + ",").find(",30,") != std::string::npos || !w.value("D86").empty() ||
                        !w.value("D1160").empty() || (w.has("VOLATILITY=1") && !w.has("VOLBASIS=2"));
    if (n == 8 && method == "2" && w.has("ORDER=4") && w.has("WINDOW=5") && w.has("LEFTOUT=3") && thirty)
      return "the windowed quartic's Newton iteration at the 30 percent cut passes its 30th step";
    return "";
  };
  // The windowed fit of order 3 or more takes each cut temperature by Newton's method from the
  // linear curve's, and finds it where the fitted polynomial is monotone near that start. At the
  // generic compositions (amounts up to fourfold apart) the window can hold benzene's and
  // cyclohexane's points, 0.7 K apart in boiling point and a quarter apart in the transformed
  // fraction: the quartic over eight components, one left out, turns back between them near the
  // start of the 30 percent cut, and the iteration cycles past its 30th step, counting an error at
  // each further one as the library defines it. These configurations are checked at the
  // composition their X words give (amounts within 1.5 of each other), where the evaluations of
  // that configuration end within five steps. Its fractions are a tenth of the generic states'
  // and the slopes by them up to a hundred times larger (3e4): the step 1e-4 (absolute below 1)
  // bends with the curve (1.4e-3 off over fifteen components), 1e-5 still by 1.4e-5. Where the
  // fifteen components' D1160 curve is on, its 10 percent cut's slope by isopentane's fraction
  // (3.8166e5) is met as the square of the step too: 1.3e-4 off at 1e-5, 1.1e-5 at 3e-6, 1.3e-6
  // at 1e-6, 3e-8 at 1e-7. These configurations are checked at the step 1e-6.
  //
  // The windowed quadratic over the eight components with n-hexane left out bends along the
  // heaviest component's fraction at the generic state: the 90 percent cut's slope by toluene's
  // fraction (82.41016) is met by central differences as the square of the step, 1.2e-3 off at a
  // step of 1e-3, 1.0e-4 at 3e-4, 1.1e-5 at 1e-4 (the walk's base step, above its tolerance),
  // 1.0e-6 at 3e-5, 1.4e-7 at 1e-5 and 2e-8 at 3e-6, below which rounding takes over (2e-7 at
  // 1e-6): the twin's slope is the curve's. Its Jacobian is checked at the step 3e-6.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    std::string method, order, left_out, comps;
    bool curves = false;
    for (const std::string& w : hc.config.options.words()) {  // not the accessors: they count as asked
      const std::string name = w.substr(0, w.find('=')), value = w.substr(w.find('=') + 1);
      if (name == "METHOD") method = value;
      if (name == "ORDER") order = value;
      if (name == "LEFTOUT") left_out = value;
      if (name == "COMPONENTS") comps = value;
      if (name == "TBP" || name == "D86" || name == "D1160" || name == "D2887" || w == "VOLATILITY=1") curves = true;
    }
    if (method == "2" && curves && !order.empty() && std::atof(order.c_str()) >= 3) {
      hc.start_state = true;
      hc.generated = 0;
      hc.difference_step = 1e-6;
    }
    if (method == "2" && left_out == "3" && std::count(comps.begin(), comps.end(), ',') == 7)
      hc.difference_step = 3e-6;
    if (!curves) hc.no_held_solve = "the slot asks for no cut and no volatility: it has no row, nothing to solve for";
    // The fifteen-point fit of order 3 and more evaluates its curve by Newton's method, whose
    // values the long walk's generic states (fractions 0.2 to 0.8) round so that a step of 1e-5
    // leaves 1.5e-5 on a slope of 0.08; at 3e-5 they agree there and at the start.
    if (method == "3" && !order.empty() && std::atof(order.c_str()) >= 3) hc.difference_step = 3e-5;
  };
  const auto components_word = [](std::size_t n) {
    const std::string c = assay_components(n);
    return c.substr(0, c.find(' '));
  };
  d.refusals = {
      {{components_word(8), "METHOD=3"}, "the fifteen-point fit needs fifteen components"},
      {{components_word(1), "METHOD=3"}, "the fifteen-point fit needs fifteen components"},
      {{components_word(1), "METHOD=2"}, "the windowed fit needs more than one component"},
      {{"WINDOW=0", "METHOD=2", "TBP=50"}, "the windowed fit of a window of no width finds no point"},
      {{components_word(1), "LEFTOUT=3"}, "LEFTOUT beyond the components"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Assay, assay_domains);
