// The stream analyzer's option words as data, walked two at a time (support/option_walk.h): the
// host's words (the reader's capacities, the formulation and the user property sets the file has
// no statement for) over the files whose statements lay the analyzer out otherwise (FILE, which
// the walk turns into the file read: a liquid with a TBP assay, gravities, a sum and a ratio by
// default; a liquid with nothing requested; the Reid vapour pressure and the flash point of one
// component, of two and with air in the stream; the D86, D1160 and D2887 curves with the
// volatility; a vapour's properties with flows and sums; a liquid's transport properties in SI
// units with a ratio of two numerators; a stream of vapour and liquid with each phase's
// properties; the Reid vapour pressure of a vapour beside free water, whose chamber has free water
// of its own, and with it the TAG cup flash point of that stream; a vapour beside a trace of
// water, 0.002 of it, all in the vapour at the start, and the Reid vapour pressure of that
// vapour, whose chamber (methane and n-pentane at some 511 psia) dissolves its water in the
// liquid at the solution though its start, which keeps water out of the hydrocarbon liquid, has
// free water). The other files of streams
// that split into phases are the harness table's (anlzr_harness_test.cpp), checked at generic
// states. The analyzer has no words for what its file states: its words and its file are one
// door, and no configuration is written as a file.
//
// Each configuration solves with its stream and condition changes held (the percent total, the
// volatility's percentage, the flash point's divisor, or its temperature where a method constant
// leaves the divisor to be found, where its file asks for them) from the start a host makes of
// its inlet: the stream at the generic values, its flash block from the initialisation flash, the
// Reid chamber and the flash point from the stream's composition as their rows define them.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;

// A file of tests/analyzer/anlzr_cases: its components, its longest list of cut points and what a
// solve holds besides the stream and the condition changes.
struct AnalyzerFile {
  const char* name;
  int components;
  int cuts;
  std::vector<std::string> held;
};

const std::vector<AnalyzerFile>& analyzer_files() {
  static const std::vector<AnalyzerFile> files = {
      {"TBP1", 2, 3, {"COMP1.TOT"}},
      {"LIQ1", 2, 0, {}},
      {"RVPC5", 1, 0, {"FP1.D"}},
      {"RVPFP1", 2, 0, {"FP1.D"}},
      {"RVPAIR1", 4, 0, {"FP1.D"}},
      {"CURVES1", 6, 3, {"COMP1.TOT", "ASSAY1(9)"}},
      {"VAP1", 4, 0, {}},
      {"LIQTR1", 3, 0, {"COMP1.TOT"}},
      {"VL1", 3, 0, {}},
      {"VLWR1", 3, 0, {}},
      {"VLWT1", 3, 0, {}},
      {"VLWRT1", 3, 0, {}},
      // Methane is at the TAG cup's constant, 900 / D: at the generic fraction 0.35 it takes the
      // weighted sum to 715 alone with the divisor held at its 0.44, and no temperature brings the
      // sum to 1 (Newton drives n-pentane's K-value below 0, the temperature below -1e9 F, where no
      // row depends on it: singular). The temperature is held instead and the solve finds the
      // divisor (364 at 160 F), as the flash-point slot's walk does.
      {"VLWRF1", 3, 0, {"FP1.T"}},
  };
  return files;
}

const AnalyzerFile& analyzer_file(const std::string& name) {
  for (const AnalyzerFile& f : analyzer_files())
    if (name == f.name) return f;
  return analyzer_files().front();
}

