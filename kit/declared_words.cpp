/*
 * Reads each option word through the declaration that states its default and values.
 * WordValues::parse turns the declared text into a kind with codes, words or bounds; refusal,
 * walk_values and text then work from that one parsed form, so checks, walks and printed
 * references agree. DeclaredWords finds the declaration, checks the given text in given(), and
 * lets Options convert it, or falls back to the declared default. Errors split in two: OptionError
 * for a value the user gave, std::logic_error for a declaration or a name in the code that is at
 * fault. DeclaredWords holds references, so the options and declarations must outlive it.
 */
#include "kit/declared_words.h"

#include "kit/phase_code_word.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace qrorb::kit {
namespace {

std::string declared_upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Strips spaces only; a tab stays part of the text.
std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Empty parts are dropped, so no returned item is empty; find_declaration relies on this when it
// takes a name's last character.
std::vector<std::string> comma_list(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string part; std::getline(in, part, ',');)
    if (const std::string t = trimmed(part); !t.empty()) out.push_back(t);
  return out;
}

// A number as a walk or a message writes it: integers without a point.
std::string bound_text(double v) {
  // The limit of 1e15 keeps the cast within the range of long long; larger values go through the
  // stream with 15 digits.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream o;
  o.precision(15);
  o << v;
  return o.str();
}

// "a..b", "a..", ">a", ">=a" into the bounds of v.
void parse_bounds(const std::string& text, WordValues& v, bool integer) {
  // An empty text leaves both bounds unset, which is how "real" alone accepts any number.
  const std::string t = trimmed(text);
  if (t.empty()) return;
  // Any failure to read a bound becomes a std::logic_error quoting the whole range, since the text
  // comes from a declaration and not from a user.
  auto number = [&](const std::string& s) {
    try {
      return integer ? static_cast<double>(parse_integer(s)) : parse_real(s);
    } catch (const std::exception&) {
      throw std::logic_error("declared values: \"" + text + "\" is no range");
    }
  };
  // ">=" must be tested before ">", because both begin with the same character. Neither form sets
  // an upper bound.
  if (t.rfind(">=", 0) == 0) {
    v.has_low = true, v.low = number(trimmed(t.substr(2)));
  } else if (t.front() == '>') {
    v.has_low = v.open_low = true, v.low = number(trimmed(t.substr(1)));
  } else if (const auto dots = t.find(".."); dots != std::string::npos) {
    // The text after the dots may be missing: "1..10" sets both bounds, while "1.." leaves
    // has_high false.
    v.has_low = true, v.low = number(trimmed(t.substr(0, dots)));
    if (const std::string hi = trimmed(t.substr(dots + 2)); !hi.empty()) v.has_high = true, v.high = number(hi);
  } else {
    throw std::logic_error("declared values: \"" + text + "\" is no range");
  }
}

}  // namespace

std::vector<std::string> declared_names(const WordDoc& d) { return comma_list(d.name); }

// Splits the text at its first blank into a form name and its arguments. Empty text keeps
// Kind::none, for which refusal accepts every value.
WordValues WordValues::parse(const std::string& text) {
  WordValues v;
  const std::string t = trimmed(text);
  if (t.empty()) return v;
  const auto blank = t.find(' ');
  const std::string head = t.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : t.substr(blank + 1);
  if (head == "codes") {
    v.kind = Kind::codes;
    for (const std::string& c : comma_list(rest)) {
      if (c.rfind("..", 0) == 0) {  // "..n": n and every code below it, which mean the same
        v.has_high = true, v.high = static_cast<double>(parse_integer(trimmed(c.substr(2))));
        // The bound is stored as a code too, so listings and walks show it: "codes ..0,3" gives
        // codes 0 and 3 with high 0.
        v.codes.push_back(static_cast<Int>(v.high));
      } else {
        v.codes.push_back(parse_integer(c));
      }
    }
    if (v.codes.empty()) throw std::logic_error("declared values: \"" + text + "\" lists no code");
  } else if (head == "range") {
    v.kind = Kind::range;
    parse_bounds(rest, v, true);
    // A range needs its lower bound, since messages print it; a whole number without bounds is
    // declared as "integer".
    if (!v.has_low) throw std::logic_error("declared values: \"" + text + "\" has no lower bound");
  } else if (head == "integer" && rest.empty()) {
    v.kind = Kind::range;  // a range without bounds
  } else if (head == "phase") {
    v.kind = Kind::phase;
    // Listing no code is allowed here, unlike for "codes", and means every phase code. A listed
    // code must itself pass the shared phase check.
    for (const std::string& c : comma_list(rest)) {
      const Int code = parse_integer(c);
      if (!phase_code_refusal(code).empty())
        throw std::logic_error("declared values: \"" + text + "\" lists " + c + ", which is no phase code");
      v.codes.push_back(code);
    }
  } else if (head == "flag" && rest.empty()) {
    v.kind = Kind::flag;
  } else if (head == "words") {
    v.kind = Kind::words;
    // Stored in upper case because refusal upper-cases the value before it compares.
    for (const std::string& w : comma_list(rest)) v.words.push_back(declared_upper(w));
    if (v.words.empty()) throw std::logic_error("declared values: \"" + text + "\" lists no word");
  } else if (head == "real") {
    v.kind = Kind::real;
    parse_bounds(rest, v, false);
  } else {
    throw std::logic_error("declared values: \"" + text + "\" is none of codes, range, flag, words, real, phase");
  }
  return v;
}

