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
  // The fitted curves sit some hundred degrees above their slopes by the composition: the default
  // step's rounding would blur differences that the fits keep smooth well beyond this.
  d.base.difference_step = 1e-4;
  // The fits' Newton evaluation of an order above 2 agrees with differences to 2e-6, small slopes
  // to 3e-7.
  d.base.rtol = 1e-5;
  d.base.atol = 1e-6;
  d.words = {
      word("COMPONENTS",
           {assay_components(15), assay_components(8), assay_components(1), "!" + assay_components(15, true)}),
      word("TBP", {"", "10,30,50,70,90", "50", "5,95"}),
      word("D86", {"", "10,50,90", "50"}),
      word("D1160", {"", "10,30"}),
      word("D2887", {"", "5,50,95"}),
      word("TBPUNIT", {"", "F", "K", "!NOSUCH"}),
      word("D86UNIT", {"", "C"}),
      word("D1160UNIT", {"", "R"}),
      word("D2887UNIT", {"", "K"}),
      word("VOLATILITY", {"", "0", "1", "!2"}),
      word("VOLBASIS", {"", "1", "2", "?3"}),
      word("METHOD", {"", "1", "2", "3", "?0", "?4"}),
      // The largest order, walked alone: a windowed fit of order 7 through eight points is steep
      // enough in the composition that the walk's difference step (chosen for the fits' rounding)
      // leaves its linear region (a step of 1e-7 agrees to 6e-6).
      word("ORDER", {"", "1", "2", "4", "+7", "!8", "?0"}),
      word("WINDOW", {"", "2", "5", "?0"}),
      word("ENDS", {"", "1,99", "5,95", "!1"}),
      word("TOL", {"", "0", "5"}),
      word("LEFTOUT", {"", "0", "3", "?16"}),
      word("CRACKING", {"", "0", "1"}),
      word("D86METHOD", {"", "1", "2"}),
      word("SPARSITY", {"", "0", "1", "2", "3", "4", "5", "9"}),
  };
  // The fits count a failure with its box at every evaluation where the components cannot carry
  // them: the fifteen-point fit's design matrix has a row per component and needs fifteen, the
  // windowed fit needs more than the one point a single component gives.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string comps = w.value("COMPONENTS"), method = w.value("METHOD");
    if (comps.empty() || method.empty()) return "";
    const auto n = static_cast<std::size_t>(std::count(comps.begin(), comps.end(), ',')) + 1;
    if (method == "3" && n < 15) return "the fifteen-point fit needs fifteen components";
    if (method == "2" && n < 2) return "the windowed fit needs more than one component";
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
  // bends with the curve (1.4e-3 off over fifteen components), 1e-5 still by 1.4e-5, 3e-6 meets
  // the twin within the walk's tolerances.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    std::string method, order;
    for (const std::string& w : hc.config.options.words()) {  // not the accessors: they count as asked
      if (w.rfind("METHOD=", 0) == 0) method = w.substr(7);
      if (w.rfind("ORDER=", 0) == 0) order = w.substr(6);
    }
    if (method == "2" && !order.empty() && std::atof(order.c_str()) >= 3) {
      hc.start_state = true;
      hc.generated = 0;
      hc.difference_step = 3e-6;
    }
  };
  const auto components_word = [](std::size_t n) {
    const std::string c = assay_components(n);
    return c.substr(0, c.find(' '));
  };
  d.refusals = {
      {{components_word(8), "METHOD=3"}, "the fifteen-point fit needs fifteen components"},
      {{components_word(1), "METHOD=3"}, "the fifteen-point fit needs fifteen components"},
      {{components_word(1), "METHOD=2"}, "the windowed fit needs more than one component"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Assay, assay_domains);
