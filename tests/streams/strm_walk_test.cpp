// The stream specification's option words as data, walked two at a time (support/option_walk.h).
// Water is the third component, so the list 1,2,3 carries it for the free-water words.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/instance_harness.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;
using qrorb::test::WordsAsFile;

// The stream specification's words as its configuration file: the components, the phase, free
// water, the composition unit (a flow unit's name for the flow codes), the pass-through switches,
// the flow units, the standard volume, distributing components and report words; the host's words
// beside it. Words no statement can state (phase codes 3 and -4, a flow factor without its unit, a
// flow-unit composition factor no unit has, a heading of the words' own, free water at a place that
// is not water's) leave no file; a value outside what the words take is written as the statement
// the reader refuses.
std::optional<WordsAsFile> strm_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  std::string& t = f.text;
  t += "MODEL TYPE = STREAM\n";
  std::vector<std::string> list = {"1", "2", "3"};
  if (o.has("LIST")) list = o.texts("LIST");
  const auto names = qrorb::test::component_names(list);
  if (!names) return std::nullopt;
  if (!names->empty()) t += qrorb::test::list_statement("STREAM COMPONENTS", *names);
  const std::string phase = o.has("PHASE") ? o.text("PHASE") : "-1";
  if (phase == "3" || phase == "-4") return std::nullopt;
  const std::map<std::string, std::string> phases = {{"1", "VAPOR"},
                                                     {"-1", "LIQUID"},
                                                     {"0", "MIXED"},
                                                     {"-2", "LIQUID-LIQUID"}};
  t += "OUTLET PHASE = " + (phases.count(phase) != 0 ? phases.at(phase) : std::string("NOSUCH")) + "\n";
  if (o.has("NFW") && o.text("NFW") != "0") {
    const int place = std::atoi(o.text("NFW").c_str());
    if (place < 1 || place > static_cast<int>(names->size()) ||
        (*names)[static_cast<std::size_t>(place - 1)] != "WATER")
      return std::nullopt;
    t += "FREE WATER PHASE = YES\n";
  }
  auto yes_no = [&](const char* word, const char* keyword) {
    if (!o.has(word)) return;
    std::string v = o.text(word);
    for (char& ch : v) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    t += std::string(keyword) + " = " +
         (v == "1" || v == "YES"  ? "YES"
          : v == "0" || v == "NO" ? "NO"
                                  : "MAYBE") +
         "\n";
  };
  yes_no("PASSTHRU", "PASS THRU STREAM");
  yes_no("NORMALIZE", "NORMALIZE INLET STREAM");
  yes_no("STDVOL", "INCLUDE STANDARD VOLUME");
  // The flow units: the words' defaults written out, the reader's being others.
  if (o.has("MASSFAC") || o.has("VOLFAC")) return std::nullopt;
  const std::string massunit = o.has("MASSUNIT") ? o.text("MASSUNIT") : "LB/H";
  const std::string volunit = o.has("VOLUNIT") ? o.text("VOLUNIT") : "CFM";
  t += "MASS FLOW UNITS = " + massunit + "\nVOLUME FLOW UNITS = " + volunit + "\n";
  // The composition unit: the code's word, or for a flow code the unit COMPTEXT names, else the
  // flow's own (factor 1; a factor alone names a unit the file would have to find).
  static const char* const kWords[] = {"MFRAC", "MOLPCT", "WFRAC", "WTPCT", "VFRAC", "VOLPCT", "SVFRAC", "STDVPCT"};
  const int code = o.has("COMPUNIT") ? std::atoi(o.text("COMPUNIT").c_str()) : 4;
  if (o.has("COMPFAC") && o.text("COMPFAC") != "1") return std::nullopt;
  std::string unit = code >= 1 && code <= 8 ? kWords[code - 1]
                     : code == 9            ? "LBMOL/H"
                     : code == 10           ? massunit
                     : code == 11           ? volunit
                     : code == 12           ? "STD " + volunit
                                            : "NOSUCH";
  if (o.has("COMPTEXT") && o.has("COMPFAC")) return std::nullopt;
  if (o.has("COMPTEXT")) {
    // The heading the file's statement gives: the code's word, or the one flow unit walked.
    std::string text = o.text("COMPTEXT");
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (text != unit && !(code == 9 && text == "KMOL/H")) return std::nullopt;
    unit = text;
  }
  t += "COMPOSITION UNITS = " + unit + "\n";
  if (o.has("DIST")) {
    const auto range = qrorb::test::distributing_range_statements(o.texts("DIST"), *names);
    if (!range) return std::nullopt;
    t += *range;
  }
  if (o.has("TITLE")) t += "TITLE = " + o.text("TITLE") + "\n";
  if (o.has("FORMAT")) t += "REPORT FORMAT = " + o.text("FORMAT") + "\n";
  if (o.has("KVL")) t += "KVAL OUTPUT FILE = " + o.text("KVL") + "\n";
  for (const std::string& w : o.words()) {
    const std::string name = w.substr(0, w.find('='));
    for (const char* host : {"CLASS", "LIST2", "SOLID", "SG", "COMPLEMENTARITY", "COMPACT", "LDC"})
      if (name == host) f.host_words.push_back(w);
  }
  return f;
}

