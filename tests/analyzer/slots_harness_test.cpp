// The analyzer's three slots in the instance harness, each configured by option words: the Reid
// vapour pressure of a pentane-hexane liquid (with free water too), the flash point of an
// octane-hexane liquid under both methods, and the assay rows of a naphtha cut under each assay
// method, solved by the harness with the composition held (and the flash point's divisor, the
// volatility percentage).
#include <utility>

#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::word_config;

const char* const kNoBalance = "a slot states a quality of one stream's composition: it conserves nothing";

// Fifteen components: the fifteen-point fit of method 3 takes the component count as the rows of
// its design matrix.
const std::vector<std::string> kNaphtha = {"IPENTANE", "NPENTANE", "NHEXANE", "BENZENE", "CYCLOHEX",
                                           "NHEPTANE", "MCYCLOHX", "TOLUENE", "NOCTANE", "EBENZENE",
                                           "PXYLENE",  "MXYLENE",  "OXYLENE", "NNONANE", "NDECANE"};

// COMPONENTS and X of the first n naphtha components: a cut of nearly even amounts.
std::pair<std::string, std::string> naphtha_words(std::size_t n) {
  std::string comps = "COMPONENTS=", x = "X=";
  for (std::size_t i = 0; i < n; ++i) {
    comps += (i > 0 ? "," : "") + kNaphtha[i];
    x += (i > 0 ? "," : "") + std::to_string(0.04 + 0.005 * static_cast<double>(i % 5));
  }
  return {comps, x};
}

std::vector<HarnessConfig> slot_configs() {
  std::vector<HarnessConfig> t;
  auto add = [&](HarnessConfig c) {
    c.no_balance = kNoBalance;
    // At the generic states, chambers far from the test's, the property call's fugacity
    // coefficients agree with central differences by temperature and composition to 4.4e-6.
    if (c.config.type == "RVP") c.rtol = 1e-5;
    t.push_back(std::move(c));
  };
  HarnessConfig rvp = word_config("rvp_pentane_hexane", "RVP", "RVP1", {"NPENTANE", "NHEXANE", "N2", "O2", "AR"}, {},
                                  {"COMPONENTS=NPENTANE,NHEXANE", "X=0.6,0.4"});
  rvp.golden = "analyzer/golden/rvp_report.txt";
  add(rvp);
  add(word_config("rvp_with_free_water", "RVP", "RVP2", {"NPENTANE", "NHEXANE", "WATER", "N2", "O2", "AR"}, {},
                  {"COMPONENTS=NPENTANE,NHEXANE,WATER", "X=0.5,0.4,0.1", "NFW=3", "SWFW=1"}));
  add(word_config("rvp_air_in_the_stream", "RVP", "RVP3", {"NPENTANE", "N2", "O2", "AR"}, {},
                  {"COMPONENTS=N2,NPENTANE,O2", "X=0.01,0.98,0.01"}));

  HarnessConfig fp = word_config("flash_point_pensky_martens", "FLSHPT", "FP1", {"NOCTANE", "NHEXANE", "WATER"}, {},
                                 {"COMPONENTS=NOCTANE,NHEXANE,WATER", "FLAGS=1,2,0", "COEF=1,0.8,1", "METHOD=1"});
  fp.golden = "analyzer/golden/flash_point_report.txt";
  add(fp);
  add(word_config("flash_point_tag", "FLSHPT", "FP2", {"NOCTANE", "NHEXANE"}, {},
                  {"COMPONENTS=NOCTANE,NHEXANE", "FLAGS=1,1", "METHOD=2"}));

  const auto [comps, x] = naphtha_words(kNaphtha.size());
  for (int method : {1, 2, 3}) {
    HarnessConfig a = word_config("assay_method_" + std::to_string(method), "ASSAY", "AS" + std::to_string(method),
                                  kNaphtha, {},
                                  {comps, x, "TBP=10,30,50,70,90", "D86=10,50,90", "D1160=10,30", "D2887=5,50,95",
                                   "VOLATILITY=1", "METHOD=" + std::to_string(method), "ENDS=1,99"});
    a.fixed = {"X*", "VOLPCT"};
    // The fitted curves sit some hundred degrees above their slopes by the composition: the
    // default step's rounding would blur differences that the fits keep smooth well beyond this.
    if (method > 1) a.difference_step = 1e-4;
    if (method == 1) a.golden = "analyzer/golden/assay_report.txt";
    add(a);
  }
  // The windowed fit of order 4 on a D1160 curve of eight components, one left out: checked at the
  // composition its X words give, as the option walk checks the windowed fits of order 3 and
  // more (tests/analyzer/assay_walk_test.cpp). At the generic compositions the quartic through
  // benzene's and cyclohexane's points turns back near the linear start of the 30 percent cut,
  // and the Newton evaluation counts an error at every step past its 30th, as the library
  // defines it.
  {
    const auto [comps8, x8] = naphtha_words(8);
    HarnessConfig q = word_config("assay_windowed_quartic_left_out", "ASSAY", "AS5", kNaphtha, {},
                                  {comps8, x8, "TBP=10,30,50,70,90", "D1160=10,30", "METHOD=2", "ORDER=4",
                                   "LEFTOUT=3"});
    q.fixed = {"X*", "VOLPCT"};
    q.start_state = true;
    q.generated = 0;
    q.difference_step = 3e-6;  // the fractions are near 0.05: a step of their size
    // The Newton evaluation agrees with differences to 2e-6, small slopes to 3e-7.
    q.rtol = 1e-5;
    q.atol = 1e-6;
    add(q);
  }
  HarnessConfig wt = word_config("assay_weight_volatility_left_out", "ASSAY", "AS4", kNaphtha, {},
                                 {comps, x, "D2887=10,50,90", "VOLATILITY=1", "VOLBASIS=2", "LEFTOUT=3"});
  wt.fixed = {"X*", "VOLPCT"};
  add(wt);
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(AnalyzerSlots, slot_configs);
