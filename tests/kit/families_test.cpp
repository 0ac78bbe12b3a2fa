// The family table against the source tree: each model family has a harness table
// (tests/**/*_harness_test.cpp naming its type in a QRORB_INSTANCE_HARNESS table), an example
// case (tools/examples/<example>.case with a statement "model TYPE ...") and, when it has a
// reader, a fuzz harness (tests/fuzz/<fuzz>.cpp naming its type); an entry that lacks one says
// why, and an entry that says why while lacking nothing fails, so the reason stays true.
// Then what make() does with the table: types found in any case, unknown types and option words
// a model never read refused by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/families.h"
#include "support/instance_harness.h"
#include "support/known_failures.h"

namespace qrorb::kit {
// Test names and messages show an entry by its type.
void PrintTo(const Family& f, std::ostream* os) { *os << f.type; }
}  // namespace qrorb::kit

namespace {

namespace fs = std::filesystem;
using qrorb::kit::Family;

const fs::path kRoot = QRORB_SOURCE_DIR;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The string literals of a source file, upper-cased.
std::set<std::string> literals(const std::string& source) {
  std::set<std::string> out;
  for (std::size_t at = source.find('"'); at != std::string::npos;) {
    const std::size_t end = source.find('"', at + 1);
    if (end == std::string::npos) break;
    out.insert(upper(source.substr(at + 1, end - at - 1)));
    at = source.find('"', end + 1);
  }
  return out;
}

bool names_type(const std::string& source, const std::string& type) {
  return literals(source).count(upper(type)) != 0;
}

// Instance harness tables: every tests/**/*_harness_test.cpp that instantiates one.
const std::vector<std::string>& harness_sources() {
  static const std::vector<std::string> sources = [] {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "tests")) {
      const std::string name = e.path().filename().string();
      if (!e.is_regular_file() || name.size() < 17 || name.substr(name.size() - 17) != "_harness_test.cpp") continue;
      std::string text = contents(e.path());
      if (text.find("QRORB_INSTANCE_HARNESS(") != std::string::npos) out.push_back(std::move(text));
    }
    return out;
  }();
  return sources;
}

// The option walks: every tests/**/*_walk_test.cpp that instantiates one.
const std::vector<std::string>& walk_sources() {
  static const std::vector<std::string> sources = [] {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "tests")) {
      const std::string name = e.path().filename().string();
      if (!e.is_regular_file() || name.size() < 14 || name.substr(name.size() - 14) != "_walk_test.cpp") continue;
      std::string text = contents(e.path());
      if (text.find("QRORB_OPTION_WALK(") != std::string::npos) out.push_back(std::move(text));
    }
    return out;
  }();
  return sources;
}

bool has_harness_table(const Family& f) {
  const auto& s = harness_sources();
  return std::any_of(s.begin(), s.end(), [&](const std::string& text) { return names_type(text, f.type); });
}

// A case with a statement "model TYPE ..." ("#" starts a comment; the type in any case).
bool example_configures(const Family& f) {
  const fs::path file = kRoot / "tools" / "examples" / (std::string(f.example) + ".case");
  if (std::string(f.example).empty() || !fs::is_regular_file(file)) return false;
  std::istringstream lines(contents(file));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string statement, type;
    if (words >> statement >> type && statement == "model" && upper(type) == upper(f.type)) return true;
  }
  return false;
}

bool fuzz_harness_names(const Family& f) {
  const fs::path file = kRoot / "tests" / "fuzz" / (std::string(f.fuzz) + ".cpp");
  return fs::is_regular_file(file) && names_type(contents(file), f.type);
}

// What an entry lacks, in words.
std::vector<std::string> lacking(const Family& f) {
  std::vector<std::string> out;
  if (!has_harness_table(f)) out.push_back("a harness table configuring " + std::string(f.type));
  if (!example_configures(f))
    out.push_back("an example tools/examples/" + std::string(f.example) + ".case with \"model " + f.type + "\"");
  if (*f.fuzz != '\0' && !fuzz_harness_names(f))
    out.push_back("a fuzz harness tests/fuzz/" + std::string(f.fuzz) + ".cpp naming " + f.type);
  return out;
}

