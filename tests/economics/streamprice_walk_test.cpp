// The stream price model's option words as data, walked two at a time (support/option_walk.h):
// one stream on the flow basis by default. A stream list's basis codes, composition counts and
// component rows are one word's values, as they go together; the three components are loaded.
#include "economics/economics_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains streamprice_domains() {
  FamilyDomains d;
  d.base = qrorb::test::block_words("walk", "STREAMPRICE", {});
  d.base.no_balance = "an equation block without streams";
  // The flows, prices, factors (basis 3) and compositions held: the solve finds the costs, priced
  // quantities and composition factors.
  d.base.start_state = true;
  d.base.fixed = {"FLOW*", "PRICE*", "R*", "Z*"};
  d.words = {
      word("BASIS", {"", "BASIS=1", "BASIS=3,3", "BASIS=2,1,3,4 NCOMP=2,0,0,3 COMPS=1,2;0;0;1,2,3",
                     "BASIS=4,4 NCOMP=3,1 COMPS=3,2,1;2", "BASIS=2 NCOMP=0", "BASIS=4",
                     // A component named in two slots: each slot is a variable of its own times the
                     // table's value of its component, as the rows define it.
                     "BASIS=2 NCOMP=2 COMPS=1,1", "!BASIS=5", "!BASIS=0", "!BASIS=2,1 NCOMP=2,0 COMPS=1,4;0",
                     "!BASIS=2 NCOMP=2 COMPS=1", "!BASIS=4 NCOMP=1", "!BASIS=2 NCOMP=4", "!BASIS=1 NCOMP=1,1",
                     "!BASIS=1,1 COMPS=1"}),
      word("TABLE1", {"", "0.5,0.25,0.125", "!1,2"}),
      word("TABLE2", {"", "2,3,4", "!1"}),
      word("DESCR", {"Test_block", "Walked"}),
      word("RPTFMT", {"", "FULL", "NONE", "NOSUCH"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamPrice, streamprice_domains);
