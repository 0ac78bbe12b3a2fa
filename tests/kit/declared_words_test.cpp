// Words declared once: the values a declaration states, the check of a value against them (the
// message names the word), the values a walk takes, the default as a value, and the instance's
// accessors that read a word through its declaration.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/declared_words.h"

namespace {

using qrorb::kit::DeclaredWords;
using qrorb::kit::Options;
using qrorb::kit::OptionError;
using qrorb::kit::WordDoc;
using qrorb::kit::WordValues;

// Returns the text of the OptionError the call throws, or "" when it throws nothing, so one
// comparison with the expected message fails both for a missing refusal and for a wrong text.
// Other exceptions pass through: a std::logic_error about the declaration itself is not taken for
// a refused value.
std::string declared_error(const std::function<void()>& call) {
  try {
    call();
  } catch (const OptionError& e) {
    return e.what();
  }
  return "";
}

// Each row parses its declaration afresh and asks refusal(), which hands the reason back as text
// instead of throwing. The whole text is compared, so a change of wording in the kit has to be
// made here too.
TEST(DeclaredValues, EachFormTakesItsValuesAndNamesWhyNot) {
  struct Case {
    const char* values;
    const char* value;
    const char* why;  // "" when taken
  };
  // Edges the rows pin down: both ends of a range are taken, and an open end has no limit on its
  // side. With "codes ..0,3", -7 and 3 pass but 1 falls in the gap between them. Words and flags
  // are matched in any case. For "phase 1,-1,0" the two refusals differ: 3 is a phase code outside
  // the list, while 7 is no phase code at all.
  const Case cases[] = {
      {"", "anything at all", ""},
      {"codes 1,-1,0,-2,3", "-2", ""},
      {"codes 1,-1,0,-2,3", "2", "2 is not one of 1, -1, 0, -2, 3"},
      {"codes 1,-1,0", "1.5", "1.5 is not one of 1, -1, 0"},
      {"codes 0,1", "YES", "YES is not one of 0, 1"},
      {"codes ..0,3", "-7", ""},
      {"codes ..0,3", "3", ""},
      {"codes ..0,3", "1", "1 is not one of 0 and below, 3"},
      {"range 1..10", "1", ""},
      {"range 1..10", "10", ""},
      {"range 1..10", "11", "11 lies outside 1..10"},
      {"range 1..10", "0", "0 lies outside 1..10"},
      {"range 1..", "1000000", ""},
      {"range 0..", "-1", "-1 lies outside 0.."},
      {"range 1..10", "2.5", "2.5 is not a whole number"},
      {"integer", "-1000000", ""},
      {"integer", "0.5", "0.5 is not a whole number"},
      {"flag", "yes", ""},
      {"flag", "0", ""},
      {"flag", "maybe", "maybe is not YES or NO"},
      {"words FULL,BRIEF,NONE", "none", ""},
      {"words FULL,BRIEF,NONE", "PART", "PART is not one of FULL, BRIEF, NONE"},
      {"real >0", "1e-9", ""},
      {"real >0", "0", "0 is not above 0"},
      {"real >0", "-1", "-1 is not above 0"},
      {"real >=0", "0", ""},
      {"real >=0", "-0.5", "-0.5 is below 0"},
      {"real 0..1", "1", ""},
      {"real 0..1", "1.7", "1.7 is above 1"},
      {"real", "nan", "nan is not a number"},
      {"real", "-3", ""},
      {"phase", "-4", ""},
      {"phase", "2", "2 is no phase code (1 vapour, -1 liquid, 0 vapour-liquid, -2 liquid-liquid, 3 vapour-liquid-"
                     "free water, -4 one phase without equilibrium, -3 no flash)"},
      {"phase", "VAPOR", "VAPOR is no phase code"},
      {"phase 1,-1,0", "0", ""},
      {"phase 1,-1,0", "3", "3 is a phase code this model does not take (it takes 1, -1, 0)"},
      {"phase 1,-1,0", "7", "7 is no phase code (1 vapour, -1 liquid, 0 vapour-liquid, -2 liquid-liquid, 3 "
                            "vapour-liquid-free water, -4 one phase without equilibrium, -3 no flash)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WordValues::parse(c.values).refusal(c.value), c.why) << c.values << " at " << c.value;
}

// A malformed declaration throws std::logic_error while it is parsed, before any value is checked
// against it.
TEST(DeclaredValues, TextThatIsNoFormIsTheDeclarationsFault) {
  // "range ..3" fails although "codes ..0,3" is a form: a range needs its lower end. "phase 1,2"
  // fails because 2 is no phase code, and "flag YES" and "integer 1" because those forms take
  // nothing after their name.
  for (const char* bad :
       {"code 1,2", "codes", "range", "range ..3", "words", "flag YES", "real between", "phase 1,2", "integer 1"})
    EXPECT_THROW(WordValues::parse(bad), std::logic_error) << bad;
}

TEST(DeclaredValues, WalkValuesAndPrintedText) {
  struct Case {
    const char* values;
    // Empty where the form gives no particular values to try, as for integers and reals.
    std::vector<std::string> walk;
    const char* text;
  };
  // A walk takes edges, not every value: "range 1..10" gives 1 and 10, and "range 0.." its lower
  // end alone. "codes ..0,3" gives 0 and 3, then -1 as one value from below the open end. The
  // order counts, since whole vectors are compared: a flag walks NO first but prints YES first.
  const Case cases[] = {
      {"codes 1,-1,0", {"1", "-1", "0"}, "1, -1, 0"},
      {"codes ..0,3", {"0", "3", "-1"}, "0 and below, 3"},
      {"range 1..10", {"1", "10"}, "1 to 10"},
      {"range 0..", {"0"}, "0 or more"},
      {"integer", {}, "a whole number"},
      {"flag", {"NO", "YES"}, "YES, NO"},
      {"words full,brief", {"FULL", "BRIEF"}, "FULL, BRIEF"},
      {"real >0", {}, "above 0"},
      {"real >=0", {}, "0 or more"},
      {"real 0..1", {}, "0 to 1"},
      {"phase", {"1", "-1", "0", "-2", "3", "-4", "-3"}, "a phase code: 1, -1, 0, -2, 3, -4, -3"},
      {"phase 1,-1", {"1", "-1"}, "a phase code: 1, -1"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    const WordValues v = WordValues::parse(c.values);
    EXPECT_EQ(v.walk_values(), c.walk) << c.values;
    EXPECT_EQ(v.text(), c.text) << c.values;
  }
}

// A default may be a value or a description in words, and only the declared values tell them
// apart.
TEST(DeclaredValues, DefaultIsAValueOnlyWhereTheValuesTakeIt) {
  EXPECT_EQ(qrorb::kit::declared_default({"PHASE", "1", "", "codes 1,-1,0"}), "1");
  EXPECT_FALSE(qrorb::kit::declared_default({"PHASE", "2", "", "codes 1,-1,0"}));
  EXPECT_FALSE(qrorb::kit::declared_default({"NIN", "the inlet count", "", "range 1.."}));
  // With no declared values there is nothing to confirm the default, so it is not given as a
  // value, though such a declaration takes any text from a user.
  EXPECT_FALSE(qrorb::kit::declared_default({"LISTS", "1,2,3", "", ""}));
  EXPECT_FALSE(qrorb::kit::declared_default({"TITLE", "", "", "words A,B"}));
}

TEST(DeclaredValues, NamesAndPrefixNamesFindTheirDeclaration) {
  // One declaration may name several words, split by commas. A closing * stands for a number:
  // CASE12 matches, but CASE without digits and CASEX do not.
  const std::vector<WordDoc> declared = {{"HEATIN, HEATOUT", "0", "heat streams", "range 0.."},
                                         {"CASE*", "", "a case's words"}};
  // Asserted, not expected, because the next line dereferences the pointer.
  ASSERT_NE(qrorb::kit::find_declaration(declared, "heatout"), nullptr);
  EXPECT_EQ(qrorb::kit::find_declaration(declared, "HEATOUT")->name, "HEATIN, HEATOUT");
  EXPECT_NE(qrorb::kit::find_declaration(declared, "CASE12"), nullptr);
  EXPECT_EQ(qrorb::kit::find_declaration(declared, "CASE"), nullptr);
  EXPECT_EQ(qrorb::kit::find_declaration(declared, "CASEX"), nullptr);
  // The beginning of a declared name is not enough; without a * the whole name must match.
  EXPECT_EQ(qrorb::kit::find_declaration(declared, "HEAT"), nullptr);
}

TEST(DeclaredWords, AbsentWordsTakeTheirDefaultAndGivenOnesAreChecked) {
  const std::vector<WordDoc> declared = {
      {"PHASE", "1", "the outlet's phase code", "codes 1,-1,0,-2,3"},
      {"NIN", "2", "inlets", "range 1..10"},
      {"FORMAT", "FULL", "the report's format", "words FULL,BRIEF,NONE"},
      {"STDVOL", "NO", "standard volume flows", "flag"},
      {"SMOOTHING", "0.5", "smoothing", "real >0"},
      {"NOUT", "the inlet count", "outlets", "range 1.."},
  };
  const Options none = Options::parse({});
  const DeclaredWords d(none, declared);
  EXPECT_EQ(d.integer("PHASE"), 1);
  EXPECT_EQ(d.integer("NIN"), 2);
  EXPECT_EQ(d.word("FORMAT"), "FULL");
  EXPECT_FALSE(d.flag("STDVOL"));
  EXPECT_EQ(d.real("SMOOTHING"), 0.5);
  // NOUT's default is a phrase, so the caller passes the number to use when the word is absent.
  EXPECT_EQ(d.integer("NOUT", 3), 3);
  EXPECT_THROW(d.integer("NOUT"), std::logic_error);  // its default is stated in words
  EXPECT_THROW(d.integer("MAXIN"), std::logic_error);  // not declared

  const Options given = Options::parse({"PHASE=-2", "NIN=10", "FORMAT=brief", "STDVOL=yes", "SMOOTHING=1e-6", "NOUT=4"});
  const DeclaredWords g(given, declared);
  EXPECT_EQ(g.integer("PHASE"), -2);
  EXPECT_EQ(g.integer("NIN"), 10);
  // A word comes back in upper case however it was given, so callers can compare it with the
  // declared spelling.
  EXPECT_EQ(g.word("FORMAT"), "BRIEF");
  EXPECT_TRUE(g.flag("STDVOL"));
  EXPECT_EQ(g.real("SMOOTHING"), 1e-6);
  EXPECT_EQ(g.integer("NOUT", 3), 4);
  // Reading through the declarations marks each word as used in the Options beneath, which keeps
  // words that were read from being reported as unread.
  EXPECT_TRUE(given.unused().empty());

  // Building the DeclaredWords over these values does not throw; each value is checked when its
  // accessor reads it. The message is "option NAME: " followed by the refusal's text.
  const Options bad = Options::parse({"PHASE=2", "NIN=11", "FORMAT=PART", "STDVOL=2", "SMOOTHING=-1", "NOUT=0"});
  const DeclaredWords b(bad, declared);
  EXPECT_EQ(declared_error([&] { b.integer("PHASE"); }), "option PHASE: 2 is not one of 1, -1, 0, -2, 3");
  EXPECT_EQ(declared_error([&] { b.integer("NIN"); }), "option NIN: 11 lies outside 1..10");
  EXPECT_EQ(declared_error([&] { b.word("FORMAT"); }), "option FORMAT: PART is not one of FULL, BRIEF, NONE");
  EXPECT_EQ(declared_error([&] { b.flag("STDVOL"); }), "option STDVOL: 2 is not YES or NO");
  EXPECT_EQ(declared_error([&] { b.real("SMOOTHING"); }), "option SMOOTHING: -1 is not above 0");
  // The caller's 3 serves only an absent word: a given 0 is still checked against "range 1.." and
  // refused, not replaced.
  EXPECT_EQ(declared_error([&] { b.integer("NOUT", 3); }), "option NOUT: 0 lies outside 1..");
}

}  // namespace
