// The option walk's covering arrays and its domains: every pair (or set named) of values appears,
// a forbidden combination never does, the rows are the same on every run, and the walk's
// configurations carry refused values and refusals one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/covering_array.h"
#include "support/option_domain.h"

namespace {

using qrorb::test::covering_array;
using qrorb::test::CoveringRow;
using qrorb::test::covers;

TEST(CoveringArray, CoversEveryPairAndTripleInFewRows) {
  const std::vector<std::vector<int>> shapes = {
      {2, 2, 2}, {3, 3, 3, 3}, {5, 2, 4, 3, 6, 2, 2}, {1, 4, 1, 3}, std::vector<int>(20, 3), {7}};
  for (const auto& levels : shapes)
    for (int t : {1, 2, 3}) {
      const auto rows = covering_array(levels, t);
      EXPECT_TRUE(covers(rows, levels, t)) << "strength " << t;
      for (const auto& r : rows) {
        ASSERT_EQ(r.size(), levels.size());
        for (std::size_t f = 0; f < r.size(); ++f) EXPECT_TRUE(r[f] >= 0 && r[f] < levels[f]);
      }
    }
  // Twenty words of three values: far fewer rows than the 3^20 of every combination, within a few
  // times the 9 every pair of two words needs.
  EXPECT_LE(covering_array(std::vector<int>(20, 3), 2).size(), 25u);
  EXPECT_EQ(covering_array({4, 3}, 2).size(), 12u);
}

TEST(CoveringArray, IsTheSameOnEveryCall) {
  const std::vector<int> levels = {4, 3, 5, 2, 2, 3};
  EXPECT_EQ(covering_array(levels, 2), covering_array(levels, 2));
  EXPECT_EQ(covering_array(levels, 3), covering_array(levels, 3));
}

// A caller that takes no more than some rows (the long walk's triples) has the generator stop one
// row past them; the rows it made are the first of the whole array.
TEST(CoveringArray, StopsOneRowPastTheMostAskedWithTheWholeArraysFirstRows) {
  const std::vector<int> levels(8, 3);
  const auto whole = covering_array(levels, 3);
  ASSERT_GT(whole.size(), 11u);
  const auto capped = covering_array(levels, 3, nullptr, {}, 10);
  ASSERT_EQ(capped.size(), 11u);
  EXPECT_TRUE(std::equal(capped.begin(), capped.end(), whole.begin()));
  EXPECT_EQ(covering_array(levels, 3, nullptr, {}, whole.size()), whole);
}

TEST(CoveringArray, NeverMakesAForbiddenCombinationAndCoversTheRest) {
  const std::vector<int> levels = {3, 3, 3, 2};
  // Value 1 of factor 0 never with value 2 of factor 1.
  const qrorb::test::RowAllowed allowed = [](const CoveringRow& r) { return !(r[0] == 1 && r[1] == 2); };
  const auto rows = covering_array(levels, 2, allowed);
  for (const auto& r : rows) EXPECT_FALSE(r[0] == 1 && r[1] == 2);
  EXPECT_TRUE(covers(rows, levels, 2, allowed));
  EXPECT_FALSE(covers(rows, levels, 2));  // the forbidden pair is missing, as it should be
}

TEST(CoveringArray, CoversTheSetsAskedForAtTheirFullStrength) {
  const std::vector<int> levels = {3, 2, 3, 2, 3};
  const std::vector<std::vector<int>> triple = {{0, 2, 4}};
  const auto rows = covering_array(levels, 2, nullptr, triple);
  EXPECT_TRUE(covers(rows, levels, 2, nullptr, triple));
  EXPECT_GE(rows.size(), 27u);  // every combination of the three words of three values
  EXPECT_FALSE(covers(covering_array(levels, 2), levels, 2, nullptr, triple));
}

TEST(OptionDomains, TheWalkTakesRefusedValuesAndRefusalsOneAtATime) {
  qrorb::test::FamilyDomains d;
  // A type without a reference: the walk takes the domains' values alone (a family's declared
  // values would add values of their own).
  d.base = qrorb::test::word_config("base", "NODECLARATIONS", "M1", {"BENZENE"}, {"NIN=2", "PHASE=1"}, {});
  d.words = {qrorb::test::word("NIN", {"", "1", "NIN=3 LISTS=1;1;1;1", "!-1"}),
             qrorb::test::word("PHASE", {"1", "0", "!7"})};
  d.refusals = {{{"NIN=1", "PHASE=0"}, "one inlet flashed"}};
  const auto walk = qrorb::test::walk_configurations(d, {});
  std::vector<std::string> labels;
  for (const auto& w : walk) labels.push_back(w.label);
  const auto count = [&](const std::string& prefix) {
    return std::count_if(labels.begin(), labels.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(count("walk"), 5);  // 3 x 2 pairs less the refused one
  EXPECT_EQ(count("refused"), 2);
  EXPECT_EQ(count("rule"), 1);
  for (const auto& w : walk) {
    const auto words = w.harness.config.options.words();
    const bool one_inlet_flashed = std::count(words.begin(), words.end(), "NIN=1") == 1 &&
                                   std::count(words.begin(), words.end(), "PHASE=0") == 1;
    EXPECT_EQ(w.refused, w.label.rfind("walk", 0) != 0) << w.label;
    if (w.label.rfind("walk", 0) == 0) {
      EXPECT_FALSE(one_inlet_flashed) << w.label;
    }
    if (w.label == "rule1") {
      EXPECT_TRUE(one_inlet_flashed);
    }
    // "NIN absent" drops the base's NIN.
    if (std::count(w.words.begin(), w.words.end(), "NIN absent") == 1) {
      EXPECT_TRUE(
          std::none_of(words.begin(), words.end(), [](const std::string& x) { return x.rfind("NIN=", 0) == 0; }));
    }
  }
  // A value is taken or refused: one marked as either is a domain to settle, not to walk.
  EXPECT_THROW(qrorb::test::word("PHASE", {"1", "?2"}), std::invalid_argument);
  EXPECT_TRUE(qrorb::test::configuration_matches("NIN=1 -LISTS", "walk2", {"NIN=1", "PHASE=1"}));
  EXPECT_FALSE(qrorb::test::configuration_matches("NIN=1 -PHASE", "walk2", {"NIN=1", "PHASE=1"}));
  EXPECT_TRUE(qrorb::test::configuration_matches("walk2", "walk2", {}));
  EXPECT_TRUE(qrorb::test::configuration_matches("*", "x", {}));
}

// A known-failure entry matches a walk configuration by the instance's words and the walk's own
// (the file its set-up reads, which the instance no longer carries), each a whole word in any
// order; a word the walk leaves absent is no word given.
TEST(OptionDomains, KnownFailureEntriesMatchTheWalksOwnWordsWhole) {
  const std::vector<std::string> words = qrorb::test::words_for_entries({"FILE=VLWT1", "FORM=COMPLEMENTARITY",
                                                                         "PSETS absent"},
                                                                        {"FORM=COMPLEMENTARITY", "NCMAX=3"});
  const std::vector<std::pair<const char*, bool>> cases = {
      {"FILE=VLWT1 FORM=COMPLEMENTARITY", true},
      {"FORM=COMPLEMENTARITY FILE=VLWT1", true},
      {"FILE=VLWT1 NCMAX=3", true},
      {"FILE=VLWT", false},
      {"FILE=VLWT1 FORM=STANDARD", false},
      {"FILE=VLWT1 NCUTMAX=3", false},
      {"FILE=VLWT1 -PSETS", true},
      {"-FILE", false},
      {"FILE=VLWT1 -NCMAX", false},
      {"absent", false},
  };
  for (const auto& [pattern, matches] : cases)
    EXPECT_EQ(qrorb::test::configuration_matches(pattern, "walk7", words), matches) << pattern;
}

// Among a value's words "NAME absent" stays one word and drops that word of the base (a value
// that needs a word at its default where the base gives one); the words before and after it stay.
TEST(OptionDomains, AValuesWordNamedAbsentDropsTheBasesWord) {
  const qrorb::test::WordDomain d = qrorb::test::word("NIN", {"", "+NIN=3 PHASE absent LISTS=1;1;1;1"});
  ASSERT_EQ(d.values.size(), 2u);
  EXPECT_TRUE(d.values[1].alone);
  EXPECT_EQ(d.values[1].words, (std::vector<std::string>{"NIN=3", "PHASE absent", "LISTS=1;1;1;1"}));
  const qrorb::test::HarnessConfig base = qrorb::test::word_config("base", "NODECLARATIONS", "M1", {"BENZENE"},
                                                                   {"NIN=2", "PHASE=1"}, {});
  const auto words = qrorb::test::over_base(base, "v", d.values[1].words).config.options.words();
  EXPECT_EQ(std::count(words.begin(), words.end(), "NIN=3"), 1);
  EXPECT_EQ(std::count(words.begin(), words.end(), "LISTS=1;1;1;1"), 1);
  EXPECT_TRUE(
      std::none_of(words.begin(), words.end(), [](const std::string& w) { return w.rfind("PHASE", 0) == 0; }));
}

// A refusal's word may come from either of two values (a word's own value, and another word's
// value that gives it too) or be "NAME absent"; a word no value gives refuses nothing. The rules
// written as code are asked of partial rows too, and see only the words chosen so far.
TEST(OptionDomains, TheWalkKeepsRulesOutOfItsRowsWhicheverValueGivesTheirWords) {
  qrorb::test::FamilyDomains d;
  d.base = qrorb::test::word_config("base", "NODECLARATIONS", "M1", {"BENZENE"}, {}, {});
  d.words = {qrorb::test::word("NIN", {"", "NIN=3 LISTS=2", "1"}), qrorb::test::word("LISTS", {"", "2", "5"}),
             qrorb::test::word("PHASE", {"", "1", "0"}), qrorb::test::word("FLAG", {"", "1"})};
  d.refusals = {{{"LISTS=2", "PHASE absent"}, "lists without a phase"}, {{"NEVER=1"}, "a word no value gives"}};
  std::vector<std::vector<std::string>> asked;
  d.refused_if = [&asked](const qrorb::test::WordSet& w) -> std::string {
    asked.push_back(w.words);
    return w.has("FLAG=1") && w.has("PHASE=0") ? "a flag on a flashed phase" : "";
  };
  const auto walk = qrorb::test::walk_configurations(d, {});
  const auto holds = [](const qrorb::test::WalkConfig& w, const std::vector<std::string>& words) {
    return std::all_of(words.begin(), words.end(), [&](const std::string& x) {
      return std::find(w.words.begin(), w.words.end(), x) != w.words.end();
    });
  };
  std::vector<const qrorb::test::WalkConfig*> rows;
  for (const auto& w : walk)
    if (w.label.rfind("walk", 0) == 0) rows.push_back(&w);
  for (const auto* w : rows) {
    EXPECT_FALSE(w->refused) << w->label << ": " << w->why_refused;
    EXPECT_FALSE(holds(*w, {"LISTS=2", "PHASE absent"})) << w->label;
    EXPECT_FALSE(holds(*w, {"FLAG=1", "PHASE=0"})) << w->label;
  }
  // Pairs no rule refuses are walked, the refused words' other values with them.
  const std::vector<std::vector<std::string>> walked = {
      {"NIN=3", "PHASE=1"}, {"NIN=3", "PHASE=0"}, {"LISTS=5", "PHASE absent"}, {"NIN=1", "PHASE absent"},
      {"NIN absent", "PHASE absent"}, {"FLAG=1", "PHASE absent"}, {"FLAG=1", "NIN=3"}, {"LISTS=2", "PHASE=0"}};
  for (const auto& pair : walked)
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto* w) { return holds(*w, pair); }))
        << pair[0] << " with " << pair[1] << " is not walked";
  // Each row asked holds a word once, LISTS at most twice (NIN=3 gives it too): no word of a longer
  // row asked before is left over in a shorter one asked after it.
  ASSERT_FALSE(asked.empty());
  bool shorter_after_longer = false;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    shorter_after_longer = shorter_after_longer || (i > 0 && asked[i].size() < asked[i - 1].size());
    for (const char* name : {"NIN", "LISTS", "PHASE", "FLAG"}) {
      const auto of_name = std::count_if(asked[i].begin(), asked[i].end(), [&](const std::string& x) {
        return x.compare(0, x.find_first_of("= "), name) == 0;
      });
      EXPECT_LE(of_name, std::string(name) == "LISTS" ? 2 : 1) << name << " in row " << i + 1 << " asked";
    }
  }
  EXPECT_TRUE(shorter_after_longer);
}

