// The measurement model's option words as data, walked two at a time (support/option_walk.h): the
// example's two measurements from three data sources, from a pool of its own. The pool's room for
// them (POOL less USED) bounds the measurements the file may hold.
#include "economics/economics_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains meas_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"MEAS", "MEAS1", "../tools/examples/economics", qrorb::kit::Options::parse({"POOL=40", "USED=3"})};
  d.base.components = qrorb::test::kEconomicsComponents;
  d.base.no_balance = "a measurement block without streams";
  // Solved from the example's start with the source, the sources' values, the model values, the
  // multipliers and the weights held: the plant calculated values, biases and weighted errors.
  d.base.states = "measurement/meas1_example.states";
  d.base.fixed = {"SOURCE", "M*", "!M1.BIAS", "!M1.CALC", "!M1.ERROR", "!M2.BIAS", "!M2.CALC", "!M2.ERROR"};
  d.words = {
      word("POOL", {"40", "9", "100000", "!5", "!-1", "!100001"}),
      word("USED", {"", "3", "!39", "!-1", "!41"}),
  };
  // Two measurements from three sources take six slots: a pool with fewer free is refused by the
  // reader's box (USED not given: none used).
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    if (w.value("POOL").empty() || (w.value("USED").empty() && !w.absent("USED"))) return "";
    const double room = w.number("POOL", 40) - (w.absent("USED") ? 0 : w.number("USED", 0));
    return room < 6 ? "fewer than six free slots for two measurements from three sources" : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Measurement, meas_domains);
