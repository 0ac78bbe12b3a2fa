// The calculator's option words as data, walked two at a time (support/option_walk.h): the array
// limits the host allocates its instance with, over a file of nine typed operations of up to three
// operands and two connections. A limit below what the file uses is refused with the reader's
// box; one past the largest the host allocates, by name. Each is solved for its results with the
// operands held.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains math_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"MATH", "TYPED1", "calculator/harness", {}};
  d.base.nnz_exact = true;
  d.base.no_balance = "an equation block without streams";
  // Solved for the results with the operands held, but those two connections tie to results.
  d.base.fixed = {"OP*"};
  for (int i = 1; i <= 9; ++i) d.base.fixed.push_back("!OP" + std::to_string(i) + ".RESULT");
  d.base.fixed.insert(d.base.fixed.end(), {"!OP2.V1", "!OP7.V1"});
  d.words = {
      word("MAXOPS", {"", "9", "999", "!8", "!0", "!1000"}),
      word("MAXVARS", {"", "3", "999", "!2", "!1000"}),
      word("MAXCONN", {"", "2", "!1", "!1000"}),
      word("MAXINSTR", {"", "1", "0", "!1000"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Calculator, math_domains);