// The generator's rows reach a rule with an index of their values' words: each lookup gives what
// reading the words in order gives, for a word two values give (the last in the row's order, as the
// build keeps), a word with two "=", "NAME absent", and words no row holds.
TEST(OptionDomains, ARulesLookupsInTheGeneratorsRowsGiveWhatTheWordsGive) {
  qrorb::test::FamilyDomains d;
  d.base = qrorb::test::word_config("base", "NODECLARATIONS", "M1", {"BENZENE"}, {}, {});
  d.words = {qrorb::test::word("NIN", {"", "NIN=3 LISTS=2", "1"}), qrorb::test::word("LISTS", {"", "2", "5"}),
             qrorb::test::word("EXPR", {"", "EXPR=A=B", "EXPR=A=C"}), qrorb::test::word("PHASE", {"", "1", "0"})};
  const std::vector<std::string> words = {"NIN=3",  "NIN=1",     "LISTS=2",  "LISTS=5", "NIN absent",
                                          "EXPR=A=B", "EXPR absent", "PHASE=0", "NEVER=1", "LISTS absent"};
  const std::vector<std::string> names = {"NIN", "LISTS", "EXPR", "EXPR=A", "PHASE", "NEVER", "NI", ""};
  int asked = 0, indexed = 0;
  d.refused_if = [&](const qrorb::test::WordSet& w) -> std::string {
    ++asked;
    if (w.index != nullptr) ++indexed;
    const qrorb::test::WordSet read{w.words};
    for (const std::string& x : words) EXPECT_EQ(w.has(x), read.has(x)) << x;
    for (const std::string& n : names) {
      EXPECT_EQ(w.absent(n), read.absent(n)) << n;
      EXPECT_EQ(w.value(n), read.value(n)) << n;
      EXPECT_EQ(w.number(n, -7), read.number(n, -7)) << n;
    }
    return w.has("PHASE=0") && w.value("EXPR") == "A=C" ? "a phase with the second expression" : "";
  };
  const auto walk = qrorb::test::walk_configurations(d, {});
  EXPECT_GT(indexed, 0);
  EXPECT_LT(indexed, asked);  // the configurations made are asked through their words alone
  for (const auto& w : walk)
    if (w.label.rfind("walk", 0) == 0) {
      const bool both = std::count(w.words.begin(), w.words.end(), "PHASE=0") == 1 &&
                        std::count(w.words.begin(), w.words.end(), "EXPR=A=C") == 1;
      EXPECT_FALSE(both) << w.label;
    }
}