// The configuration's file from its FILE word (the word itself is the walk's, not the
// instance's), the rule of held variables of that file; the property sets' tolerance where sets
// are given.
void analyzer_set_up(HarnessConfig& hc) {
  const std::string file = qrorb::test::take_walk_word(hc.config, "FILE", "TBP1");
  bool sets = false;
  for (const std::string& w : hc.config.options.words())  // not the accessors: they count as asked
    sets = sets || w.rfind("PSETS=", 0) == 0;
  hc.config.name = file;
  // Nitrogen and oxygen dissolved in the liquid as traces, as a liquid sample holds them: at the
  // generic fractions (a quarter each) the sample is no liquid the Reid test can take.
  if (file == "RVPAIR1")
    hc.generic_values = [](const std::vector<std::string>& labels, std::vector<double>& x) {
      for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == "IN1.X(NITROGEN)" || labels[i] == "IN1.X(OXYGEN)") x[i] = 0.01;
    };
  if (file == "VLWT1" || file == "VLWRT1")
    hc.generic_values = [](const std::vector<std::string>& labels, std::vector<double>& x) {
      for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == "IN1.X(WATER)") x[i] = 0.002;
    };
  hc.fixed = {"IN1*", "DELT", "DELP"};
  for (const std::string& h : analyzer_file(file).held) hc.fixed.push_back(h);
  // The sets' composition derivatives are the library's forward differences: a few parts in a
  // million off the central ones.
  if (sets) hc.rtol = 1e-4;
  // They are the analyzer's own forward differences, stepped by 1e-6 of the variable and by 1e-10
  // below 1e-4: across that step the row's rounding is the quotient's (support/quotient_rounding.h).
  // The library takes compositions by magnitude, so a component absent from a phase (the trace of
  // water no liquid holds) is a kink of the rows along its fraction, whose slope above 0 the step
  // of 1e-10 takes with a rounding of some 1e-5 at a volume of 5.
  if (sets) hc.quotient_step = 1e-6;
}

FamilyDomains anlzr_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"ANLZR", "TBP1", "analyzer/anlzr_cases", {}};
  d.base.components = {"NPENTANE", "NHEXANE", "WATER",    "METHANE",  "NITROGEN", "OXYGEN",
                       "ARGON",    "CYCLOHEX", "NHEPTANE", "TOLUENE", "NOCTANE"};
  d.base.no_balance = "the analyzer states properties of one stream: it conserves nothing";
  d.base.inlet_start = true;
  std::vector<std::string> files = {""};
  for (const AnalyzerFile& f : analyzer_files())
    if (std::string(f.name) != "TBP1") files.push_back(f.name);
  d.words = {
      word("FILE", files),
      // The capacities: the file's components and cut points are the least room the reader
      // takes (one component, no cut point for most files); below 1 the host refuses them, and
      // above 999 (every array of the capacity is allocated).
      word("NCMAX", {"", "1", "2", "20", "999", "!0", "!1000"}),
      word("NCUTMAX", {"", "1", "3", "20", "999", "!0", "!1000"}),
      word("FORM", {"", "STANDARD", "CLIPPED", "COMPLEMENTARITY", "!NOSUCH"}),
      word("PSETS", {"", "PSETS=LIQPROPS,COMPVOL PSENTRY=1,7 PSPROP=RHOMX,VMX",
                     "PSETS=COMPVOL PSENTRY=7 PSPROP=VMX PSSUBSTREAM=-1",
                     "PSETS=LIQPROPS PSENTRY=1 PSPROP=RHOMX PSSUBSTREAM=1", "!PSETS=NOSUCH PSENTRY=1 PSPROP=VMX",
                     "!PSETS=LIQPROPS PSENTRY=1,2 PSPROP=RHOMX", "!PSETS=LIQPROPS PSENTRY=1 PSPROP=NOSUCH",
                     // A set covers -1 (every substream) or one of the stream's: it has one.
                     "!PSETS=LIQPROPS PSENTRY=1 PSPROP=RHOMX PSSUBSTREAM=2",
                     "!PSETS=LIQPROPS PSENTRY=1 PSPROP=RHOMX PSSUBSTREAM=0",
                     "!PSETS=LIQPROPS PSENTRY=1 PSPROP=RHOMX PSSUBSTREAM=-2"}),
  };
  // The reader boxes a file whose components or cut points exceed the room the host gives it.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string file = w.value("FILE");
    if (file.empty() && !w.absent("FILE")) return "";  // the file not chosen yet
    const AnalyzerFile& f = analyzer_file(file.empty() ? "TBP1" : file);
    const double ncmax = w.number("NCMAX", 20), ncutmax = w.number("NCUTMAX", 20);
    if ((!w.value("NCMAX").empty() || w.absent("NCMAX")) && f.components > ncmax)
      return "the file names more components than NCMAX";
    if ((!w.value("NCUTMAX").empty() || w.absent("NCUTMAX")) && f.cuts > ncutmax)
      return "the file lists more cut points than NCUTMAX";
    return "";
  };
  d.set_up = analyzer_set_up;
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamAnalyzer, anlzr_domains);
