// Each option word of a family declared once: its name, default, values and meaning, in the
// family's reference (kit/reference.h, WordDoc). The instance reads the word through the
// declaration (its default and the check of its value), the reference prints it, and the option
// walk takes every value it declares; a value the walk's domain refuses that the declaration
// takes is a fault of one of them.
//
// The values of a word, as WordDoc::values states them:
//   ""                   none stated: the word is a list, a name or a text its reader checks
//   "codes 1,-1,0,-2,3"  one of these integers
//   "codes ..0,3"        0 or any integer below it (which mean what 0 does), or 3
//   "phase"              a phase code (kit/phase_code_word.h: the one check of every family's);
//   "phase 1,-1,0"       those of them the model takes (a code that is none refused as such)
//   "range 1..10"        an integer from 1 to 10 ("range 1.." no upper bound)
//   "integer"            any whole number (a code whose every value means something)
//   "flag"               yes or no: YES, NO, 1, 0, TRUE, FALSE (any case)
//   "words FULL,BRIEF"   one of these texts (any case)
//   "real >0", "real >=0", "real 0..1"   a finite real in that range ("real" any finite real)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/options.h"
#include "kit/reference.h"

namespace qrorb::kit {

// The values a declaration states, parsed.
struct WordValues {
  enum class Kind { none, codes, range, flag, words, real, phase };
  Kind kind = Kind::none;
  std::vector<Int> codes;
  std::vector<std::string> words;
  double low = 0.0, high = 0.0;  // a range's bounds (a real's or an integer's)
  bool has_low = false, has_high = false, open_low = false;  // open_low: "> low" rather than ">= low"

  // Parses a declaration's values; throws std::logic_error for text that is none of the forms
  // above (a fault of the declaration, not of a host's words).
  static WordValues parse(const std::string& text);
  // Why a value text is not one of them ("" when it is), as "2 is not one of 1, -1, 0".
  std::string refusal(const std::string& value) const;
  // The values a walk takes of them: every code and word, a flag's two, a range's bounds; none
  // for a real or for none.
  std::vector<std::string> walk_values() const;
  // As a reference prints them: "1, -1, 0", "1 to 10", "YES, NO", "above 0"; "" for none.
  std::string text() const;
  // A codes declaration's codes as messages print them: "0 and below, 3".
  std::string code_list() const;
};

// The names of a declaration ("HEATIN, HEATOUT" names two words).
std::vector<std::string> declared_names(const WordDoc& d);

// The declaration of a word by name (one of the names "A, B" of an entry, or a prefix name
// "CASE*" with a number), or null.
const WordDoc* find_declaration(const std::vector<WordDoc>& declared, const std::string& name);

// The default a declaration states as a value of the word, where it is one (its values parse it);
// none for a default stated in words ("the inlet count") or for a word without one.
std::optional<std::string> declared_default(const WordDoc& d);

// A family's option words read through their declarations: a word absent takes its declared
// default, a word given is checked against its declared values, and an error names the word
// (OptionError "option PHASE: 2 is not one of 1, -1, 0, -2, 3"). A name the declarations lack,
// or a declared default the accessor cannot read, is a fault of the instance (std::logic_error).
class DeclaredWords {
 public:
  DeclaredWords(const Options& options, const std::vector<WordDoc>& declared)
      : options_(options), declared_(declared) {}

  Int integer(const std::string& name) const;
  double real(const std::string& name) const;
  bool flag(const std::string& name) const;
  // A words-valued word, upper-cased.
  std::string word(const std::string& name) const;
  // The same with the default given here, for a word whose declared default is stated in words
  // (it follows from other words); the value given is still checked.
  Int integer(const std::string& name, Int fallback) const;
  double real(const std::string& name, double fallback) const;
  // A list word whose declaration states the values of each item: every item checked; none when
  // the word is absent.
  std::vector<Int> integers(const std::string& name) const;

  bool has(const std::string& name) const;
  const Options& options() const { return options_; }

 private:
  const WordDoc& declaration(const std::string& name) const;
  // The word's value text, checked; none when absent.
  std::optional<std::string> given(const std::string& name) const;
  std::string fallback_text(const std::string& name) const;
  const Options& options_;
  const std::vector<WordDoc>& declared_;
};

}  // namespace qrorb::kit
