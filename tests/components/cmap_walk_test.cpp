// The component mapper's option words as data, walked two at a time (support/option_walk.h):
// propane, n-butane, n-pentane and n-hexane; by default the inlet's three components reordered
// onto the outlet. The lists come with the slots that map them (as one value).
#include <algorithm>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains cmap_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "CMAP", "CMAP1", {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"},
                                    {"IN=1,2,3", "OUT=3,1,2"}, {});
  // The enthalpy rows subtract property results of order 1e4 from generic values near 1: central
  // differences lose about 1e-5 of the unit derivative to cancellation, up to 2.2e-5 with the
  // relative factors or the heat switch (2e-6 of a small entry).
  d.base.rtol = 5e-5;
  d.base.atol = 1e-5;
  // The instance's own start state only: skewing takes rising knot temperatures, which generic
  // states do not give.
  d.base.start_state = true;
  d.base.generated = 0;
  d.words = {
      word("IN", {"IN=1,2,3 OUT=3,1,2", "IN=1,2,3 OUT=1,2,3", "IN=1,2,3,4 OUT=1,2,4 SLOTS=3,4",
                  "IN=1,2,3,4 OUT=1,2,3 SLOTS=4,3", "IN=2 OUT=2", "!IN=1,2,3 OUT=1,2,3 SLOTS=1"}),
      word("DEFAULT", {"", "1"}),
      word("MODE", {"", "0"}),
      word("CALC", {"", "1,1,1,1,1,1,1,1", "0,1,0,0,1,0,0,0"}),
      word("DIFF", {"", "0", "1"}),
      word("NOREL", {"", "1", "3"}),
      word("PHASE", {"", "1", "-1", "0", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "!1"}),
      word("NDIST", {"", "NDIST=2 DIST=1,2,3", "NDIST=1 DIST=2,1,1"}),
      // Two knots: with more, a knot no outlet temperature falls beside enters no row at that
      // state (the table skews over three).
      word("NKNOT", {"", "2"}),
      word("MASSFAC", {"", "0.5"}),
      word("HFLOWFAC", {"", "0.001"}),
      word("HEAT", {"", "0", "1"}),
      word("HEATIN", {"", "0", "2"}),
      word("HEATOUT", {"", "0", "1"}),
      word("INPHASE", {"", "1", "2"}),
      word("FORMAT", {"", "FULL", "NONE"}),
  };
  // The model's own refusals, counted with their boxes by RES: skewing with distribution weights,
  // and skewing over lists of different lengths.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    if (!w.has("NKNOT=2")) return "";
    if (!w.value("NDIST").empty()) return "distribution weights and skewing knots cannot both be given";
    const std::string in = w.value("IN"), out = w.value("OUT");
    if (!in.empty() && !out.empty() &&
        std::count(in.begin(), in.end(), ',') != std::count(out.begin(), out.end(), ','))
      return "skewing needs as many outlet as inlet components";
    return "";
  };
  d.refusals = {
      {{"NKNOT=2", "NDIST=2"}, "distribution weights and skewing knots cannot both be given"},
      {{"NKNOT=2", "IN=1,2,3,4", "OUT=1,2,4", "SLOTS=3,4"}, "skewing needs as many outlet as inlet components"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(ComponentMapper, cmap_domains);