// Returns the reason as text instead of throwing, so that callers choose the error: given() raises
// an OptionError with it, while declared_default merely takes the default as unusable.
std::string WordValues::refusal(const std::string& value) const {
  switch (kind) {
    case Kind::none:
      return "";
    case Kind::codes: {
      bool taken = false;
      try {
        const Int n = parse_integer(value);
        // With "codes ..0,3", -7 passes as it is not above 0, 3 passes as a listed code, and 2 is
        // refused as "not one of 0 and below, 3".
        taken = std::find(codes.begin(), codes.end(), n) != codes.end() ||
                (has_high && static_cast<double>(n) <= high);
      } catch (const std::exception&) {
        taken = false;  // not a whole number: no code
      }
      if (taken) return "";
      return value + " is not one of " + code_list();
    }
    case Kind::phase: {
      Int code = 0;
      try {
        code = parse_integer(value);
      } catch (const std::exception&) {
        return value + " is no phase code";
      }
      // A number that is no phase code at all is reported first; only a real phase code can get
      // the message that this model does not take it.
      if (const std::string why = phase_code_refusal(code); !why.empty()) return why;
      if (codes.empty() || std::find(codes.begin(), codes.end(), code) != codes.end()) return "";
      std::string list;
      for (Int k : codes) list += (list.empty() ? "" : ", ") + std::to_string(k);
      return value + " is a phase code this model does not take (it takes " + list + ")";
    }
    case Kind::range: {
      Int n = 0;
      try {
        n = parse_integer(value);
      } catch (const std::exception&) {
        return value + " is not a whole number";
      }
      const auto x = static_cast<double>(n);
      // Both bounds are inclusive. For "integer" neither flag is set, so every whole number
      // passes; 0 against "range 1.." reads "0 lies outside 1..".
      if ((has_low && x < low) || (has_high && x > high))
        return value + " lies outside " + bound_text(low) + ".." + (has_high ? bound_text(high) : "");
      return "";
    }
    case Kind::flag: {
      const std::string u = declared_upper(value);
      for (const char* w : {"YES", "NO", "1", "0", "TRUE", "FALSE"})
        if (u == w) return "";
      return value + " is not YES or NO";
    }
    case Kind::words: {
      if (std::find(words.begin(), words.end(), declared_upper(value)) != words.end()) return "";
      std::string list;
      for (const std::string& w : words) list += (list.empty() ? "" : ", ") + w;
      return value + " is not one of " + list;
    }
    case Kind::real: {
      double x = 0.0;
      try {
        x = parse_real(value);
      } catch (const std::exception&) {
        return value + " is not a number";
      }
      // The comparisons are negated so that a NaN, which fails every comparison, is refused when
      // there is a lower bound.
      if (has_low && (open_low ? !(x > low) : !(x >= low)))
        return value + (open_low ? " is not above " : " is below ") + bound_text(low);
      if (has_high && x > high) return value + " is above " + bound_text(high);
      return "";
    }
  }
  return "";
}

// Each value returned is one that refusal accepts, so a walk can feed them back as option text.
std::vector<std::string> WordValues::walk_values() const {
  std::vector<std::string> out;
  switch (kind) {
    case Kind::codes:
      for (Int c : codes) out.push_back(std::to_string(c));
      // For "..0,3" this adds -1, so that a walk also tries a code covered by the bound but not
      // listed.
      if (has_high) out.push_back(bound_text(high - 1));  // one of the codes below
      break;
    case Kind::range:
      if (has_low) out.push_back(bound_text(low));
      // Equal bounds, as in "1..1", give their single value once.
      if (has_high && high != low) out.push_back(bound_text(high));
      break;
    case Kind::flag:
      out = {"NO", "YES"};
      break;
    case Kind::phase:
      // An empty list stands for every phase code, so the full set is walked.
      for (Int c : codes.empty() ? phase_codes() : codes) out.push_back(std::to_string(c));
      break;
    case Kind::words:
      out = words;
      break;
    case Kind::none:
    case Kind::real:
      break;
  }
  return out;
}

// The code equal to the bound carries the "and below": codes 0 and 3 with high 0 print as "0 and
// below, 3".
std::string WordValues::code_list() const {
  std::string list;
  for (Int k : codes)
    list += (list.empty() ? "" : ", ") + std::to_string(k) +
            (has_high && static_cast<double>(k) == high ? " and below" : "");
  return list;
}

