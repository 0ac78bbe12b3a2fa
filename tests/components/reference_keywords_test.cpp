// The component models' references list their files' statements: each statement written as the
// reference names it, with the first of its values, is one the reader takes (no invalid-keyword
// box), so that a user following the reference is not told the statement is unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/reference.h"
#include "support/file_door.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class ComponentReferenceKeywords : public HostFixture {};

// "A (B, C), D" into "A" and "D": a parenthesised alternative stands for the same statement.
std::vector<std::string> statement_names(const std::string& listed) {
  std::vector<std::string> out(1);
  int depth = 0;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const char c = listed[i];
    if (c == '(') ++depth;
    if (depth == 0 && c == ',') {
      out.emplace_back();
      continue;
    }
    if (depth == 0 && c != ')') out.back().push_back(c);
    if (c == ')') --depth;
  }
  for (std::string& n : out) {
    std::string squeezed;
    for (char c : n)
      if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed.push_back(c);
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    n = squeezed;
  }
  return out;
}

// The statement's placeholders filled: a component for "name", outlet 1 for "n".
std::string filled(const std::string& name) {
  std::string out;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find(' ', start), name.size());
    const std::string word = name.substr(start, end - start);
    out += (out.empty() ? "" : " ") + (word == "name" ? std::string("PROPANE") : word == "n" ? std::string("1") : word);
    start = end + 1;
  }
  return out;
}

// The first of the values the reference lists, or a value of the kind it describes.
std::string first_value(const std::string& statement, const std::string& values) {
  const std::map<std::string, std::string> units = {{"MASS FLOW UNITS", "LB/H"}, {"VOLUME FLOW UNITS", "CFM"}};
  if (units.count(statement) != 0) return units.at(statement);
  if (values.find("component") != std::string::npos) return "PROPANE";
  if (values == "a count") return "1";
  return values.substr(0, values.find(','));
}

TEST_F(ComponentReferenceKeywords, EveryListedStatementIsTaken) {
  const struct {
    const char* type;
    std::string lists;  // the statements every file here has
  } families[] = {
      {"CMAP",
       "MODEL TYPE = CMAP\nINLET STREAM COMPONENTS = PROPANE, NBUTANE\nOUTLET STREAM COMPONENTS = PROPANE, NBUTANE\n"},
      {"CSPLT", "MODEL TYPE = CSPLIT\nINLET STREAM COMPONENTS = PROPANE, NBUTANE\nOUTLET STREAMS = 1\n"},
  };
  for (const auto& f : families) {
    const kit::Reference* r = kit::find_reference(f.type);
    ASSERT_NE(r, nullptr) << f.type;
    for (const kit::KeywordDoc& k : r->keywords)
      for (const std::string& name : statement_names(k.keyword)) {
        const std::string statement = filled(name) + " = " + first_value(name, k.values);
        SCOPED_TRACE(std::string(f.type) + ": " + statement);
        start_harness_host({"PROPANE", "NBUTANE"});
        clear(kMessageUnit);
        kit::Int errors = 0;
        try {
          kit::make({f.type, "KW", write_configuration("KW", f.lists + statement + "\n"), {}}, errors);
        } catch (const kit::OptionError&) {
        }
        EXPECT_EQ(messages().find("Invalid keywords identified"), std::string::npos) << messages();
      }
  }
}

}  // namespace
}  // namespace qrorb::test
