// Option words: parsing, items, lists and tables, the typed accessors' errors (each names the
// word), what was never read, merging, and the whole-word numbers every host reader uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/options.h"
#include "kit/thermo_defaults.h"

namespace {

using qrorb::kit::Int;
using qrorb::kit::OptionError;
using qrorb::kit::Options;

// The message of the OptionError that call throws ("" when it throws none).
std::string option_error(const std::function<void()>& call) {
  // Only an OptionError is turned into text; anything else thrown leaves the helper and fails the
  // test that called it. Since no throw gives "", comparing the result with a message also checks
  // that the call threw.
  try {
    call();
  } catch (const OptionError& e) {
    return e.what();
  }
  return "";
}

TEST(Options, ParsesItemsListsAndTables) {
  // Names are folded to upper case and come back sorted, not in the order given. A word splits at
  // its first "=", so LABEL=a=b keeps "a=b" as its value, and EMPTY= is a word with an empty
  // value, not an error.
  const Options o = Options::parse({"phase=0", "CODES=9,10", "Curve=0,100;50,90", "LABEL=a=b", "EMPTY="});
  EXPECT_EQ(o.names(), (std::vector<std::string>{"CODES", "CURVE", "EMPTY", "LABEL", "PHASE"}));
  EXPECT_EQ(o.integer("PHASE"), 0);
  EXPECT_EQ(o.integers("codes"), (std::vector<Int>{9, 10}));
  // A semicolon ends a row and a comma an item: 0,100;50,90 is two rows of two. The rows read next
  // are the same cells as text, before any conversion to numbers.
  EXPECT_EQ(o.table("CURVE"), (std::vector<std::vector<double>>{{0, 100}, {50, 90}}));
  EXPECT_EQ(o.rows("CURVE"), (std::vector<Options::Row>{{"0", "100"}, {"50", "90"}}));
  EXPECT_EQ(o.text("LABEL"), "a=b");
  EXPECT_EQ(o.text("EMPTY"), "");
}

TEST(Options, RefusesWordsItCannotRead) {
  EXPECT_EQ(option_error([] { Options::parse({"PHASE"}); }), "option word without \"=\": PHASE");
  EXPECT_EQ(option_error([] { Options::parse({"=1"}); }), "option word without a name: =1");
  // The two names differ only in case, so they count as the same word after folding, and parsing
  // refuses the second instead of letting it win.
  EXPECT_EQ(option_error([] { Options::parse({"NIN=1", "nin=2"}); }), "option word given twice: NIN");
}

TEST(Options, TablesKeepEmptyRowsAndSkipEmptyItems) {
  // Rows hold their place by position, so the nothing between ";;" stays as an empty second row,
  // while the nothing between ",," is dropped and T has two items, not three.
  const Options o = Options::parse({"LISTS2=4,5;;5,4", "T=1,,2"});
  EXPECT_EQ(o.table("LISTS2"), (std::vector<std::vector<double>>{{4, 5}, {}, {5, 4}}));
  EXPECT_EQ(o.table("T"), (std::vector<std::vector<double>>{{1, 2}}));
}

TEST(Options, TextsAndFlags) {
  const Options o = Options::parse({"CLASS=MIXED,CISOLID", "A=yes", "B=No", "C=1", "D=false", "E=maybe"});
  EXPECT_EQ(o.texts("CLASS"), (std::vector<std::string>{"MIXED", "CISOLID"}));
  EXPECT_TRUE(o.flag("A", false));
  EXPECT_FALSE(o.flag("B", true));
  EXPECT_TRUE(o.flag("C", false));
  EXPECT_FALSE(o.flag("D", true));
  EXPECT_TRUE(o.flag("ABSENT", true));
  // The value is folded to upper case before it is compared, which is why the message says MAYBE
  // for the word E=maybe.
  EXPECT_EQ(option_error([&] { o.flag("E", false); }), "option E takes YES or NO: MAYBE");
}

TEST(Options, TypedErrorsNameTheWord) {
  // All six words parse: values are kept untyped, and an error arises only when an accessor asks
  // for a type the text cannot give. The same LIST=1,x therefore fails as an integer in one call
  // and as a number in the others.
  const Options o = Options::parse({"R=abc", "I=1.5", "L=1,2", "T=1;2", "BIG=1e999", "LIST=1,x"});
  EXPECT_EQ(option_error([&] { o.real("R"); }), "option R: not a number: abc");
  EXPECT_EQ(option_error([&] { o.integer("I"); }), "option I: not an integer: 1.5");
  EXPECT_EQ(option_error([&] { o.real("L"); }), "option L takes one value");
  EXPECT_EQ(option_error([&] { o.reals("T"); }), "option T takes a list, not a table");
  EXPECT_EQ(option_error([&] { o.real("BIG"); }), "option BIG: number out of range: 1e999");
  EXPECT_EQ(option_error([&] { o.integers("LIST"); }), "option LIST: not an integer: x");
  EXPECT_EQ(option_error([&] { o.reals("LIST"); }), "option LIST: not a number: x");
  EXPECT_EQ(option_error([&] { o.table("LIST"); }), "option LIST: not a number: x");
  EXPECT_EQ(option_error([&] { o.text("MISSING"); }), "option word missing: MISSING");
  EXPECT_EQ(option_error([&] { o.rows("missing"); }), "option word missing: MISSING");
}

TEST(Options, FallbacksOnlyWhenAbsent) {
  const Options o = Options::parse({"X=2.5", "N=4", "S=word"});
  EXPECT_EQ(o.real("X", 1.0), 2.5);
  EXPECT_EQ(o.real("Y", 1.0), 1.0);
  EXPECT_EQ(o.integer("N", 7), 4);
  EXPECT_EQ(o.integer("M", 7), 7);
  EXPECT_EQ(o.text("S", "other"), "word");
  EXPECT_EQ(o.text("Z", "other"), "other");
  // A word that is present but wrong is an error, not the fallback.
  EXPECT_EQ(option_error([&] { o.integer("X", 7); }), "option X: not an integer: 2.5");
}

TEST(Options, UnusedListsTheWordsNoAccessorRead) {
  const Options o = Options::parse({"A=1", "B=2", "C=3", "D=4"});
  EXPECT_TRUE(o.has("a"));  // asking whether a word is there is not reading it
  o.integer("A");
  // Reading with a fallback marks a given word as read just as the plain accessor does, and the
  // lower-case name finds B.
  o.real("b", 0.0);
  // A name that was looked up but never given does not enter unused(), which lists given words
  // only.
  o.integer("ABSENT", 0);
  EXPECT_EQ(o.unused(), (std::vector<std::string>{"C", "D"}));
}

TEST(Options, CopiesShareWhatHasBeenRead) {
  const Options given = Options::parse({"A=1", "B=2"});
  const Options copy = given;  // what an instance keeps of its configuration
  // The accessor is callable on a const object and still records the read, in a record both copies
  // share; with a record for each copy, A would remain unused in the first.
  copy.integer("A");
  EXPECT_EQ(given.unused(), (std::vector<std::string>{"B"}));
}

TEST(Options, AskedListsEveryNameLookedForGivenOrNot) {
  const Options given = Options::parse({"B=1", "A=2", "C=3"});
  EXPECT_TRUE(given.asked().empty());  // parsing looks nothing up
  const Options copy = given;          // an instance's copy shares what it asked
  // Here has() does count, unlike for unused(): asked() records each name looked up, folded to
  // upper case, whether or not the word was given.
  copy.has("c");
  copy.integer("A");
  copy.real("ABSENT", 0.0);
  EXPECT_EQ(given.asked(), (std::vector<std::string>{"A", "ABSENT", "C"}));
}

TEST(Options, MergeReplacesWordsOfTheSameName) {
  Options o = Options::parse({"LISTS=1,2,3;2,4,1;1,2,3", "VOLFAC=0.5"});
  const Options extra = Options::parse({"lists=1,2;1,2", "NIN=1"});
  o.merge(extra);
  EXPECT_EQ(o.names(), (std::vector<std::string>{"LISTS", "NIN", "VOLFAC"}));
  // The merged word replaces the whole value: three rows become two, none of the old ones kept.
  // This read is also why LISTS is missing from the unused words below.
  EXPECT_EQ(o.table("LISTS"), (std::vector<std::vector<double>>{{1, 2}, {1, 2}}));
  EXPECT_EQ(o.unused(), (std::vector<std::string>{"NIN", "VOLFAC"}));
}

TEST(Options, ValuesSetInCodeReadBackExactly) {
  Options o;
  // Int{1} makes the shift 64 bits wide; a plain 1 << 60 would overflow int. EXPECT_EQ compares
  // doubles exactly, so a value cut to six digits, such as 0.333333 for 1/3, would fail below.
  o.set("R", 0.1).set("N", 3).set("BIG", Int{1} << 60).set("V", std::vector<double>{1.5, -2e-300});
  o.set("I", std::vector<Int>{-1, 0, 7}).set_table("T", {{0.1, 0.2}, {1.0 / 3.0}}).set("W", std::string("x,y;z"));
  EXPECT_EQ(o.real("R"), 0.1);
  EXPECT_EQ(o.integer("N"), 3);
  EXPECT_EQ(o.integer("BIG"), Int{1} << 60);
  EXPECT_EQ(o.reals("V"), (std::vector<double>{1.5, -2e-300}));
  EXPECT_EQ(o.integers("I"), (std::vector<Int>{-1, 0, 7}));
  EXPECT_EQ(o.table("T"), (std::vector<std::vector<double>>{{0.1, 0.2}, {1.0 / 3.0}}));
  EXPECT_EQ(o.rows("W"), (std::vector<Options::Row>{{"x", "y"}, {"z"}}));
  o.set("n", 4);  // replaces, in any case
  EXPECT_EQ(o.integer("N"), 4);
}

TEST(Options, WordsParseBackToTheSameValues) {
  const Options o = Options::parse({"CURVE=0,100;50,90", "PHASE=0", "CLASS=MIXED,CISOLID", "L=4,5;;5,4"});
  EXPECT_EQ(o.words(),
            (std::vector<std::string>{"CLASS=MIXED,CISOLID", "CURVE=0,100;50,90", "L=4,5;;5,4", "PHASE=0"}));
  const Options again = Options::parse(o.words());
  // Rows are compared as text, so words that are not numbers, such as CLASS, can be checked too,
  // and L must keep its empty middle row.
  for (const auto& n : o.names()) EXPECT_EQ(again.rows(n), o.rows(n)) << n;
}

TEST(Numbers, WholeWordsInRangeAndFinite) {
  EXPECT_EQ(qrorb::kit::parse_real("2.5"), 2.5);
  EXPECT_EQ(qrorb::kit::parse_real("+1e3"), 1000.0);
  EXPECT_EQ(qrorb::kit::parse_real("-0.25"), -0.25);
  EXPECT_EQ(qrorb::kit::parse_integer("+12"), 12);
  // The lowest 64-bit integer has no positive counterpart: its digits without the sign are one
  // past the maximum, and the table below expects them to be refused as out of range.
  EXPECT_EQ(qrorb::kit::parse_integer("-9223372036854775808"), INT64_MIN);
  struct Bad {
    const char* word;
    bool integer;
    const char* message;
  };
  for (const Bad& b : std::vector<Bad>{
           {"12abc", false, "not a number: 12abc"},
           {"", false, "not a number: "},
           {" 5", false, "not a number:  5"},
           {"+-5", false, "not a number: +-5"},
           {"nan", false, "not a finite number: nan"},
           {"inf", false, "not a finite number: inf"},
           {"1e999", false, "number out of range: 1e999"},
           {"1.0", true, "not an integer: 1.0"},
           {"9223372036854775808", true, "integer out of range: 9223372036854775808"},
           {"0x10", true, "not an integer: 0x10"},
       }) {
    try {
      // Both arms are cast to void because the two parsers return different types and only the
      // throw matters here.
      b.integer ? static_cast<void>(qrorb::kit::parse_integer(b.word))
                : static_cast<void>(qrorb::kit::parse_real(b.word));
      ADD_FAILURE() << "accepted: \"" << b.word << "\"";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), b.message);
    }
  }
}