// The number of components a list word names.
int strm_list_length(const std::string& list) {
  return list.empty() ? 0 : 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
}

// The rule a host solves a stream specification by, and the start it solves from. Passed through:
// the inlet (its molar volume, which no row reads, among it) with its temperature and pressure
// changes, the solve finding the outlet and the duty; normalised, the inlet's sum is the sum of its
// fractions and the outlet's is held instead, at 1 (a normalised outlet: held at another value
// its fractions sum to it, which no split of a flashed outlet into phases whose fractions each
// sum to 1 holds). A stream given by its own values: each substream's
// temperature, the pressure (the further substreams share the first's), the composition values,
// the fractions' sum and, for the fraction and percent codes, the molar flow; the flow codes'
// values give the flow. The solid block's rows give it whole from the stream. The start is
// the one a host makes from what it gives: the inlet made a stream, or the stream's own values
// (its flash from them, the model's implied start). A source stream balances nothing; the compact
// form has no rows.
void strm_set_up(HarnessConfig& hc) {
  const qrorb::kit::Options& o = hc.config.options;
  const auto flag = [&](const char* name) {
    const std::string v = o.text(name, "NO");
    return v == "1" || v == "YES" || v == "yes";
  };
  if (flag("COMPACT")) {
    hc.no_held_solve = "the compact form keeps the host's variable and writes no row: there is nothing to solve";
    return;
  }
  const bool pass = flag("PASSTHRU"), normalise = flag("NORMALIZE");
  const int code = std::atoi(o.text("COMPUNIT", "4").c_str());
  const int substreams = o.has("CLASS") ? static_cast<int>(o.texts("CLASS").size()) : 1;
  const std::string phase = o.text("PHASE", "-1");
  if (o.has("LIST") && o.texts("LIST").size() == 1 && (phase == "-2" || phase == "3")) {
    hc.no_held_solve =
        "one component forms one liquid: the two liquid slots hold the same pure liquid, and no row divides it "
        "between them";
    return;
  }
  if (o.has("LIST") && o.texts("LIST") == std::vector<std::string>{"4", "1"} && phase == "-2") {
    hc.no_held_solve =
        "ethylbenzene and benzene mix as liquids in every proportion (their fugacity coefficients hardly change "
        "with composition): the two liquid slots hold one liquid, and no row divides the stream between them";
    return;
  }
  if (!pass && substreams > 1 && !o.has("LIST2") && (code == 10 || code == 11 || code == 12)) {
    hc.no_held_solve =
        "a substream without components has neither mass nor volume nor standard volume (its property call of no "
        "component gives a molar volume of 0): its flow-unit rows state its zero flow twice, and no row gives its "
        "molar flow";
    return;
  }
  hc.inlet_start = true;
  std::vector<std::string> fixed;
  if (pass) fixed.push_back("IN*");
  for (int k = 1; k <= substreams; ++k) {
    const std::string sub = k > 1 ? "/" + std::to_string(k) : "";
    if (pass) {
      fixed.push_back("!IN" + sub + ".DUTY");
      if (normalise) {
        fixed.insert(fixed.end(), {"!IN" + sub + ".SUM", "OUT" + sub + ".SUM"});
        hc.held_start.push_back({"OUT" + sub + ".SUM", 1.0});
      }
      continue;
    }
    const std::string out = "OUT" + sub + ".";
    fixed.insert(fixed.end(), {out + "T", out + "SPEC(*", out + "SUM"});
    if (k == 1) fixed.push_back(out + "P");
    if (code >= 1 && code <= 8) fixed.push_back(out + "FLOW");
    hc.held_start.push_back({out + "SUM", 1.0});
  }
  hc.fixed = fixed;
  if (!pass) hc.no_balance = "a stream given by its own values is a source: nothing flows through it to balance";
}