// A rule judges the configuration the walk builds: where two values give one word (a value naming
// another word beside its own), the build keeps the later, and so do the rule's lookups; a value
// walked alone gives its words after the other words' first values.
TEST(OptionDomains, ARuleReadsTheWordTheBuildKeeps) {
  const std::vector<std::string> words = {"MIX=1", "PHASE absent", "SMOOTHING=0", "MIX=2", "PHASE=3"};
  const qrorb::test::WordSet w{words};
  EXPECT_EQ(w.value("MIX"), "2");
  EXPECT_TRUE(w.has("MIX=2"));
  EXPECT_FALSE(w.has("MIX=1"));
  EXPECT_FALSE(w.absent("PHASE"));
  EXPECT_EQ(w.number("PHASE", -1), 3);
  const qrorb::test::HarnessConfig base =
      qrorb::test::word_config("base", "NODECLARATIONS", "M1", {"BENZENE"}, {"MIX=3"}, {});
  const auto built = qrorb::test::over_base(base, "v", words).config.options.words();
  EXPECT_EQ(std::count(built.begin(), built.end(), "MIX=2"), 1);
  EXPECT_EQ(std::count(built.begin(), built.end(), "PHASE=3"), 1);

  qrorb::test::FamilyDomains d;
  d.base = base;
  d.words = {qrorb::test::word("MIX", {"1", "3"}), qrorb::test::word("SMOOTHING", {"", "+SMOOTHING=1e-6 MIX=2"})};
  std::vector<std::string> mixes;
  d.refused_if = [&mixes](const qrorb::test::WordSet& s) -> std::string {
    if (!s.has("SMOOTHING=1e-6")) return "";
    mixes.push_back(s.value("MIX"));
    return s.has("MIX=1") ? "the smoothing beside the first mixing code" : "";
  };
  const auto walk = qrorb::test::walk_configurations(d, {});
  const auto alone = std::find_if(walk.begin(), walk.end(), [](const auto& c) { return c.label == "alone1"; });
  ASSERT_NE(alone, walk.end());
  EXPECT_FALSE(alone->refused) << alone->why_refused;
  const auto alone_built = alone->harness.config.options.words();
  EXPECT_EQ(std::count(alone_built.begin(), alone_built.end(), "MIX=2"), 1);
  EXPECT_EQ(std::count(alone_built.begin(), alone_built.end(), "MIX=1"), 0);
  EXPECT_EQ(mixes, std::vector<std::string>{"2"});
}

}  // namespace