// Tables whose items stand for integers: whole numbers within range, each as its integer; any
// other item is refused naming the word (a cast of 1e30 was undefined).
TEST(Options, IntegerTablesTakeWholeNumbersOnly) {
  // What counts is the value, not the spelling: 2.0 gives 2 and 4e2 gives 400, and the empty third
  // row is kept.
  const auto o = qrorb::kit::Options::parse({"T=1,2.0;-3;;4e2"});
  EXPECT_EQ(o.integer_table("T"), (std::vector<std::vector<qrorb::kit::Int>>{{1, 2}, {-3}, {}, {400}}));
  // 2.5 has a fraction; 1e30 and 1e308 exceed 64 bits. -1e16 would fit in 64 bits and is refused
  // all the same, so the accepted range is narrower than Int, though 1e15 below is still inside
  // it.
  for (const char* bad : {"1e30", "2.5", "-1e16", "1e308"}) {
    try {
      qrorb::kit::Options::parse({std::string("T=1;") + bad}).integer_table("T");
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const qrorb::kit::OptionError& e) {
      // rfind with position 0 can match only at the start, so this checks that the message begins
      // with the word's name.
      EXPECT_EQ(std::string(e.what()).rfind("option T: ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find("is not a whole number"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(qrorb::kit::whole_number(1e15, "W"), 1000000000000000);
  // NaN compares false with every bound, so a check that only asks whether a value is too low or
  // too high would let it through.
  EXPECT_THROW(qrorb::kit::whole_number(std::nan(""), "W"), qrorb::kit::OptionError);
}

// The distributing range: every component by default, the last defaulting to the count; a range
// outside the list is refused, since sizes count with it as it stands (a huge one ran for ages).
TEST(Options, DistributingRangeWithinTheList) {
  using qrorb::kit::distributing_range;
  using Range = std::pair<Int, Int>;
  // The pair holds the first and last component, counted from 1 and both included, so a list of 4
  // gives (1, 4).
  EXPECT_EQ(distributing_range(Options::parse({}), 4), Range(1, 4));
  EXPECT_EQ(distributing_range(Options::parse({"DIST=2"}), 4), Range(2, 4));
  EXPECT_EQ(distributing_range(Options::parse({"DIST=2,3"}), 4), Range(2, 3));
  // The cases are a start below 1, an end past the count, a reversed range, and a huge end that
  // still fits Int, so it is the range check and not the number parser that refuses it.
  for (const char* word : {"DIST=0,3", "DIST=1,5", "DIST=3,2", "DIST=1,144444444444444444"})
    EXPECT_EQ(option_error([&] { distributing_range(Options::parse({word}), 4); }),
              "DIST: the distributing range must lie within 1..4")
        << word;
}

}  // namespace