std::string WordValues::text() const {
  auto joined = [](const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += (s.empty() ? "" : ", ") + i;
    return s;
  };
  switch (kind) {
    case Kind::none:
      return "";
    case Kind::codes:
      return code_list();
    case Kind::words:
    case Kind::flag:
      // A flag prints YES first, whereas walk_values gives NO first, so its list is spelled out
      // here.
      return joined(kind == Kind::flag ? std::vector<std::string>{"YES", "NO"} : walk_values());
    case Kind::phase:
      return "a phase code: " + joined(walk_values());
    case Kind::range:
      if (!has_low) return "a whole number";
      return has_high ? bound_text(low) + " to " + bound_text(high) : bound_text(low) + " or more";
    case Kind::real:
      if (!has_low) return "a number";
      if (has_high) return bound_text(low) + " to " + bound_text(high);
      return open_low ? "above " + bound_text(low) : bound_text(low) + " or more";
  }
  return "";
}

// The first match in declaration order wins. Only the name asked for is upper-cased, so declared
// names must be written in upper case. The pointer refers into declared and is valid as long as
// that vector is unchanged.
const WordDoc* find_declaration(const std::vector<WordDoc>& declared, const std::string& name) {
  const std::string w = declared_upper(name);
  for (const WordDoc& d : declared)
    for (const std::string& n : declared_names(d)) {
      if (n == w) return &d;
      // A prefix name needs at least one digit after it, and nothing but digits: "CASE*" matches
      // CASE12 but neither CASE nor CASEA.
      if (n.back() == '*' && w.size() > n.size() - 1 && w.compare(0, n.size() - 1, n, 0, n.size() - 1) == 0 &&
          std::all_of(w.begin() + static_cast<std::ptrdiff_t>(n.size() - 1), w.end(),
                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return &d;
    }
  return nullptr;
}

std::optional<std::string> declared_default(const WordDoc& d) {
  const std::string f = trimmed(d.fallback);
  // A blank inside marks a default stated in prose, such as "the inlet count". A single word of
  // prose passes this test and is left for refusal to sort out below.
  if (f.empty() || f.find(' ') != std::string::npos) return std::nullopt;
  const WordValues v = WordValues::parse(d.values);
  if (v.kind == WordValues::Kind::none || !v.refusal(f).empty()) return std::nullopt;
  return f;
}

const WordDoc& DeclaredWords::declaration(const std::string& name) const {
  const WordDoc* d = find_declaration(declared_, name);
  if (d == nullptr) throw std::logic_error("option word " + declared_upper(name) + " is not declared");
  return *d;
}

bool DeclaredWords::has(const std::string& name) const {
  // Called only for its throw, so that asking about an undeclared word fails even when the answer
  // would be false.
  declaration(name);
  return options_.has(name);
}

// The declaration is looked up before the options, so an undeclared name fails on every run and
// not just when someone gives the word.
std::optional<std::string> DeclaredWords::given(const std::string& name) const {
  const WordDoc& d = declaration(name);
  if (!options_.has(name)) return std::nullopt;
  const std::string value = options_.text(name);
  const std::string why = WordValues::parse(d.values).refusal(value);
  if (!why.empty()) throw OptionError("option " + declared_upper(name) + ": " + why);
  return value;
}

std::string DeclaredWords::fallback_text(const std::string& name) const {
  const auto f = declared_default(declaration(name));
  if (!f) throw std::logic_error("option word " + declared_upper(name) + " declares no default its values take");
  return *f;
}

Int DeclaredWords::integer(const std::string& name) const {
  if (const auto v = given(name)) return options_.integer(name);
  // Reached only when the word is absent, so a word that is given does not need a usable default
  // here.
  return parse_integer(fallback_text(name));
}

Int DeclaredWords::integer(const std::string& name, Int fallback) const {
  // The caller's fallback is returned as it is, without a check against the declared values.
  return given(name) ? options_.integer(name) : fallback;
}

double DeclaredWords::real(const std::string& name) const {
  if (const auto v = given(name)) return options_.real(name);
  return parse_real(fallback_text(name));
}

double DeclaredWords::real(const std::string& name, double fallback) const {
  return given(name) ? options_.real(name) : fallback;
}

std::vector<Int> DeclaredWords::integers(const std::string& name) const {
  // Parsed before the test for absence, so a malformed declaration shows even when the word is not
  // given.
  const WordValues values = WordValues::parse(declaration(name).values);
  if (!options_.has(name)) return {};
  for (const std::string& item : options_.texts(name))
    if (const std::string why = values.refusal(item); !why.empty())
      throw OptionError("option " + declared_upper(name) + ": " + why);
  return options_.integers(name);
}

bool DeclaredWords::flag(const std::string& name) const {
  // The argument of value_or is evaluated in either case, so the declaration must have a usable
  // default even when the word is given; word() below shares this rule.
  const std::string v = declared_upper(given(name).value_or(fallback_text(name)));
  // For a word declared as a flag, given() has already refused other spellings, so whatever is not
  // listed here is NO, 0 or FALSE.
  return v == "YES" || v == "1" || v == "TRUE";
}

std::string DeclaredWords::word(const std::string& name) const {
  // Upper-cased like the declared words, so callers compare against upper-case text whatever case
  // the user typed.
  return declared_upper(given(name).value_or(fallback_text(name)));
}

}  // namespace qrorb::kit
