// The statement "reference TYPE" of the command-line host prints each family's reference, and
// docs/models/<type>.md holds exactly that print (scripts/write_model_reference.sh writes them), so
// the documents cannot drift from the code. Reference statements make a case of their own: one
// after another statement, or another statement after one, is refused, as is an unknown type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kit/families.h"
#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class ReferenceStatement : public HostFixture {
 protected:
  using Run = HostRun;
  Run run(const std::string& text) { return run_host(write_file("reference.case", text), dir()); }
  static std::string slurp(const std::filesystem::path& path) { return file_text(path); }
};

TEST_F(ReferenceStatement, EveryFamilysDocumentIsWhatItPrints) {
  const std::filesystem::path docs = std::filesystem::path(QRORB_SOURCE_DIR) / "docs" / "models";
  // Each reference statement starts the host afresh, so one case of them all prints every
  // family's reference in turn, as a case of its own prints it: one start of the host (its start
  // costs more than a print) in place of one for each family.
  const std::vector<kit::Family>& families = kit::families();
  std::string text;
  for (const kit::Family& f : families) text += std::string("reference ") + f.type + "\n";
  const Run r = run(text);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string end = "errors counted: 0\n";
  ASSERT_GE(r.out.size(), end.size());
  EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
  const std::string all = r.out.substr(0, r.out.size() - end.size());
  // A family's print runs from where the one before it ends to the next family's heading
  // ("# TYPE: ..." at the start of a line), or to the end after the last family.
  auto next_heading = [&](std::size_t k, std::size_t from) {
    if (k >= families.size()) return all.size();
    const auto at = all.find(std::string("\n# ") + families[k].type + ":", from);
    return at == std::string::npos ? all.size() : at + 1;
  };
  std::size_t from = 0;
  for (std::size_t k = 0; k < families.size(); ++k) {
    const kit::Family& f = families[k];
    SCOPED_TRACE(f.type);
    const std::size_t to = std::max(from, next_heading(k + 1, from));
    std::string name = f.type;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string printed = all.substr(from, to - from), held = slurp(docs / (name + ".md"));
    from = to;
    if (held == printed) continue;
    // The first line that differs, not the whole pages.
    std::istringstream a(held), b(printed);
    std::string la, lb;
    int line = 0;
    while (++line, std::getline(a, la) && std::getline(b, lb) && la == lb) {
    }
    ADD_FAILURE() << "docs/models/" << name << ".md is not what \"reference " << f.type
                  << "\" prints (run scripts/write_model_reference.sh); line " << line << ":\n  held:    " << la
                  << "\n  printed: " << lb;
  }
}

TEST_F(ReferenceStatement, ACaseOfItsOwnAndKnownTypes) {
  const std::string line2 = dir().string() + "/reference.case: line 2: ";
  struct Case {
    std::string text, message;
  };
  const Case cases[] = {
      {"components METHANE\nreference MIXER\n",
       "reference statements make a case of their own (each starts the host afresh): none after another statement"},
      {"reference MIXER\ncomponents METHANE\n",
       "a case of reference statements holds reference statements only (each starts the host afresh)"},
      {"reference MIXER\nreference NOSUCH\n", "no model family NOSUCH (the types: MIXER, SPLIT, "},
      {"reference MIXER\nreference\n", "expected: reference TYPE ... (the types: MIXER, SPLIT, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Run r = run(c.text);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("qrorb-run: " + line2 + c.message, 0), 0u) << r.err;
  }
  // Several families in one statement, in any case, each in full.
  const Run both = run("reference mixer HTXCH\n");
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(both.out.rfind("# MIXER: stream mixer\n", 0), 0u);
  EXPECT_NE(both.out.find("\n# HTXCH: two-side heat exchanger\n"), std::string::npos);
}

}  // namespace
}  // namespace qrorb::test