class FamilyEntry : public ::testing::TestWithParam<Family> {};

TEST_P(FamilyEntry, HasItsHarnessExampleAndFuzzHarnessOrSaysWhyNot) {
  const Family& f = GetParam();
  const auto missing = lacking(f);
  std::string what;
  for (const auto& m : missing) what += "\n  " + m;
  if (missing.empty()) {
    EXPECT_STREQ(f.why_not, "") << f.type << " lacks nothing now: its reason is out of date";
  } else {
    EXPECT_STRNE(f.why_not, "") << f.type << " lacks, and says not why:" << what;
  }
}

// Each family's option words have their domains as data in an option walk (a word the family asks
// for without one fails the walk, naming it).
TEST_P(FamilyEntry, HasTheDomainsOfItsOptionWords) {
  const Family& f = GetParam();
  const auto& s = walk_sources();
  if (std::any_of(s.begin(), s.end(), [&](const std::string& text) { return names_type(text, f.type); })) return;
  qrorb::test::KnownFailureScope known(f.type, "", {}, "Domains");
  ADD_FAILURE() << f.type << " has no option walk (tests/**/*_walk_test.cpp) with the domains of its option words";
}

TEST_P(FamilyEntry, IsFoundByItsTypeInAnyCase) {
  const Family& f = GetParam();
  ASSERT_NE(f.make, nullptr);
  std::string lower = f.type;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& asked : {lower, std::string(f.type)}) {
    const Family* found = qrorb::kit::find_family(asked);
    ASSERT_NE(found, nullptr) << asked;
    EXPECT_STREQ(found->type, f.type) << asked;
  }
}

std::string family_name(const ::testing::TestParamInfo<Family>& info) {
  std::string s;
  for (const char* p = info.param.type; *p != '\0'; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(Kit, FamilyEntry, ::testing::ValuesIn(qrorb::kit::families()), family_name);

TEST(Families, TypesAreDistinctAndUpperCase) {
  std::set<std::string> seen;
  for (const Family& f : qrorb::kit::families()) {
    EXPECT_TRUE(seen.insert(f.type).second) << f.type << " twice";
    EXPECT_EQ(upper(f.type), f.type) << "find_family compares upper-cased";
  }
}

TEST(Families, TheCheckSeesWhatIsMissing) {
  const Family missing{"NO_SUCH_MODEL", nullptr, "no_such_fuzz", "no_such_case", ""};
  EXPECT_EQ(lacking(missing).size(), 3u);
  // The mixer's own files, named for another type, do not count for it.
  const Family other{"NO_SUCH_MODEL", nullptr, "mixer_config_fuzz", "mixer", ""};
  EXPECT_EQ(lacking(other).size(), 3u);
  // Without a reader no fuzz harness is wanted.
  const Family no_reader{"NO_SUCH_MODEL", nullptr, "", "mixer", ""};
  EXPECT_EQ(lacking(no_reader).size(), 2u);
}

class Make : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
  }
  static qrorb::kit::Config config(const std::string& type, const std::vector<std::string>& words) {
    return {type, "M1", "", qrorb::kit::Options::parse(words)};
  }
};

TEST_F(Make, ATypeInAnyCase) {
  qrorb::kit::Int errors = 0;
  const auto m = qrorb::kit::make(config("mixer", {"NIN=2"}), errors);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(m->name(), "M1");
  EXPECT_GT(m->sizes().nvar, 0);
}

