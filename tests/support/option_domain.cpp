#include "support/option_domain.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/declared_words.h"
#include "kit/reference.h"

namespace qrorb::test {
namespace {

std::string name_of_word(const std::string& w) { return w.substr(0, w.find('=')); }

// The word a value's word gives, "NAME=value" or "NAME absent" alike.
std::string bare_name(const std::string& w) { return w.substr(0, w.find_first_of("= ")); }

// The blank-separated words of a text; "NAME absent" stays one word (the word not given).
std::vector<std::string> tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string t; in >> t;) {
    if (t == "absent" && !out.empty())
      out.back() += " absent";
    else
      out.push_back(t);
  }
  return out;
}

// What a value says in a configuration's words: its words, or "NAME absent".
std::vector<std::string> value_words(const WordDomain& d, const WordValue& v) {
  if (v.words.empty()) return {d.word + " absent"};
  return v.words;
}

}  // namespace

HarnessConfig over_base(const HarnessConfig& base, const std::string& label, const std::vector<std::string>& words) {
  std::map<std::string, std::string> given;
  for (const std::string& w : base.config.options.words()) given[name_of_word(w)] = w;
  for (const std::string& w : words) {
    const auto blank = w.find(' ');
    if (blank != std::string::npos && w.substr(blank) == " absent")
      given.erase(w.substr(0, blank));
    else
      given[name_of_word(w)] = w;
  }
  HarnessConfig c = base;
  c.label = label;
  c.golden.clear();  // the base's report text is the base's alone
  std::vector<std::string> list;
  for (const auto& [name, w] : given) list.push_back(w);
  c.config.options = kit::Options::parse(list);
  return c;
}

HarnessConfig over_base(const FamilyDomains& d, const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = over_base(d.base, label, words);
  if (d.set_up) d.set_up(c);
  return c;
}

// Each word of the walk's values, found by the word itself, by the name before each "=" in it (with
// the text after that "="), and by NAME for "NAME absent"; each list in the order the row's words
// are made (factor by factor, a value's words in turn), so that the first one the row holds is the
// first of the words read in order.
struct WordIndex {
  struct Giver {
    std::size_t factor;
    int value;
    std::string word;  // "NAME=value" or "NAME absent"
  };
  // The givers of each word's name, in the order a row's words are made (by factor, then each value's
  // words in turn).
  std::unordered_map<std::string, std::vector<Giver>> by_name;

  explicit WordIndex(const std::vector<std::vector<std::vector<std::string>>>& words_at) {
    for (std::size_t i = 0; i < words_at.size(); ++i)
      for (std::size_t v = 0; v < words_at[i].size(); ++v)
        for (const std::string& w : words_at[i][v]) by_name[bare_name(w)].push_back({i, static_cast<int>(v), w});
  }
  // The last giver of `name` the row holds (the one a configuration built from the row keeps);
  // nullptr when none.
  const Giver* last_held(const std::string& name, const CoveringRow& row) const {
    const auto it = by_name.find(name);
    if (it == by_name.end()) return nullptr;
    for (auto g = it->second.rbegin(); g != it->second.rend(); ++g)
      if (row[g->factor] == g->value) return &*g;
    return nullptr;
  }
};

// A configuration is built from its words in order, a later word of a name replacing an earlier
// one ("NAME absent" dropping it): each lookup reads the word of its name that the build keeps.
const std::string* WordSet::last_word(const std::string& name) const {
  if (index != nullptr) {
    const WordIndex::Giver* g = index->last_held(name, *row);
    return g != nullptr ? &g->word : nullptr;
  }
  for (auto w = words.rbegin(); w != words.rend(); ++w)
    if (bare_name(*w) == name) return &*w;
  return nullptr;
}

bool WordSet::has(const std::string& word) const {
  const std::string* w = last_word(bare_name(word));
  return w != nullptr && *w == word;
}

