// The multiple-source selector's option words as data, walked two at a time
// (support/option_walk.h): three sources into two outlet values by default. The descriptions come
// with the counts they describe; the counts run from none to the bound the instance refuses past.
#include "economics/economics_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains msrc_domains() {
  FamilyDomains d;
  d.base = qrorb::test::block_words("walk", "MSRC", {"N=3", "M=2", "LAYOUT=1"});
  d.base.no_balance = "an equation block without streams";
  d.base.start_state = true;
  d.base.fixed = {"S", "VAL*"};
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    if (hc.config.options.text("M", "2") == "0") hc.no_held_solve = "without outlets the selector has no row to solve";
    // Thirty sources: the generic states put the selector near 0.6, outside the nodes 1..30,
    // where the Lagrange weights reach 1e7 and a row is a sum of terms near 4e7 that cancel to
    // 2e6. Each evaluation then rounds by about 1e-8, which at a step of 1e-6 leaves the
    // differences up to 7e-4 off the exact slopes (and the twin's, which match them exactly);
    // at 1e-4 they are at most 1.4e-6 off, the selector's curvature still negligible there.
    if (hc.config.options.text("N", "3") == "30") {
      hc.difference_step = 1e-4;
      hc.atol = 1e-5;
    }
  };
  d.words = {
      word("N", {"3", "0", "N=1 INLETS=A1;B1", "N=10", "N=3 INLETS=A1,A2,A3;B1,B2,B3", "30", "!-1", "!31"}),
      word("M", {"2", "0", "M=1 OUTLETS=FEED", "M=2 OUTLETS=FEED,DRAW", "+1000", "!-1", "!1001"}),
      word("LAYOUT", {"1", "2", "3", "4", "5", "!0", "!6"}),
      word("DESCR", {"Test_block", "Walked"}),
      word("RPTFMT", {"", "FULL", "NONE", "NOSUCH"}),
  };
  d.refusals = {
      {{"N=1", "INLETS=A1;B1", "M=1"}, "two rows of inlet descriptions for one outlet"},
      {{"N=3", "INLETS=A1,A2,A3;B1,B2,B3", "M=1"}, "two rows of inlet descriptions for one outlet"},
  };
  // The instance asks one row of inlet descriptions per outlet: none without outlets.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    return w.has("M=0") && !w.value("INLETS").empty() ? "inlet descriptions without outlets" : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(MultipleSource, msrc_domains);