// The refusal names the types there are, each of the table's.
TEST_F(Make, RefusesAnUnknownTypeNamingTheTypes) {
  qrorb::kit::Int errors = 0;
  try {
    qrorb::kit::make(config("NOSUCH", {}), errors);
    FAIL() << "an unknown type was made";
  } catch (const qrorb::kit::OptionError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind("unknown model type: NOSUCH (the types: MIXER, SPLIT, ", 0), 0u) << what;
    for (const auto& f : qrorb::kit::families())
      EXPECT_TRUE(what.find(std::string(" ") + f.type + ",") != std::string::npos ||
                  what.find(std::string(" ") + f.type + ")") != std::string::npos)
          << f.type;
  }
}

TEST_F(Make, RefusesWordsTheModelNeverRead) {
  qrorb::kit::Int errors = 0;
  try {
    qrorb::kit::make(config("MIXER", {"NIN=2", "NONSENSE=1", "ALSO=2"}), errors);
    FAIL() << "unread option words were accepted";
  } catch (const qrorb::kit::OptionError& e) {
    // The words the model read name the choices, the refused ones left out.
    EXPECT_STREQ(
        e.what(),
        "option words MIXER does not take: ALSO, NONSENSE (it reads: CLASS, COMPACT, DIST, DUTYFAC, EQUALP, "
        "EXTENDED, FORMAT, HBAL, HEATIN, HEATOUT, KVL, LDC, LISTS, LISTS2, MASSFAC, MASSUNIT, MAXIN, NFW, NIN, "
        "PHASE, SMOOTHING, SOLID, STDVOL, TITLE, TRACE, VOLFAC, VOLUNIT)");
  }
}

// A configuration file that fails is said by its counted errors (its boxes), not by words the
// failed file leaves unsized or unread: the splitter's CODES for the outlets the file would
// have named, the component splitter's outlets the file would have listed.
TEST_F(Make, AFailedFileIsNotJudgedByItsWords) {
  struct Case {
    std::string type;
    std::vector<std::string> words;
  };
  for (const Case& c : {Case{"SPLIT", {"CODES=9,1"}}, Case{"CSPLT", {}}}) {
    qrorb::kit::Int errors = 0;
    qrorb::kit::Config cfg = config(c.type, c.words);
    cfg.folder = (dir() / "no_such_folder").string();
    EXPECT_NO_THROW(qrorb::kit::make(cfg, errors)) << c.type;
    EXPECT_GT(errors, 0) << c.type;
  }
}

}  // namespace

namespace {

// The splitter names as clipped targets the odd piecewise codes only (an outlet's own flow up to
// the value held in its SPEC): each target pairs the outlet's SPEC with the total its code compares.
struct TargetCase {
  std::vector<std::string> words;
  std::vector<std::pair<std::string, std::string>> want;  // (target, delivered) labels
};

class SplitterTargets : public Make, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SplitterTargets, NameTheOutletsWhoseRuleClips) {
  qrorb::kit::Int errors = 0;
  auto m = qrorb::kit::make({"SPLIT", "S1", "", qrorb::kit::Options::parse(GetParam().words)}, errors);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(errors, 0);
  const auto labels = m->labels();
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& t : m->targets()) {
    ASSERT_GE(t.spec, 1);
    ASSERT_GE(t.delivered, 1);
    got.emplace_back(labels[static_cast<std::size_t>(t.spec - 1)], labels[static_cast<std::size_t>(t.delivered - 1)]);
    EXPECT_NE(t.rule.find("up to the target"), std::string::npos);
  }
  EXPECT_EQ(got, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, SplitterTargets,
    ::testing::Values(TargetCase{{"NOUT=2", "CODES=9,1"}, {{"OUT1.SPEC", "OUT1.FLOW"}}},
                      TargetCase{{"NOUT=3", "CODES=1,9,9"}, {{"OUT2.SPEC", "OUT2.FLOW"}, {"OUT3.SPEC", "OUT3.FLOW"}}},
                      TargetCase{{"NOUT=2", "CODES=5,1"}, {{"OUT1.SPEC", "OUT1.MASS"}}},
                      TargetCase{{"NOUT=2", "CODES=10,1"}, {}}, TargetCase{{"NOUT=2", "CODES=2,1"}, {}}));

}  // namespace