// The rules ask these of every partial row the walk's generator makes: no text is built to compare.
bool WordSet::absent(const std::string& name) const {
  const std::string* w = last_word(name);
  return w != nullptr && w->size() > name.size() && (*w)[name.size()] == ' ';
}

std::string WordSet::value(const std::string& name) const {
  const std::string* w = last_word(name);
  return w != nullptr && w->size() > name.size() && (*w)[name.size()] == '=' ? w->substr(name.size() + 1) : "";
}

double WordSet::number(const std::string& name, double fallback) const {
  const std::string v = value(name);
  char* end = nullptr;
  const double x = std::strtod(v.c_str(), &end);
  return v.empty() || end == v.c_str() || *end != '\0' ? fallback : x;
}

std::string distributing_range_refusal(const WordSet& w, int nc) {
  const std::string d = w.value("DIST");
  if (d.empty()) return "";
  const auto comma = d.find(',');
  char* end = nullptr;
  const long first = std::strtol(d.c_str(), &end, 10);
  const long last = comma == std::string::npos ? nc : std::strtol(d.c_str() + comma + 1, &end, 10);
  return first < 1 || last > nc || first > last ? "a distributing range beyond the list's " + std::to_string(nc) +
                                                      " components"
                                                : "";
}

std::string WordValue::text() const {
  std::string s;
  for (const auto& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

WordDomain word(const std::string& name, const std::vector<std::string>& values) {
  WordDomain d;
  d.word = name;
  for (std::string v : values) {
    WordValue wv;
    if (!v.empty() && v.front() == '?')
      throw std::invalid_argument(name + ": \"" + v + "\" is neither taken nor refused: the model takes a value or refuses it");
    if (!v.empty() && (v.front() == '!' || v.front() == '+')) {
      (v.front() == '!' ? wv.refused : wv.alone) = true;
      v.erase(0, 1);
    }
    if (v == "absent")  // "!absent": the word not given, refused
      ;
    else if (v.find('=') != std::string::npos)
      wv.words = tokens(v);
    else if (!v.empty() || wv.refused || wv.alone)
      wv.words = {name + "=" + v};
    d.values.push_back(std::move(wv));
  }
  return d;
}

WalkScope WalkScope::from_environment() {
  WalkScope s;
  const char* walk = std::getenv("QRORB_WALK");
  if (walk != nullptr && std::string(walk) == "long") {
    s.three_way = s.every_state = s.full_depth = true;
    const char* most = std::getenv("QRORB_WALK_MAX_ROWS");
    s.triples_up_to = most != nullptr ? static_cast<std::size_t>(std::max(0, std::atoi(most))) : 600;
  }
  if (const char* t = std::getenv("QRORB_WALK_STRENGTH"); t != nullptr) {
    s.strength = std::clamp(std::atoi(t), 1, 3);
    s.triples_up_to = 0;
  }
  return s;
}

std::vector<DeclaredValue> declared_values(const FamilyDomains& d) {
  std::vector<DeclaredValue> out;
  const kit::Reference* r = kit::find_reference(d.base.config.type);
  if (r == nullptr) return out;
  for (const kit::WordDoc& decl : r->words) {
    const kit::WordValues values = kit::WordValues::parse(decl.values);
    for (const std::string& name : kit::declared_names(decl)) {
      if (name.back() == '*') continue;  // a prefix name: its words are the domains' own
      for (const std::string& v : values.walk_values()) {
        DeclaredValue dv{name, v};
        const std::string word = name + "=" + v;
        bool refused = false;
        for (const WordDomain& w : d.words)
          for (const WordValue& x : w.values)
            for (const std::string& given : x.words)
              if (given == word) (x.refused ? refused : dv.covered) = true;
        dv.refused = refused && !dv.covered;
        out.push_back(dv);
      }
    }
  }
  return out;
}

namespace {

// The domains with each declared value no domain gives added as a value taken (a word without a
// domain gets one, its first value the word not given).
FamilyDomains with_declared_values(const FamilyDomains& d) {
  FamilyDomains out = d;
  for (const DeclaredValue& dv : declared_values(d)) {
    if (dv.covered || dv.refused) continue;
    auto it = std::find_if(out.words.begin(), out.words.end(), [&](const WordDomain& w) { return w.word == dv.word; });
    if (it == out.words.end()) {
      out.words.push_back(word(dv.word, {""}));
      it = out.words.end() - 1;
    }
    WordValue v;
    v.words = {dv.word + "=" + dv.value};
    it->values.push_back(v);
  }
  return out;
}

}  // namespace

std::vector<WalkConfig> walk_configurations(const FamilyDomains& domains, const WalkScope& scope) {
  const FamilyDomains d = with_declared_values(domains);
  const std::size_t k = d.words.size();
  std::vector<std::vector<const WordValue*>> taken(k);
  std::vector<int> levels(k);
  for (std::size_t i = 0; i < k; ++i) {
    for (const WordValue& v : d.words[i].values)
      if (!v.refused && !v.alone) taken[i].push_back(&v);
    levels[i] = static_cast<int>(taken[i].size());
  }
  static const WordValue kAbsent;
  auto value_at = [&](std::size_t i, int v) -> const WordValue& {
    return taken[i].empty() ? kAbsent : *taken[i][static_cast<std::size_t>(v)];
  };
  // Each value's words, made once: the generator asks for a row's words many times over.
  std::vector<std::vector<std::vector<std::string>>> words_at(k);
  for (std::size_t i = 0; i < k; ++i)
    for (int v = 0; v < std::max(levels[i], 1); ++v) words_at[i].push_back(value_words(d.words[i], value_at(i, v)));
  auto words_of = [&](const CoveringRow& row) {
    std::vector<std::string> out;
    out.reserve(k + 4);
    for (std::size_t i = 0; i < k; ++i)
      if (row[i] >= 0) {
        const auto& w = words_at[i][static_cast<std::size_t>(row[i])];
        out.insert(out.end(), w.begin(), w.end());
      }
    return out;
  };
  // The generator asks whether a row may stand hundreds of thousands of times. A refusal is met by
  // a row when each of its words comes from a value the row holds: which values give each word is
  // found once, and the row's words are built (into one buffer, its strings reused) only for the
  // rules written as code.
  std::vector<std::vector<std::vector<std::pair<std::size_t, int>>>> givers(d.refusals.size());
  for (std::size_t r = 0; r < d.refusals.size(); ++r)
    for (const std::string& when : d.refusals[r].when) {
      auto& g = givers[r].emplace_back();
      for (std::size_t i = 0; i < k; ++i)
        for (std::size_t v = 0; v < words_at[i].size(); ++v)
          if (std::find(words_at[i][v].begin(), words_at[i][v].end(), when) != words_at[i][v].end())
            g.emplace_back(i, static_cast<int>(v));
    }
  auto refusal_met = [&](std::size_t r, const CoveringRow& row) {
    return std::all_of(givers[r].begin(), givers[r].end(), [&](const auto& g) {
      return std::any_of(g.begin(), g.end(), [&](const auto& iv) { return row[iv.first] == iv.second; });
    });
  };
  std::vector<std::string> row_words;
  const WordIndex index(words_at);
  const RowAllowed allowed = [&](const CoveringRow& row) {
    for (std::size_t r = 0; r < d.refusals.size(); ++r)
      if (refusal_met(r, row)) return false;
    if (!d.refused_if) return true;
    std::size_t n = 0;
    for (std::size_t i = 0; i < k; ++i)
      if (row[i] >= 0)
        for (const std::string& w : words_at[i][static_cast<std::size_t>(row[i])]) {
          if (n < row_words.size())
            row_words[n].assign(w);
          else
            row_words.push_back(w);
          ++n;
        }
    row_words.resize(n);
    return d.refused_if(WordSet{row_words, &index, &row}).empty();
  };
  std::vector<std::vector<int>> also;
  if (scope.three_way && !d.three_way.empty()) {
    std::vector<int> set;
    for (const auto& name : d.three_way)
      for (std::size_t i = 0; i < k; ++i)
        if (d.words[i].word == name) set.push_back(static_cast<int>(i));
    also.push_back(set);
  }
  for (int& l : levels) l = std::max(l, 1);
  std::vector<CoveringRow> rows;
  if (scope.triples_up_to > 0 && scope.strength < 3) {
    rows = covering_array(levels, 3, allowed, {}, scope.triples_up_to);
    if (rows.size() > scope.triples_up_to) rows.clear();
  }
  if (rows.empty()) rows = covering_array(levels, scope.strength, allowed, also);
  std::vector<WalkConfig> out;
  // A configuration the rules refuse (a row the generator could not keep clear of them, a value
  // walked alone) must be refused.
  auto ruled = [&](WalkConfig& w) {
    const std::string why = d.refused_if ? d.refused_if(WordSet{w.words}) : "";
    if (why.empty()) return;
    w.refused = true;
    w.why_refused = why;
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    WalkConfig w;
    w.label = "walk" + std::to_string(r + 1);
    w.words = words_of(rows[r]);
    w.harness = over_base(d, w.label, w.words);
    ruled(w);
    out.push_back(std::move(w));
  }
  // Each refused or costly value, and each refusal, over the row of every word's first value (its
  // default, as a rule): the value is all the configuration says.
  std::size_t n = 0;
  for (std::size_t i = 0; i < k; ++i)
    for (const WordValue& v : d.words[i].values) {
      if (!v.refused && !v.alone) continue;
      CoveringRow row(k, 0);
      row[i] = -1;
      // A value naming other words beside its own ("+A=1 B=2") gives them after their first values,
      // so the build and the rules take its own.
      WalkConfig w;
      w.label = (v.refused ? "refused" : "alone") + std::to_string(++n);
      w.words = words_of(row);
      for (const auto& x : value_words(d.words[i], v)) w.words.push_back(x);
      w.refused = v.refused;
      if (!v.alone) w.why_refused = v.text() + " is outside what the model takes";
      w.harness = over_base(d, w.label, w.words);
      ruled(w);
      out.push_back(std::move(w));
    }
  for (std::size_t r = 0; r < d.refusals.size(); ++r) {
    const Refusal& rule = d.refusals[r];
    CoveringRow row(k, 0);
    for (std::size_t i = 0; i < k; ++i)
      for (const auto& w : rule.when)
        if (name_of_word(w) == d.words[i].word) row[i] = -1;
    WalkConfig w;
    w.label = "rule" + std::to_string(r + 1);
    w.words = words_of(row);
    for (const auto& x : rule.when) w.words.push_back(x);
    w.refused = true;
    w.why_refused = rule.why;
    w.harness = over_base(d, w.label, w.words);
    out.push_back(std::move(w));
  }
  return out;
}

bool configuration_matches(const std::string& pattern, const std::string& label,
                           const std::vector<std::string>& words) {
  for (const std::string& t : tokens(pattern)) {
    if (t == "*") continue;
    if (t.front() == '-') {
      const std::string name = t.substr(1);
      if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return name_of_word(w) == name; }))
        return false;
    } else if (t.find('=') != std::string::npos) {
      if (std::find(words.begin(), words.end(), t) == words.end()) return false;
    } else if (t != label) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> words_for_entries(const std::vector<std::string>& walk,
                                           const std::vector<std::string>& instance) {
  std::vector<std::string> out = instance;
  for (const std::string& given : walk)
    for (const std::string& t : tokens(given))
      if (t.find(' ') == std::string::npos && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  return out;
}

}  // namespace qrorb::test
