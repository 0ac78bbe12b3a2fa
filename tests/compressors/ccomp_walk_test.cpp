// The centrifugal compressor's option words as data, walked two at a time
// (support/option_walk.h): one stage of methane and ethane by default, at the instance's own
// start, solved with the speed, the suction, the offsets and multipliers held where that rule
// holds it. The stage count comes with the words that have one entry per stage or case; a word the
// base gives starts from the base's value (its default would not fit the other words). The values
// keep the machine near the base's head and power: the fan law's coefficients give a head of about
// 20 thousand ft lbf/lb at 9000 rpm and a 30 in wheel, the speed in percent of a base of 100 rpm
// leaves the correlations' speed at 9000, and the second case's coefficients give a small loss
// under either loss form (LOSSFORM's values replace the stage count's two forms).
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// What a solve holds, every stage's: the speed, each stage's offsets and multipliers, the suction
// of each stage no link feeds, the work streams; in the extended form the correlations'
// parameters, base speeds and diameters.
void ccomp_held(qrorb::test::HarnessConfig& hc) {
  const qrorb::kit::Options& o = hc.config.options;
  const int stages = o.has("NSTAGE") ? static_cast<int>(o.integer("NSTAGE")) : 1;
  if (stages < 1 || stages > 40) return;
  std::vector<bool> fed(static_cast<std::size_t>(stages), false);
  if (o.has("LINKSTRM"))
    for (const auto d : o.integers("LINKSTRM"))
      if (d >= 1 && d <= stages) fed[static_cast<std::size_t>(d - 1)] = true;
  const bool extended = o.has("EXTENDED") && o.text("EXTENDED") == "1";
  hc.fixed = {"SPEED"};
  for (int s = 1; s <= stages; ++s) {
    const std::string b = "S" + std::to_string(s) + ".";
    for (const char* w : {"OH", "MH", "OE", "ME", "OL", "ML", "W*"}) hc.fixed.push_back(b + w);
    if (!fed[static_cast<std::size_t>(s - 1)]) hc.fixed.push_back(b + "IN*");
    if (extended)
      for (const char* w : {"BASESPEED", "DIAM", "SURGEP*", "HEADP*", "EFFP*"}) hc.fixed.push_back(b + w);
  }
  if (extended) hc.fixed.push_back("CASE*");
}

