// A family's option words as data, for the option walk (support/option_walk.h): the values each
// word takes — every enumerated code and flag, the boundaries of a count, a list of one, of
// several and with a repeat, and values outside what the model takes, which it must refuse —
// including the words that choose the host's set-up (stream class and substreams, chemistry
// record, free water, the property options that change the layout). Written beside the family's
// harness table:
//
//   FamilyDomains d;
//   d.base = word_config("mixer", "MIXER", "MIX1", components, {"LISTS=1,2,3;2,4,1;1,2,3"}, {});
//   d.words = {
//       word("PHASE", {"", "1", "-1", "0", "2", "!7"}),     // "" the word not given; "!" refused
//       word("NIN", {"", "1", "NIN=3 LISTS=1,2,3;2,4,1;1,2,3;1,2,3", "!-1"}),
//   };
//   d.refusals = {{{"PHASE=0", "NFW=9"}, "the free-water component must be water"}};
//
// A value is "" (the word not given: the model's default; a base word of that name is dropped),
// "v" (the word at v: "PHASE=v"), or words that hold "=" ("NIN=3 LISTS=..."), which it gives
// together (a word whose values only make sense with another's); among them "NAME absent" drops
// a base word. A leading "!" marks a value the
// host (kit::OptionError) or the model (a counted error with its box) must refuse; "!absent" the
// word not given, for a word the model cannot do without; a leading "+" a value the model takes
// that is costly to run (a count at its largest), walked alone. Every value is taken or refused:
// there is no value the model may either refuse or take. Refused and "+" values are walked one at
// a time, over every other word's first value, not in pairs: make the first value of each word
// its default ("").
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/covering_array.h"
#include "support/file_door.h"
#include "support/instance_harness.h"

namespace qrorb::test {

struct WordValue {
  std::vector<std::string> words;  // "NAME=value" each; empty: the word not given
  bool refused = false;            // the host or the model must refuse it
  bool alone = false;              // taken, walked alone (costly)
  std::string text() const;        // the words joined, "NAME absent" for none
};

struct WordDomain {
  std::string word;  // the word its values are of
  std::vector<WordValue> values;
};

// A word's domain from value texts as described above.
WordDomain word(const std::string& name, const std::vector<std::string>& values);

// Values that the model refuses together although it takes each alone: every word of `when`
// ("NAME=value") in a configuration.
struct Refusal {
  std::vector<std::string> when;
  std::string why;
};

// Where each word of a walk's values comes from (made once by the walk's generator), for lookups
// in a row's words without reading them all.
struct WordIndex;

// A configuration's words as a refusal rule reads them: the value words given and "NAME absent"
// for words at their default.
struct WordSet {
  const std::vector<std::string>& words;
  // The generator's row the words are made of, with the index of its values' words: the lookups
  // below then give what they give reading the words, found by the word.
  const WordIndex* index = nullptr;
  const CoveringRow* row = nullptr;
  bool has(const std::string& word) const;                        // "NAME=value" given
  bool absent(const std::string& name) const;                     // NAME at its default
  std::string value(const std::string& name) const;               // NAME's value text, "" when not given
  double number(const std::string& name, double fallback) const;  // as a number, fallback when not one

