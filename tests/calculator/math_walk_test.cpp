// The calculator's option words as data, walked two at a time (support/option_walk.h): the array
// limits the host allocates its instance with, over the files whose statements lay the calculator
// out otherwise (FILE, which the walk turns into the file read, from the harness's folder: nine
// typed operations of the first half of the codes with two connections by default, nine of the
// second half with two connections, one interpreted operation of four operands over every opcode,
// one typed operation of five operands). A limit below what the file uses is refused with the
// reader's box; one outside 1 to 999, by name. The calculator has no words for what its file
// states: its words and its file are one door, and no configuration is written as a file.
//
// Each configuration is solved for its results with the operands held (those a connection ties to
// a result free), from the instance's start.
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;

// A file of tests/calculator/harness: its operations, the most operands of one, its connections,
// its instructions and the operands its connections tie to results.
struct CalculatorFile {
  const char* name;
  int operations, operands, connections, instructions;
  std::vector<std::string> tied;
};

const std::vector<CalculatorFile>& calculator_files() {
  static const std::vector<CalculatorFile> files = {
      {"TYPED1", 9, 3, 2, 0, {"OP2.V1", "OP7.V1"}},
      {"TYPED2", 9, 4, 2, 0, {"OP3.V1", "OP9.V4"}},
      {"INTERP", 1, 4, 0, 9, {}},
      {"TYPED3", 1, 5, 0, 0, {}},
  };
  return files;
}

const CalculatorFile& calculator_file(const std::string& name) {
  for (const CalculatorFile& f : calculator_files())
    if (name == f.name) return f;
  return calculator_files().front();
}

// The configuration's file from its FILE word (the word itself is the walk's, not the
// instance's) and that file's rule of held variables.
void calculator_set_up(HarnessConfig& hc) {
  const std::string file = qrorb::test::take_walk_word(hc.config, "FILE", "TYPED1");
  hc.config.name = file;
  const CalculatorFile& f = calculator_file(file);
  hc.fixed = {"OP*"};
  for (int i = 1; i <= f.operations; ++i) hc.fixed.push_back("!OP" + std::to_string(i) + ".RESULT");
  for (const std::string& t : f.tied) hc.fixed.push_back("!" + t);
}

FamilyDomains math_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"MATH", "TYPED1", "calculator/harness", {}};
  d.base.nnz_exact = true;
  d.base.no_balance = "an equation block without streams";
  d.base.start_state = true;
  d.set_up = calculator_set_up;
  std::vector<std::string> files = {""};
  for (const CalculatorFile& f : calculator_files())
    if (std::string(f.name) != "TYPED1") files.push_back(f.name);
  d.words = {
      word("FILE", files),
      word("MAXOPS", {"", "9", "1", "999", "!8", "!0", "!1000"}),
      word("MAXVARS", {"", "3", "5", "1", "999", "!2", "!0", "!1000"}),
      word("MAXCONN", {"", "2", "1", "999", "!1", "!0", "!1000"}),
      word("MAXINSTR", {"", "1", "9", "999", "!0", "!1000"}),
  };
  // The reader boxes a file that uses more operations, operands, connections or instructions than
  // the host allocated.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string file = w.value("FILE");
    if (file.empty() && !w.absent("FILE")) return "";  // the file not chosen yet
    const CalculatorFile& f = calculator_file(file.empty() ? "TYPED1" : file);
    const std::pair<const char*, int> uses[] = {{"MAXOPS", f.operations},
                                                {"MAXVARS", f.operands},
                                                {"MAXCONN", f.connections},
                                                {"MAXINSTR", f.instructions}};
    for (const auto& [limit, used] : uses)
      if (!w.value(limit).empty() && w.number(limit, 1000) < used)
        return std::string("the file uses more than ") + limit + " allows";
    return "";
  };
  d.refusals = {
      {{"FILE=INTERP", "MAXINSTR=1"}, "nine instructions, room for one"},
      {{"FILE=TYPED3", "MAXVARS=3"}, "five operands, room for three"},
      {{"FILE=TYPED2", "MAXVARS=3"}, "four operands, room for three"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Calculator, math_domains);