FamilyDomains ccomp_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "CCOMP", "CC1", {"METHANE", "ETHANE", "PROPANE"},
                                    {"COMPONENTS=METHANE,ETHANE", "FRACTIONS=0.9,0.1", "SECTIONS=3", "HEADFORM=1",
                                     "HEADC=20,0.001,0,-0.002,0,0,0,0", "EFFFORM=2", "EFFC=78,1000,0,0", "DIAM=30",
                                     "SURGEFORM=1", "SURGEC=100,0.01,0", "LOSSFORM=1", "LOSSC=1e-7,1e-9",
                                     "FEED=100,80,300", "SPEED=9000"},
                                    {});
  d.base.nnz_waiver = "the sizes' nonzero counts are taken as stated; the model has no pattern routine";
  d.base.start_state = true;
  d.base.generated = 0;
  d.base.rtol = 1e-5;
  d.base.fixed = {"SPEED", "S1.OH", "S1.MH", "S1.OE", "S1.ME", "S1.OL", "S1.ML", "S1.IN*"};
  d.set_up = ccomp_held;
  d.words = {
      word("NSTAGE", {"", "1", "+40", "NSTAGE=3 LINKSTRM=2,3,0 CASES=1,2,3",
                      "NSTAGE=3 CASES=1,2;3 LOSSFORM=1,2 LOSSC=1e-7,0;5e-8,0 LINKHEAD=0,1,1 LINKEFF=0,0,2 SECTIONS=2,3,4",
                      "NSTAGE=2 LINKSTRM=2,0", "NSTAGE=2 LINKHEAD=0,1 LINKEFF=2,0", "!0", "!41",
                      "!NSTAGE=3 CASES=4,1;2,3", "!NSTAGE=3 CASES=1,4;2,3",
                      // The checks' boxes of cases and links: a stage twice in a case, in two cases,
                      // in none; a link past the last stage, to itself, two stages feeding one, a
                      // total recycle, parameters linked both ways.
                      "!NSTAGE=3 CASES=1,1;2,3", "!NSTAGE=3 CASES=1,2;2,3", "!NSTAGE=3 CASES=1,2",
                      "!NSTAGE=2 LINKSTRM=3,0", "!NSTAGE=2 LINKSTRM=1,0", "!NSTAGE=3 LINKSTRM=3,3,0",
                      "!NSTAGE=2 LINKSTRM=2,1", "!NSTAGE=2 LINKHEAD=3,0", "!NSTAGE=2 LINKHEAD=1,0",
                      "!NSTAGE=2 LINKHEAD=2,1", "!NSTAGE=2 LINKEFF=3,0", "!NSTAGE=2 LINKEFF=2,2",
                      "!NSTAGE=2 LINKEFF=2,1"}),
      word("COMPONENTS", {"METHANE,ETHANE", "COMPONENTS=METHANE FRACTIONS=1",
                          "COMPONENTS=METHANE,ETHANE,PROPANE FRACTIONS=0.8,0.1,0.1", "!COMPONENTS=METHANE,METHANE",
                          "!FRACTIONS=0.5"}),
      // A stage left without a section, or cut into more than the 200 a stage takes: the checks'
      // boxes; a count that is no integer the host refuses.
      word("SECTIONS", {"3", "1", "!0", "!-1", "!201", "!1e18"}),
      // A form missing is the checks' box (the first stage's, the first case's); one outside 1 to
      // 4 reads no correlation; coefficients beyond the form's count, or none at all, are boxed.
      word("HEADFORM", {"1", "HEADFORM=2 HEADC=1.4e-5,-1e-3,0,0", "!HEADFORM=9", "!absent",
                        "!HEADFORM=3 HEADC=20,0.001", "!HEADC=0,0,0,0,0,0,0,0"}),
      word("EFFFORM", {"2", "!9", "!absent"}),
      word("SURGEFORM", {"1", "!9", "!absent"}),
      word("LOSSFORM", {"1", "LOSSFORM=4 LOSSC=0.5,1e-7,0", "!LOSSFORM=9", "!absent"}),
      // The base's fan-law efficiency (form 2) asks for a wheel diameter above 0.
      word("DIAM", {"30", "20", "!0", "!-1"}),
      // Code 1 asks for a base speed above 0.
      word("SPEEDCODE", {"", "0", "SPEEDCODE=1 BASESPEED=100", "!2", "!1", "!SPEEDCODE=1 BASESPEED=-100"}),
      word("EXTENDED", {"", "0", "1", "!2"}),
      word("WORKIN", {"", "0", "2", "!-1", "!101"}),
      word("WORKOUT", {"", "0", "1", "!2"}),
      word("FEED", {"100,80,300", "!100,80"}),
      word("SPEED", {"9000", "!0"}),
      word("EXPONENT", {"", "1.3", "!0"}),
      word("HEADNRANGE", {"",
                          "HEADNRANGE=8000,10000 HEADQRANGE=1000,5000 EFFNRANGE=8000,10000 EFFQRANGE=1000,5000 "
                          "SURGENRANGE=8000,10000 LOSSNRANGE=8000,10000 LOSSQRANGE=1000,5000"}),
      word("EFFC", {"78,1000,0,0", "78"}),
      word("SURGEC", {"100,0.01,0", "100"}),
      word("TITLE", {"", "Walked"}),
      // NONE writes no report; any other text the full one.
      word("FORMAT", {"", "FULL", "NONE", "NOSUCH"}),
  };
  // Refused by every RES call: work streams belong to a compressor of one stage.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const bool stages = w.number("NSTAGE", 1) > 1;
    const bool work = w.number("WORKIN", 0) != 0 || w.number("WORKOUT", 0) != 0;
    return stages && work ? "work streams on more than one stage" : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Ccomp, ccomp_domains);
