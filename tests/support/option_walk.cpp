#include "support/option_walk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/reference.h"
#include "kit/variable_units.h"
#include "qrorb/host.hpp"
#include "support/clipped_structure_check.h"
#include "support/error_boxes.h"
#include "support/file_door.h"
#include "support/golden.h"
#include "support/harness_checks.h"
#include "support/known_failures.h"

namespace qrorb::test {
namespace {

using kit::Int;

constexpr double kRowGuard = -7.125e101;

std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const auto& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

std::string upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The states a configuration runs at in this scope: its own (every state) or the first alone.
HarnessConfig scoped(const HarnessConfig& hc, const WalkScope& scope) {
  HarnessConfig c = hc;
  if (!scope.every_state) c.generated = c.start_state ? 0 : 1;
  return c;
}

// The words the domains give values of, and the words their values give.
std::set<std::string> domain_words(const FamilyDomains& d) {
  std::set<std::string> out;
  for (const WordDomain& w : d.words) {
    out.insert(upper(w.word));
    for (const WordValue& v : w.values)
      for (const std::string& x : v.words) out.insert(upper(x.substr(0, x.find('='))));
  }
  return out;
}

// The next configuration of the walk the model takes, after index, that no known failure names
// (other than one of every configuration): the other instance of the two must run clean.
const WalkConfig* next_taken(const std::vector<WalkConfig>& walk, std::size_t index) {
  for (std::size_t k = 1; k < walk.size(); ++k) {
    const WalkConfig& w = walk[(index + k) % walk.size()];
    if (!w.refused && !any_known(upper(w.harness.config.type), w.label,
                                 words_for_entries(w.words, w.harness.config.options.words())))
      return &w;
  }
  return nullptr;
}

// The fuzz dictionary that holds a family's words: its own harness's (tests/fuzz/dict/<harness>.dict),
// else the option-word harness's that names the family ("TYPE\x0a"); "" when none does.
std::string fuzz_dictionary(const std::string& type) {
  const std::string dir = std::string(QRORB_SOURCE_DIR) + "/tests/fuzz/dict/";
  auto text = [](const std::string& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  };
  if (const kit::Family* f = kit::find_family(type); f != nullptr && *f->fuzz != '\0') {
    const std::string own = text(dir + f->fuzz + ".dict");
    if (!own.empty()) return own;
  }
  const std::string words = text(dir + "family_words_fuzz.dict");
  return words.find("\"" + type + "\\x0a\"") != std::string::npos ? words : "";
}

// What one door of a model gives for a configuration: its refusal (by the host, or errors
// counted), or its sizes, positions, labels and residuals at a state.
struct DoorView {
  std::string host_refusal;
  Int errors = 0;
  std::string boxes;
  kit::Sizes sizes;
  std::optional<kit::Sizes> reader_sizes;
  Int last = 0;
  std::vector<std::string> labels;
  Int residual_errors = 0;
  std::vector<double> f;
  bool refused() const { return !host_refusal.empty() || errors != 0; }
};

// The configuration through one door, in a host of its own, its residuals at x (a generic state
// of its own when x is empty; x is then set to it), unless only what it takes is asked
// (evaluated false: no state and no residuals).
DoorView through_door(const HarnessConfig& hc, std::vector<double>& x, bool evaluated = true) {
  DoorView v;
  start_harness_host(hc.components);
  if (hc.host) hc.host();
  host::clear_captured(kMessageUnit);
  std::unique_ptr<kit::Instance> m;
  try {
    m = make_instance(hc, name_of(hc), v.errors);
  } catch (const kit::OptionError& e) {
    v.host_refusal = *e.what() != '\0' ? e.what() : "(no text)";
  }
  v.boxes = host::captured(kMessageUnit);
  if (v.refused() || m == nullptr) return v;
  v.sizes = m->sizes();
  v.reader_sizes = m->reader_sizes();
  v.last = m->last_position();
  v.labels = m->labels();
  if (!evaluated || v.sizes.nvar < 0 || v.sizes.neq < 0 || static_cast<Int>(v.labels.size()) != v.sizes.nvar)
    return v;
  if (x.empty()) x = states_of(hc, *m).front().x;
  if (static_cast<Int>(x.size()) != v.sizes.nvar) return v;
  v.f.assign(static_cast<std::size_t>(v.sizes.neq), 0.0);
  host::clear_captured(kMessageUnit);
  v.residual_errors = m->residuals(x.data(), v.f.data());
  return v;
}

bool same_value(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b || std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The configuration from its words and from its file (the family's writer): both refused, with the
// same errors counted and the same boxes where both count them and the same refusal where the
// host refuses the file's, or both taken with the same sizes, positions, labels
// and residuals at the words' first state.
void check_doors(const FamilyDomains& d, const HarnessConfig& hc, std::string& why_not) {
  if (!d.file_of) {
    why_not = "no configuration file";
    return;
  }
  std::optional<WordsAsFile> file;
  start_harness_host(hc.components);  // the writer names the host's components
  if (hc.host) hc.host();
  try {
    file = d.file_of(hc.config.options);
  } catch (const kit::OptionError&) {
    file.reset();  // words the host refuses as words: no file states them
  }
  if (!file) {
    why_not = "the words say what no statement of the file can";
    return;
  }
  HarnessConfig through = hc;
  through.config.folder = write_configuration(name_of(hc), file->text);
  through.config.options = kit::Options::parse(file->host_words);
  if (std::getenv("QRORB_WALK_VERBOSE") != nullptr) std::printf("file door:\n%s", file->text.c_str());
  std::vector<double> x;
  const DoorView words = through_door(hc, x);
  const DoorView read = through_door(through, x);
  const std::string both = "\n--- from the words: " + (words.host_refusal.empty() ? words.boxes : words.host_refusal) +
                           "\n--- from the file:\n" + file->text + "--- it gives: " +
                           (read.host_refusal.empty() ? read.boxes : read.host_refusal);
  ASSERT_EQ(words.refused(), read.refused()) << (words.refused() ? "the words are refused, the file is taken"
                                                                 : "the words are taken, the file is refused")
                                             << both;
  if (words.refused()) {
    // A value the host refuses by name as a word (before the model is called, so with no box) is
    // boxed and counted by the reader as a statement of the file, its box naming the statement's
    // line. The words that stay words beside a file are the host's in both doors: what it
    // refuses by name through the file it refuses alike through the words.
    if (!read.host_refusal.empty()) {
      EXPECT_EQ(words.host_refusal, read.host_refusal) << "the host's refusals of the words and of the file" << both;
    }
    // Refused by counted errors through both doors: the same errors, boxed alike but for what
    // places a fault in the file.
    if (words.host_refusal.empty() && read.host_refusal.empty()) {
      EXPECT_EQ(words.errors, read.errors) << "errors counted from the words and from the file" << both;
      EXPECT_TEXT(without_statement_lines(words.boxes), without_statement_lines(read.boxes)) << "boxes from the words and from the file"
                                                                     << "\n--- from the file:\n" << file->text;
    }
    return;
  }
  EXPECT_EQ(words.sizes, read.sizes) << "sizes from the words and from the file" << both;
  if (read.reader_sizes) {
    EXPECT_EQ(*read.reader_sizes, words.sizes) << "the reader's sizes" << both;
  }
  EXPECT_EQ(words.last, read.last) << "the last position placed" << both;
  EXPECT_EQ(words.labels, read.labels) << "labels from the words and from the file" << both;
  EXPECT_EQ(words.residual_errors, read.residual_errors) << both;
  ASSERT_EQ(words.f.size(), read.f.size()) << both;
  for (std::size_t i = 0; i < words.f.size(); ++i)
    EXPECT_TRUE(same_value(words.f[i], read.f[i]))
        << "row " << i + 1 << ": " << words.f[i] << " from the words, " << read.f[i] << " from the file" << both;
}

// The words a configuration's instance asks for and the labels it places, through its words and,
// where the family has a file, through its file; none when refused.
void collect_taken(const FamilyDomains& d, const HarnessConfig& hc, std::set<std::string>& asked,
                   std::set<std::string>& labels) {
  std::vector<double> x;
  const DoorView words = through_door(hc, x, false);
  if (!words.refused()) {
    for (const std::string& a : hc.config.options.asked()) asked.insert(a);
    labels.insert(words.labels.begin(), words.labels.end());
  }
  if (!d.file_of) return;
  std::optional<WordsAsFile> file;
  start_harness_host(hc.components);  // the writer names the host's components
  if (hc.host) hc.host();
  try {
    file = d.file_of(hc.config.options);
  } catch (const kit::OptionError&) {
    return;
  }
  if (!file) return;
  HarnessConfig through = hc;
  through.config.folder = write_configuration(name_of(hc), file->text);
  through.config.options = kit::Options::parse(file->host_words);
  const DoorView read = through_door(through, x, false);
  if (!read.refused()) {
    for (const std::string& a : through.config.options.asked()) asked.insert(a);
    labels.insert(read.labels.begin(), read.labels.end());
  }
}

}  // namespace

void check_rule_holds_square(const FamilyDomains& d, const std::string& name, bool rule_optional,
                             const std::function<void(HarnessConfig&)>& rule) {
  for (const WalkConfig& w : family_walk(d)) {
    HarnessConfig ruled;
    if (rule) {
      ruled = over_base(d.base, w.label, w.words);
      rule(ruled);
    }
    const HarnessConfig& hc = rule ? ruled : w.harness;
    if (w.refused || !hc.no_held_solve.empty() || (rule_optional && hc.fixed.empty())) continue;
    start_harness_host(hc.components);
    kit::Int errors = 0;
    std::unique_ptr<kit::Instance> m;
    try {
      m = make_instance(hc, name, errors);
    } catch (const kit::OptionError& e) {
      ADD_FAILURE() << w.label << " refused: " << e.what();
      continue;
    }
    if (errors != 0) continue;  // the walk's Refusal check says why
    EXPECT_TRUE(rule_holds(*m, hc.fixed)) << w.label << " is not held square by the rule: " << joined(w.words);
  }
}

std::string take_walk_word(kit::Config& config, const std::string& name, const std::string& fallback) {
  const std::string prefix = name + "=";
  std::string value = fallback;
  std::vector<std::string> words;
  for (const std::string& w : config.options.words()) {
    if (w.rfind(prefix, 0) == 0)
      value = w.substr(prefix.size());
    else
      words.push_back(w);
  }
  config.options = kit::Options::parse(words);
  return value;
}

void check_declarations(const FamilyDomains& d) {
  const std::string type = upper(d.base.config.type);
  KnownFailureScope known(type, "declarations", {}, "Declarations");
  if (!known.skipped().empty()) GTEST_SKIP() << "known failure: " << known.skipped();
  const kit::Reference* r = kit::find_reference(type);
  ASSERT_NE(r, nullptr) << "no reference of " << type;
  for (const kit::WordDoc& decl : r->words)
    EXPECT_NO_THROW((void)kit::WordValues::parse(decl.values)) << "the values declared of " << decl.name;
  // What the declarations take, the domains take.
  for (const DeclaredValue& v : declared_values(d))
    EXPECT_FALSE(v.refused) << v.word << "=" << v.value
                            << " is declared a value of the word, and the walk's domains refuse it";
  // A word's default is what the instance does without it: the base without the word and with it
  // at its declared default give the same instance.
  for (const kit::WordDoc& decl : r->words) {
    const auto fallback = kit::declared_default(decl);
    if (!fallback) continue;
    for (const std::string& name : kit::declared_names(decl)) {
      if (name.back() == '*') continue;
      SCOPED_TRACE(name + "=" + *fallback + " against " + name + " absent");
      std::vector<double> x;
      const DoorView absent = through_door(over_base(d, "default_absent", {name + " absent"}), x);
      const DoorView given = through_door(over_base(d, "default_given", {name + "=" + *fallback}), x);
      ASSERT_EQ(absent.refused(), given.refused()) << "the declared default is refused or taken apart from the word's absence: "
                                                   << (absent.refused() ? absent.boxes + absent.host_refusal
                                                                        : given.boxes + given.host_refusal);
      if (absent.refused()) continue;
      EXPECT_EQ(absent.sizes, given.sizes) << "sizes";
      EXPECT_EQ(absent.labels, given.labels) << "labels";
      ASSERT_EQ(absent.f.size(), given.f.size());
      for (std::size_t i = 0; i < absent.f.size(); ++i)
        EXPECT_TRUE(same_value(absent.f[i], given.f[i]))
            << "row " << i + 1 << ": " << absent.f[i] << " without the word, " << given.f[i] << " at its default";
    }
  }
  // Every word the reference declares is one the instance takes: some configuration of the walk
  // asks for it.
  std::set<std::string> asked, labels;
  collect_taken(d, over_base(d, "base", {}), asked, labels);
  for (const WalkConfig& w : family_walk(d))
    if (!w.refused) collect_taken(d, w.harness, asked, labels);
  for (const kit::WordDoc& decl : r->words)
    for (const std::string& name : kit::declared_names(decl)) {
      const bool found = std::any_of(asked.begin(), asked.end(), [&](const std::string& a) {
        const kit::WordDoc* found_decl = kit::find_declaration({decl}, a);
        return found_decl != nullptr && (name.back() == '*' || a == name);
      });
      EXPECT_TRUE(found) << "the reference declares option word " << name << " of " << type
                         << ", which no configuration of the walk asks for";
    }
  // Every variable the reference lists is one the instance places: some configuration's label
  // takes its meaning from it (the first of the family's patterns that matches the label, as
  // kit::variable_meaning reads them), so no label is documented that no variable carries, and
  // none is shadowed by a pattern before it; or the family states why its walk does not place it.
  std::vector<bool> documents(r->variables.size(), false);
  for (const std::string& l : labels) {
    const auto first = std::find_if(r->variables.begin(), r->variables.end(),
                                    [&l](const kit::VariableDoc& v) { return kit::label_matches(v.pattern, l); });
    if (first != r->variables.end()) documents[static_cast<std::size_t>(first - r->variables.begin())] = true;
  }
  auto stated = [&d](const std::string& pattern) {
    return std::find_if(d.unwalked_variables.begin(), d.unwalked_variables.end(),
                        [&pattern](const auto& u) { return u.first == pattern; });
  };
  for (std::size_t k = 0; k < r->variables.size(); ++k) {
    const auto u = stated(r->variables[k].pattern);
    if (u == d.unwalked_variables.end()) {
      EXPECT_TRUE(documents[k]) << "the reference lists variable " << r->variables[k].pattern << " of " << type
                                << ", which no label of the walk's configurations takes its meaning from";
    } else {
      EXPECT_FALSE(documents[k]) << "variable " << r->variables[k].pattern << " of " << type
                                 << " is stated unwalked, and the walk places it: " << u->second;
      EXPECT_FALSE(u->second.empty()) << "variable " << u->first << " of " << type << " is stated unwalked with no reason";
    }
  }
  for (const auto& u : d.unwalked_variables)
    EXPECT_TRUE(std::any_of(r->variables.begin(), r->variables.end(),
                            [&u](const kit::VariableDoc& v) { return v.pattern == u.first; }))
        << "variable " << u.first << " of " << type << " is stated unwalked, and the reference does not list it";
}

const std::vector<WalkConfig>& family_walk(const FamilyDomains& d) {
  static std::map<const FamilyDomains*, std::vector<WalkConfig>> made;  // kept for the program
  auto [it, fresh] = made.try_emplace(&d);
  std::vector<WalkConfig>& walk = it->second;
  if (!fresh) return walk;
  walk = walk_configurations(d, WalkScope::from_environment());
  // QRORB_WALK_GIVEN="TYPE: WORD=value ...": one more configuration, these words over the base
  // ("NAME absent" drops a base word), to reproduce a finding with fewer words.
  if (const char* given = std::getenv("QRORB_WALK_GIVEN"); given != nullptr) {
    const std::string g = given;
    const auto colon = g.find(':');
    std::string type = colon == std::string::npos ? "" : g.substr(0, colon);
    const bool refused = !type.empty() && type.back() == '!';  // "TYPE!:" the words must be refused
    if (refused) type.pop_back();
    if (colon != std::string::npos && upper(type) == upper(d.base.config.type)) {
      std::vector<std::string> words;
      std::istringstream in(g.substr(colon + 1));
      for (std::string t; in >> t;) {
        if (t == "absent" && !words.empty())
          words.back() += " absent";
        else
          words.push_back(t);
      }
      WalkConfig w;
      w.label = "given";
      w.words = words;
      w.refused = refused;
      w.why_refused = "the words given";
      if (d.refused_if) {
        const std::string why = d.refused_if(WordSet{words});
        if (!why.empty()) w.refused = true, w.why_refused = why;
      }
      w.harness = over_base(d, w.label, words);
      walk.push_back(std::move(w));
    }
  }
  return walk;
}

std::vector<WalkCase> walk_cases(const FamilyDomains& (*domains)()) {
  const FamilyDomains& d = domains();
  const std::vector<WalkConfig>& walk = family_walk(d);
  std::vector<WalkCase> cases;
  for (std::size_t i = 0; i < walk.size(); ++i) cases.push_back({&d, &walk, i});
  return cases;
}

void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.config().harness.config.type << " " << c.config().label << ": " << joined(c.config().words);
}

std::string walk_case_name(const ::testing::TestParamInfo<WalkCase>& info) { return info.param.config().label; }

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OptionWalk);

TEST_P(OptionWalk, Configuration) {
  const WalkScope scope = WalkScope::from_environment();
  const WalkConfig& w = GetParam().config();
  const FamilyDomains& d = *GetParam().domains;
  const HarnessConfig hc = scoped(w.harness, scope);
  const std::string type = upper(hc.config.type);
  const std::vector<std::string> words = words_for_entries(w.words, hc.config.options.words());
  SCOPED_TRACE(type + " " + w.label + ": " + joined(w.words));
  if (std::getenv("QRORB_WALK_VERBOSE") != nullptr)
    std::printf("%s %s: %s\n", type.c_str(), w.label.c_str(), joined(w.words).c_str()), std::fflush(stdout);
  {
    KnownFailureScope crash(type, w.label, words, "*");
    if (!crash.skipped().empty()) GTEST_SKIP() << "known failure: " << crash.skipped();
  }
  auto check = [&](const char* name, const auto& body) {
    KnownFailureScope known(type, w.label, words, name);
    if (known.skipped().empty()) body();
  };

  // The configuration file's door gives what the words give.
  check("Doors", [&] {
    std::string why_not;
    check_doors(d, hc, why_not);
  });

  // Configured, or refused by the host or the model.
  start_harness_host(hc.components);
  if (hc.host) hc.host();
  clear(kMessageUnit);
  Configured c;
  std::string host_refusal;
  try {
    c.instance = make_instance(hc, name_of(hc), c.errors);
  } catch (const kit::OptionError& e) {
    host_refusal = e.what();
    if (host_refusal.empty()) host_refusal = "(no text)";
  }
  const Int boxes = count_error_boxes(messages());
  if (!host_refusal.empty() || c.errors != 0) {
    check("Refusal", [&] {
      EXPECT_TRUE(w.refused) << "refused, though no value or refusal of the domains says so: "
                                          << (host_refusal.empty() ? messages() : host_refusal);
      if (!host_refusal.empty()) {
        ::testing::Test::RecordProperty("host_refusal", host_refusal);
      } else {
        EXPECT_GE(boxes, 1) << c.errors << " errors counted at configuration without an ERROR box";
      }
    });
    return;
  }
  ASSERT_NE(c.instance, nullptr);
  check("Boxes", [&] { EXPECT_EQ(boxes, 0) << "an ERROR box at configuration, no error counted:\n" << messages(); });
  check("Domains", [&] {
    const auto known = domain_words(d);
    const std::string dictionary = fuzz_dictionary(type);
    EXPECT_FALSE(dictionary.empty()) << "no fuzz dictionary (tests/fuzz/dict) holds the words of " << type;
    for (const std::string& asked : hc.config.options.asked()) {
      EXPECT_TRUE(known.count(asked) != 0) << "option word " << asked << " of " << type << " has no domain";
      if (!dictionary.empty()) {
        EXPECT_NE(dictionary.find("\"" + asked + "=\""), std::string::npos)
            << "option word " << asked << " of " << type << " is not in its fuzz dictionary";
      }
    }
  });
  kit::Instance& m = *c.instance;
  const kit::Sizes s = m.sizes();
  c.states = states_of(hc, m);
  ASSERT_FALSE(c.states.empty());

  // A refused value the configuration took must be refused by RES: a counted error with its box,
  // nothing written past the rows, X left alone.
  if (w.refused) {
    bool refused_by_res = false;
    check("Refusal", [&] {
      if (s.nvar < 0 || s.neq < 0 || static_cast<Int>(c.states.front().x.size()) != s.nvar) {
        ADD_FAILURE() << "taken with sizes " << s.nvar << ", " << s.neq << ": " << w.why_refused;
        refused_by_res = true;  // nothing more can be called
        return;
      }
      std::vector<double> x = c.states.front().x, f(static_cast<std::size_t>(s.neq) + 1, kRowGuard);
      clear(kMessageUnit);
      const Int errors = m.residuals(x.data(), f.data());
      if (errors == 0) {
        ADD_FAILURE() << "taken, and RES counts no error: " << w.why_refused;
        return;
      }
      refused_by_res = true;
      EXPECT_GE(count_error_boxes(messages()), 1) << "RES counted " << errors << " errors without an ERROR box";
      EXPECT_EQ(f.back(), kRowGuard) << "RES wrote past its rows";
      EXPECT_EQ(x, c.states.front().x) << "RES changed X";
    });
    if (refused_by_res) return;
  }

  const HarnessConfig& checked = hc;
  std::string why_not;
  CheckDepth depth;
  depth.one_direction_each = depth.several_passes = scope.full_depth;
  check("Layout", [&] { check_layout(checked, c, why_not); });
  if (static_cast<Int>(m.labels().size()) != s.nvar || m.last_position() != s.nvar) return;
  check("Residuals", [&] { check_residuals(checked, c, why_not); });
  check("Jacobian", [&] { check_jacobian(checked, c, why_not, depth); });
  check("Twin", [&] { check_twin(checked, c, why_not); });
  check("Structure", [&] { check_structure(checked, c, why_not); });
  check("FlashLabels", [&] { check_flash_labels(checked, c, why_not); });
  // Costly (some hundred residual evaluations for each fraction): asked for, never in the test
  // command's walk.
  if (std::getenv("QRORB_WALK_CLIPPED") != nullptr)
    check("ClippedStructure", [&] { check_clipped_structure(c, why_not); });
  check("VariablesInRows", [&] { check_variables_in_rows(checked, c, why_not); });
  check("Reference", [&] { check_reference(checked, c, why_not); });
  check("Report", [&] { check_report(checked, c, why_not); });
  if (const WalkConfig* other = next_taken(*GetParam().walk, GetParam().index))
    check("TwoInstances", [&] { check_two_instances(checked, c, scoped(other->harness, scope), why_not); });
  // Solved from its first state under its rule (the base's, or the one its set-up gave), where the
  // rule holds it square: a start the configuration gives (the instance's own, or its states
  // file's first), never a generic state.
  if (!checked.fixed.empty() && checked.no_held_solve.empty())
    check("Balances", [&] {
      if (!checked.start_state && !checked.inlet_start && checked.states.empty() && rule_holds(m, checked.fixed)) {
        ADD_FAILURE() << "held square by its rule, and no start to solve from: give it the instance's start, a "
                         "states file, the start from its inlets (inlet_start), or the physical reason it has "
                         "no held solve (no_held_solve)";
        return;
      }
      check_balances(checked, c, checked.fixed, why_not, true);
    });
}

}  // namespace qrorb::test