FamilyDomains strm_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "STRM", "STRM1", {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"},
                                    {"LIST=1,2,3", "LDC=4"}, {});
  // The flash block's equilibrium rows vanish at a start from the stream's flash, as differences of
  // fugacity terms up to 1e3 whose rounding over the step of 1e-6 reaches 1.3e-5 of an entry (the
  // twin agrees with differences of a step of 1e-4 to 1e-8 of it).
  d.base.rtol = 5e-5;
  d.base.atol = 1e-7;
  d.file_of = strm_file;
  d.set_up = strm_set_up;
  d.words = {
      // A list without components and a component given twice are boxed by the reader's checks; an
      // unknown component is refused.
      word("LIST", {"", "1,2,3", "1", "1,2,3,4", "4,1", "!LIST=", "!1,1,2", "!1,9"}),
      // The phase codes: 3 (three phases) and -4 (one phase without equilibrium) have no phase
      // keyword; -3 and codes that are no phase code are refused.
      word("PHASE", {"", "-1", "1", "0", "-2", "3", "-4", "!-3", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "3", "!2", "!9"}),
      word("COMPUNIT", {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "!0", "!13"}),
      word("PASSTHRU", {"", "NO", "YES", "!2"}),
      // A normalised pass-through into a liquid beside free water: its outlet's sum held at 1. The
      // three-phase code over ethylbenzene and benzene beside a second substream of no components,
      // normalised, given by its values and passed through: a liquid near 155 F and 66 psia (its
      // vapour fraction below 0, no water to form a free-water phase), solved from the host's
      // start in four and three steps. No pair of words reaches these four together.
      word("NORMALIZE", {"", "NO", "YES", "+NORMALIZE=YES PASSTHRU=YES PHASE=-1 NFW=3",
                         "+NORMALIZE=YES PHASE=3 LIST=4,1 CLASS=MIXED,CISOLID",
                         "+NORMALIZE=YES PASSTHRU=YES PHASE=3 LIST=4,1 CLASS=MIXED,CISOLID", "!2"}),
      word("STDVOL", {"", "NO", "YES", "!9"}),
      // A flow's factor and its unit are one choice: the unit alone, its factor alone (a unit's), or
      // both when they agree; a factor that is no unit's, or that another unit has, is refused.
      word("MASSUNIT", {"", "LB/H", "KG/H", "MASSFAC=1", "MASSUNIT=KG/H MASSFAC=0.4535924", "!MASSFAC=2.2046",
                        "!MASSUNIT=KG/H MASSFAC=1", "!NOSUCH", "!CFM", "!MASSFAC=-1"}),
      word("VOLUNIT", {"", "CFM", "M3/H", "VOLFAC=1", "VOLUNIT=FT3/H VOLFAC=1", "!VOLFAC=0.5",
                       "!VOLUNIT=CFM VOLFAC=1", "!NOSUCH", "!LB/H"}),
      // The flow-unit compositions' factor: a unit's scale of their flow unit, never 0 or negative
      // (no unit has the factor 2: refused at the flow codes, unread at the others).
      word("COMPFAC", {"", "1", "2", "!0", "!-1"}),
      // The report's composition heading is the values' unit: the code's word (any case), or for a
      // flow code a flow unit of its class, whose factor follows (refused_if: another code's word,
      // a unit of another class, a factor of another unit).
      word("COMPTEXT", {"", "Wtpct", "wtpct", "KMOL/H", "!Mfrac", "!NOSUCH"}),
      word("TITLE", {"", "Walked_stream"}),
      // A report format other than FULL and NONE gives the shorter report.
      word("FORMAT", {"", "FULL", "NONE", "NOSUCH"}),
      word("KVL", {"", "kvalues"}),
      // A reversed range is refused where the flash keeps a range (codes 0, and 3 without free
      // water), left alone where the whole list distributes.
      word("DIST", {"", "1,3", "1,2", "3,1", "!0,3", "!1,9"}),
      // A class of two substreams, the second with its own list or with none (a substream of no
      // components, laid out as every other), and one whose "MIXED" substream is the second. A
      // class names each substream once: the host refuses two "MIXED" substreams.
      word("CLASS", {"", "MIXED", "CLASS=MIXED,CISOLID LIST2=5,4", "MIXED,CISOLID", "CLASS=CISOLID,MIXED LIST2=1,2",
                     "!ABCDEFGHIJ", "!CLASS=MIXED,MIXED LIST2=1,2"}),
      word("SOLID", {"", "1", "1,2", "!9"}),
      word("SG", {"", "0.88,0.87,0.5"}),
      // The complementarity form's two liquids of the base's benzene, toluene and water (a
      // water-rich liquid beside the aromatics'), with and without free water named: the form has
      // no free-water slot, so both hold the stream in their two liquids.
      word("COMPLEMENTARITY", {"", "NO", "YES", "+COMPLEMENTARITY=YES PHASE=-2",
                               "+COMPLEMENTARITY=YES PHASE=-2 NFW=3", "!2"}),
      word("COMPACT", {"", "NO", "YES", "!2"}),
      word("LDC", {"", "4", "20", "!2", "!0"}),
  };
  d.refusals = {
      {{"PHASE=0", "NFW=3", "DIST=1,2"}, "free water outside the distributing range"},
      {{"PHASE=0", "DIST=3,1"}, "a distributing range whose first component follows its last"},
      {{"LIST=1", "NFW=3"}, "a free-water index beyond the list"},
      {{"LIST=4,1", "NFW=3"}, "a free-water index beyond the list"},
      {{"LIST=3", "NFW=1"}, "a free-water phase in a list of water alone"},
      {{"LIST=1", "SOLID=1,2"}, "a solid the stream does not list"},
      {{"LIST=4,1", "SOLID=1,2"}, "a solid the stream does not list"},
      {{"LIST=1", "SG=0.88,0.87,0.5"}, "a specific gravity per component: three for one"},
      {{"LIST=1,2,3,4", "SG=0.88,0.87,0.5"}, "a specific gravity per component: three for four"},
      {{"LIST=4,1", "SG=0.88,0.87,0.5"}, "a specific gravity per component: three for two"},
      {{"COMPUNIT=9", "COMPFAC=2"}, "no molar flow unit has the factor 2"},
      {{"COMPUNIT=9", "COMPTEXT=Wtpct"}, "a heading of mass percent over molar flows"},
      {{"COMPUNIT=10", "COMPTEXT=KMOL/H"}, "a molar flow unit over mass flows"},
      {{"COMPUNIT=9", "COMPTEXT=KMOL/H", "COMPFAC=1"}, "a factor of lbmol/h with kmol/h named"},
      // The flash block flashes the first substream: a flashed stream whose "MIXED" substream is
      // another is refused by its rows.
      {{"CLASS=CISOLID,MIXED", "LIST2=1,2", "PHASE=0"}, "a flashed stream whose first substream is not MIXED"},
      // A component twice in the list beside a reversed distributing range: the reader's two boxes,
      // through both doors.
      {{"LIST=1,1,2", "PHASE=0", "DIST=3,1"}, "a component twice in the list"},
  };
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    // The composition heading against the code (4 by default) and the factor against the unit.
    const std::string code = w.value("COMPUNIT");
    const bool flow_code = code == "9" || code == "10" || code == "11" || code == "12";
    if (flow_code && w.has("COMPFAC=2")) return "no flow unit has the factor 2";
    if ((w.has("COMPTEXT=Wtpct") || w.has("COMPTEXT=wtpct")) && !code.empty() && code != "4")
      return "a heading of mass percent over values of another code";
    if (w.has("COMPTEXT=KMOL/H") && (w.absent("COMPUNIT") || (!code.empty() && code != "9")))
      return "a molar flow unit over values of another code";
    if (w.has("COMPTEXT=KMOL/H") && (w.has("COMPFAC=1") || w.has("COMPFAC=2")))
      return "a factor that is not kmol/h's with kmol/h named";
    const std::string list = w.value("LIST");
    if (list.empty() && !w.absent("LIST")) return "";  // the list not chosen yet
    const int nc = w.absent("LIST") ? 3 : strm_list_length(list);
    const bool second_list = w.has("LIST2=5,4") || w.has("LIST2=1,2");
    if (!w.value("LDC").empty() && (w.number("LDC", 20) < nc || (second_list && w.number("LDC", 20) < 2)))
      return "a list longer than LDC";
    // Each end of the range a place in the list; the order is the reader's check where the range
    // is kept.
    const std::string dist = w.value("DIST");
    if (!dist.empty()) {
      const auto comma = dist.find(',');
      const int first = std::atoi(dist.c_str()),
                last = comma == std::string::npos ? nc : std::atoi(dist.c_str() + comma + 1);
      if (first < 1 || first > nc || last < 1 || last > nc) return "a distributing range beyond the list";
      const bool kept = w.has("PHASE=0") || (w.has("PHASE=3") && !w.has("NFW=3"));
      if (first > last && kept) return "a distributing range whose first component follows its last";
    }
    if (w.has("PHASE=0") && w.has("NFW=3") && w.has("DIST=1,2")) return "free water outside the distributing range";
    // The flash block flashes the first substream: a flashed stream (codes 0, -2 and 3, and a
    // liquid beside free water) whose "MIXED" substream is the second is refused by its rows,
    // which the compact form does not have.
    if (w.has("CLASS=CISOLID,MIXED") && !w.has("COMPACT=YES")) {
      const std::string phase = w.value("PHASE");
      const bool liquid = phase == "-1" || (phase.empty() && w.absent("PHASE"));
      const bool flashed = phase == "0" || phase == "-2" || phase == "3" || (liquid && w.has("NFW=3"));
      if (flashed && (w.absent("COMPACT") || w.has("COMPACT=NO")))
        return "a flashed stream whose first substream is not MIXED";
    }
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamSpecification, strm_domains);

