// The extent reactor's host words as data, walked two at a time (support/option_walk.h) over the
// water-gas shift file of two reactions (its reader's keywords are the fuzz harness's), with the
// heat streams its statements give (the walk's word HEAT). Held with the feed (with mixed inlets:
// each inlet, the mixed feed found), the pressure drop, the product temperature, the conversions,
// the replacement heats of reaction and the inlet heat streams, from the start a host makes from
// the feed.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/families.h"
#include "reactors/xnt_hold_rule.h"
#include "support/file_door.h"
#include "support/host_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;
using qrorb::test::WordsAsFile;

// The shift file (tests/reactors/xnt/SHIFT.CFG) as the reader's keyword table states it, with
// the heat-stream statements of the walk's word HEAT=inlets,outlets where it is given.
std::string shift_file(const std::string& heat) {
  std::string text =
      "MODEL TYPE = EXTENT OF REACTION\n"
      "STREAM COMPONENTS = METHANE, WATER, CO, CO2, H2\n"
      "OUTLET PHASE = VAPOR\n"
      "ENTHALPY BALANCE = GAIN\n"
      "VOLUME FLOW UNITS = CFM\n";
  if (!heat.empty()) {
    const auto comma = heat.find(',');
    text += "INLET HEAT STREAMS = " + heat.substr(0, comma) + "\n";
    if (comma != std::string::npos) text += "OUTLET HEAT STREAMS = " + heat.substr(comma + 1) + "\n";
  }
  return text +
         "REACTION MECHANISM\n"
         "METHANE : METHANE + WATER => CO + 3 * H2\n"
         "CO : CO + WATER => CO2 + H2\n"
         "REACTION MECHANISM\n";
}

// The walk's word HEAT (no word of the reactor: its heat streams are its file's statements) as
// given, "" where it is not.
std::string heat_word(const qrorb::kit::Options& o) {
  for (const std::string& w : o.words())  // not the accessors: they count a word as asked
    if (w.rfind("HEAT=", 0) == 0) return w.substr(5);
  return "";
}

// The reactor through its words: HEAT taken off them and written into the file it reads. The
// words the reactor asks for then count as asked of the words given, as they do without HEAT.
std::unique_ptr<qrorb::kit::Instance> xnt_through_words(const qrorb::kit::Config& config, qrorb::kit::Int& errors) {
  if (heat_word(config.options).empty()) return qrorb::kit::make(config, errors);
  qrorb::kit::Config c = config;
  const std::string heat = qrorb::test::take_walk_word(c, "HEAT", "");
  c.folder = qrorb::test::write_configuration(c.name, shift_file(heat));
  auto pass_asked = [&] {
    for (const std::string& a : c.options.asked()) config.options.has(a);
  };
  try {
    auto m = qrorb::kit::make(c, errors);
    pass_asked();
    return m;
  } catch (...) {
    pass_asked();
    throw;
  }
}

// The rule of held variables (reactors/xnt_hold_rule.h), the outlet heat stream as HEAT gives it.
void xnt_held(HarnessConfig& hc) {
  const std::string heat = heat_word(hc.config.options);
  const std::size_t comma = heat.find(',');
  hc.fixed = qrorb::test::xnt_rule::held(hc.config.options, comma != std::string::npos && heat.substr(comma + 1) != "0");
}

// The shift file of the walk's base with the heat streams HEAT gives: every other word of the
// walk is the host's (conversion flags, series, heats of reaction, the feed's mixing, the
// formulation word, the class and the capacities), which no statement of the file states.
std::optional<WordsAsFile> xnt_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  f.text = shift_file(heat_word(o));
  for (const std::string& w : o.words())
    if (w.rfind("HEAT=", 0) != 0) f.host_words.push_back(w);
  return f;
}

FamilyDomains xnt_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"XNT", "SHIFT", "reactors/xnt", {}};
  d.base.components = {"METHANE", "WATER", "CO", "CO2", "H2"};
  d.base.rtol = 1e-4;
  d.base.atol = 1e-7;
  d.base.inlet_start = true;
  d.base.factory = xnt_through_words;
  d.file_of = xnt_file;
  d.words = {
      // One flag per reaction at most; the reader refuses a flag other than 0 and 1.
      word("CONV", {"", "1,1", "0,1", "1,0", "0,0", "1", "!2,1", "!1,1,1"}),
      word("SERIES", {"", "0", "1", "!2"}),
      word("HRMODE", {"", "-1", "0", "1", "2", "-3"}),
      // Methane (1) reacts in the reforming, CO (3) in both; 9 names no component, which the rows
      // with heats of reaction refuse (the refusals below); one reference for two reactions leaves
      // the second without.
      word("HRREF", {"", "1,3", "1,0", "9,1", "1", "!1,3,1"}),
      // A temperature below 0 F is one; a pressure is above 0.
      word("HRT", {"", "900", "-1"}),
      word("HRP", {"", "14.7", "!0"}),
      word("HRPHASE", {"", "1", "-1", "!2", "!7"}),
      word("HRFAC", {"", "1", "2"}),
      word("NTAIL", {"", "0", "1", "2", "!3", "!-1"}),
      word("EXTENDED", {"", "0", "1", "2", "!3"}),
      word("MIX", {"", "0", "1", "2", "10", "!-1", "!11"}),
      word("MIXPHASE", {"", "1", "-1", "0", "!2", "!7"}),
      // The stream's one substream.
      word("CLASS", {"", "MIXED", "CISOLID", "!ABCDEFGHIJ", "!MIXED,CISOLID"}),
      word("MAXRXN", {"", "10", "2", "!1"}),
      word("MAXCOEF", {"", "40", "!1"}),
      word("LDC", {"", "20", "5", "!2"}),
      // The file's heat streams (INLET and OUTLET HEAT STREAMS), placed with EXTENDED=1: inlet
      // ones alone, an outlet one alone, both; up to 100 inlet ones and one outlet one.
      word("HEAT", {"", "2,0", "0,1", "1,1", "2,1", "!101,0", "!-1,0", "!0,2"}),
  };
  // A heat-of-reaction reference outside the components: each RES call with heat-of-reaction rows
  // refuses it (one box, one error).
  d.refusals = {{{"HRMODE=0", "HRREF=9,1"}, "a heat-of-reaction reference outside the components"},
                {{"MIXPHASE=-1", "MIX absent"}, "a mixing phase without mixed inlets"}};
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const bool no_mixing = w.absent("MIX") || w.has("MIX=0");
    if (!w.value("MIXPHASE").empty() && no_mixing) return "a mixing phase without mixed inlets";
    // Refused by every RES call: the flashed mixed stream's block needs its enthalpy row.
    if (w.number("MIX", 0) >= 1 && w.has("MIXPHASE=0") && w.has("CLASS=CISOLID"))
      return "a flashed mixed stream of a class without MIXED";
    if (w.has("HRREF=9,1") && w.number("HRMODE", -1) >= 0)
      return "a heat-of-reaction reference outside the components";
    return "";
  };
  d.set_up = xnt_held;
  return d;
}

}  // namespace

QRORB_OPTION_WALK(ExtentReactor, xnt_domains);

namespace {

class XntWalkRule : public qrorb::test::HostFixture {};

TEST_F(XntWalkRule, HoldsEveryConfigurationTakenSquare) {
  qrorb::test::check_rule_holds_square(ExtentReactor_domains(), "SHIFT", /*rule_optional=*/false);
}

}  // namespace