 private:
  const std::string* last_word(const std::string& name) const;  // the word of `name` a build keeps
};

// Why the words' DIST=first[,last] (last defaulting to nc) lies outside 1..nc, which
// kit::distributing_range refuses; "" when DIST is not given or lies within. For a refused_if of a
// family whose distributing range is its list's.
std::string distributing_range_refusal(const WordSet& w, int nc);

struct FamilyDomains {
  // The configuration the walk's values go over: type, instance name, components, base words,
  // folder, tolerances, states, the rule of held variables (fixed) under which its
  // configurations solve, host set-up.
  HarnessConfig base;
  std::vector<WordDomain> words;
  std::vector<Refusal> refusals;
  // The combinations the model refuses by its rules, as code: why, or "" when it takes them. It is
  // asked of partial configurations too (words not yet chosen are neither given nor absent), so it
  // answers "" until the words it needs are there. The walk keeps such combinations out of its
  // rows; the explicit refusals above are the ones it also tries.
  std::function<std::string(const WordSet&)> refused_if;
  // A configuration's own set-up where its words need one the base cannot give every
  // configuration (a start of its own, tolerances its rows' rounding justifies, the rule of held
  // variables where one rule cannot hold every configuration well posed): called on each
  // configuration over the base, reading the words it was given (hc.config.options).
  std::function<void(HarnessConfig&)> set_up;
  // Words whose values the long walk combines three at a time (where faults of three words were
  // found); every other pair of words is combined two at a time.
  std::vector<std::string> three_way;
  // For a family whose model reads a configuration file: its words written as that file
  // (support/file_door.h). Each configuration is then configured both ways and the doors compared.
  FileWriter file_of;
  // Variables the family's reference lists (by their patterns) that no configuration of its walk
  // places, each with the reason; the declarations' check takes them as stated, and fails once the
  // walk places one or the reference no longer lists it. Every other variable it lists must be
  // placed by some configuration of the walk.
  std::vector<std::pair<std::string, std::string>> unwalked_variables;
};

// A value of a word that the family's declarations (kit/declared_words.h) take: covered when some
// value of the domains gives it, refused when the only values that give it are refused ones (the
// declaration and the domains then disagree), else added to the walk as a value taken.
struct DeclaredValue {
  std::string word, value;
  bool covered = false, refused = false;
};
std::vector<DeclaredValue> declared_values(const FamilyDomains& d);

// One configuration of the walk.
struct WalkConfig {
  std::string label;               // "walk7", "refused3", "rule1"
  std::vector<std::string> words;  // the values' words over the base ("NAME=value"; "NAME absent")
  bool refused = false;            // the host or the model must refuse it
  std::string why_refused;         // the value or the rule that says so
  HarnessConfig harness;           // the base with the words
};

// How far a walk goes: the test suite's walk combines pairs at one state each; the long walk
// (scripts/option_walk.sh) triples where the domains ask for them, or everywhere, at every state.
struct WalkScope {
  int strength = 2;
  bool three_way = false;  // the families' three_way words three at a time
  bool every_state = false;
  bool full_depth = false;  // the Jacobian checks' costlier variants
  // Every word three at a time where that makes at most this many configurations (0: never), else
  // pairs with the family's three_way words in threes: the long walk's default.
  std::size_t triples_up_to = 0;
  // From the environment: QRORB_WALK=long for the long walk (triples up to QRORB_WALK_MAX_ROWS
  // configurations, 600 by default), QRORB_WALK_STRENGTH=3 for triples of every word whatever
  // their number.
  static WalkScope from_environment();
};

// The configurations: the covering rows of the values the model takes (no row holding a
// refusal's words), then one configuration for each refused or costly ("+") value and one for each
// refusal, each over every other word's first value.
std::vector<WalkConfig> walk_configurations(const FamilyDomains& d, const WalkScope& scope);

// The base configuration with the words over it ("NAME absent" drops the base's word NAME), under
// the label; the base's report text is not kept.
HarnessConfig over_base(const HarnessConfig& base, const std::string& label, const std::vector<std::string>& words);
// The same over the domains' base, with the domains' own set-up of the configuration.
HarnessConfig over_base(const FamilyDomains& d, const std::string& label, const std::vector<std::string>& words);

// Whether the words (and the label) of a configuration match a pattern of tokens: "*" any; a
// token with "=" a word the configuration gives; "-NAME" a word it does not give; another token
// its label.
bool configuration_matches(const std::string& pattern, const std::string& label,
                           const std::vector<std::string>& words);

// The words a walk configuration's known-failure entries are matched against: its instance's, and
// the walk's own words its set-up took out of them (a family's FILE, which becomes the file read),
// so that an entry can name the file a failure belongs to. A word the walk leaves absent ("NAME
// absent") is no word given.
std::vector<std::string> words_for_entries(const std::vector<std::string>& walk,
                                           const std::vector<std::string>& instance);

}  // namespace qrorb::test