namespace {

class StrmWalkRule : public qrorb::test::HostFixture {};

TEST_F(StrmWalkRule, HoldsEveryConfigurationTakenSquare) {
  qrorb::test::check_rule_holds_square(StreamSpecification_domains(), "STRM1", /*rule_optional=*/false);
}

}  // namespace

namespace {

// A substream without components in a stream given by its own values: the flow codes whose values
// sum to its mass, volume or standard volume (10, 11, 12) leave its molar flow to no row, since the
// property call of no component gives a molar volume of 0 (its volume row holds the molar volume
// at exactly 0); the molar flow code (9) gives it.
TEST_F(StrmWalkRule, NamesTheFlowCodesAnEmptySubstreamLeavesWithoutAFlow) {
  for (const auto& [code, named] : std::vector<std::pair<std::string, bool>>{
           {"9", false}, {"10", true}, {"11", true}, {"12", true}}) {
    SCOPED_TRACE("COMPUNIT=" + code);
    HarnessConfig hc =
        qrorb::test::over_base(StreamSpecification_domains(), "rule", {"CLASS=MIXED,CISOLID", "COMPUNIT=" + code});
    EXPECT_EQ(hc.no_held_solve.find("a substream without components") != std::string::npos, named)
        << hc.no_held_solve;
  }
  HarnessConfig hc =
      qrorb::test::over_base(StreamSpecification_domains(), "rule", {"CLASS=MIXED,CISOLID", "COMPUNIT=11"});
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::test::LabelledState s(*c.instance, 0.5);
  s["OUT/2.V"] = 0.0;
  std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
  qrorb::kit::Int errors = c.instance->residuals(s.x.data(), f.data());
  const auto J = qrorb::test::twin_jacobian(*c.instance, s.x, errors);
  ASSERT_EQ(errors, 0);
  const auto v = static_cast<std::size_t>(s.position("OUT/2.V") - 1);
  std::size_t rows = 0;
  for (std::size_t r = 0; r < J.size(); ++r)
    if (J[r][v] == 1.0 && std::count_if(J[r].begin(), J[r].end(), [](double d) { return d != 0.0; }) == 1) {
      ++rows;
      EXPECT_EQ(f[r], 0.0) << "row " << r + 1 << ": the molar volume of no component";
    }
  EXPECT_EQ(rows, 1u);
}

}  // namespace
