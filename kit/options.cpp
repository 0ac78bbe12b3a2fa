/*
 * Keeps option words as rows of text items under upper-cased names and converts them when they are
 * read, so a bad number is reported by the accessor that asks for it and not by parse. The typed
 * setters write text and go through the same splitting as a host's words. The value accessors pass
 * through find, which marks the word as used and its name as asked. Both marks sit behind shared
 * pointers, so const accessors can set them and copies of a set see one another's reads.
 */
#include "kit/options.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace qrorb::kit {
namespace {

std::string upper(std::string s) {
  // toupper is undefined for a negative char, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Empty parts are kept, including the one after a final separator, which getline drops: "1," gives
// "1" and "". Empty text gives one empty part, so a word set to nothing is one row of one empty
// item.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!s.empty() && s.back() == sep) parts.emplace_back();
  if (parts.empty()) parts.emplace_back();
  return parts;
}

std::string number_text(double v) {
  std::ostringstream out;
  // Seventeen significant digits bring a double back unchanged when the text is parsed; the
  // stream's default of six would turn 0.1234567 into 0.123457.
  out.precision(17);
  out << v;
  return out.str();
}

template <class T>
std::string join(const std::vector<T>& values) {
  std::string s;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) s += ',';
    if constexpr (std::is_same_v<T, double>)
      s += number_text(values[i]);
    else
      s += std::to_string(values[i]);
  }
  return s;
}

}  // namespace

Options Options::parse(const std::vector<std::string>& words) {
  Options o;
  for (const std::string& w : words) {
    // The first "=" parts name and value, so a value may hold more of them: "A=B=C" is the word A
    // with the value "B=C".
    const auto eq = w.find('=');
    if (eq == std::string::npos) throw OptionError("option word without \"=\": " + w);
    if (eq == 0) throw OptionError("option word without a name: " + w);
    const std::string name = upper(w.substr(0, eq));
    // The comparison is on the upper-cased name, so "phase=0" beside "PHASE=1" is refused here,
    // where set would let the later one win.
    if (o.values_.count(name) != 0) throw OptionError("option word given twice: " + name);
    o.set(name, w.substr(eq + 1));
  }
  return o;
}

Options& Options::set(const std::string& name, const std::string& value) {
  Value v;
  for (const std::string& row : split(value, ';')) v.rows.push_back(split(row, ','));
  // The new Value brings its own flag, so a word that is set again counts as unread until an
  // accessor reads the new value.
  values_[upper(name)] = std::move(v);
  return *this;
}

Options& Options::set(const std::string& name, double value) { return set(name, number_text(value)); }
Options& Options::set(const std::string& name, Int value) { return set(name, std::to_string(value)); }
Options& Options::set(const std::string& name, const std::vector<double>& values) { return set(name, join(values)); }
Options& Options::set(const std::string& name, const std::vector<Int>& values) { return set(name, join(values)); }

Options& Options::merge(const Options& other) {
  // Built from the rows alone, the word gets a fresh flag: reading it here does not mark it as
  // read in the other set.
  for (const auto& [k, v] : other.values_) values_[k] = Value{v.rows};
  return *this;
}

Options& Options::set_table(const std::string& name, const std::vector<std::vector<double>>& rows) {
  std::string s;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) s += ';';
    s += join(rows[r]);
  }
  return set(name, s);
}

bool Options::has(const std::string& name) const {
  // Asking adds the name to asked() but leaves the word unread, so a word that is tested and then
  // not read still shows in unused().
  asked_->insert(upper(name));
  return values_.count(upper(name)) != 0;
}

const Options::Value& Options::find(const std::string& name) const {
  // Recorded before the lookup, so a missing name appears in asked() too.
  asked_->insert(upper(name));
  const auto it = values_.find(upper(name));
  if (it == values_.end()) throw OptionError("option word missing: " + upper(name));
  *it->second.used = true;
  return it->second;
}

const std::vector<Options::Row>& Options::rows(const std::string& name) const { return find(name).rows; }

const Options::Row& Options::single_row(const std::string& name) const {
  const Value& v = find(name);
  if (v.rows.size() != 1) throw OptionError("option " + upper(name) + " takes a list, not a table");
  return v.rows.front();
}

std::string Options::text(const std::string& name) const {
  const Row& r = single_row(name);
  if (r.size() != 1) throw OptionError("option " + upper(name) + " takes one value");
  return r.front();
}

std::string Options::text(const std::string& name, const std::string& fallback) const {
  return has(name) ? text(name) : fallback;
}

double Options::real(const std::string& name) const {
  try {
    return parse_real(text(name));
  } catch (const OptionError&) {
    // OptionError is itself a runtime_error. Without this earlier handler, a message from text()
    // that already names the word would get the "option NAME:" prefix twice.
    throw;
  } catch (const std::runtime_error& e) {
    throw OptionError("option " + upper(name) + ": " + e.what());
  }
}

double Options::real(const std::string& name, double fallback) const { return has(name) ? real(name) : fallback; }

Int Options::integer(const std::string& name) const {
  try {
    return parse_integer(text(name));
  } catch (const OptionError&) {
    throw;
  } catch (const std::runtime_error& e) {
    throw OptionError("option " + upper(name) + ": " + e.what());
  }
}

Int Options::integer(const std::string& name, Int fallback) const { return has(name) ? integer(name) : fallback; }

bool Options::flag(const std::string& name, bool fallback) const {
  // The fallback stands for an absent word alone; a word given with an empty value reaches the
  // error below.
  if (!has(name)) return fallback;
  const std::string v = upper(text(name));
  if (v == "YES" || v == "1" || v == "TRUE") return true;
  if (v == "NO" || v == "0" || v == "FALSE") return false;
  throw OptionError("option " + upper(name) + " takes YES or NO: " + v);
}

std::vector<double> Options::reals(const std::string& name) const {
  std::vector<double> out;
  for (const std::string& w : single_row(name)) {
    try {
      out.push_back(parse_real(w));
    } catch (const std::runtime_error& e) {
      throw OptionError("option " + upper(name) + ": " + e.what());
    }
  }
  return out;
}

std::vector<Int> Options::integers(const std::string& name) const {
  std::vector<Int> out;
  for (const std::string& w : single_row(name)) {
    try {
      out.push_back(parse_integer(w));
    } catch (const std::runtime_error& e) {
      throw OptionError("option " + upper(name) + ": " + e.what());
    }
  }
  return out;
}

std::vector<std::string> Options::texts(const std::string& name) const { return single_row(name); }

// An empty item is skipped but its row stays: "1;;2" gives rows of one, no and one value. Within a
// row later items move up, so "1,,3" gives 1 and 3, where reals would throw.
std::vector<std::vector<double>> Options::table(const std::string& name) const {
  std::vector<std::vector<double>> out;
  for (const Row& r : rows(name)) {
    out.emplace_back();
    for (const std::string& w : r) {
      if (w.empty()) continue;  // an empty row (";;") or item
      try {
        out.back().push_back(parse_real(w));
      } catch (const std::runtime_error& e) {
        throw OptionError("option " + upper(name) + ": " + e.what());
      }
    }
  }
  return out;
}

std::vector<std::vector<Int>> Options::integer_table(const std::string& name) const {
  std::vector<std::vector<Int>> out;
  // The items are read as reals first, so "2.0" and "1e3" are accepted here though integers()
  // refuses them; whole_number then rejects "2.5".
  for (const auto& r : table(name)) {
    out.emplace_back();
    for (double v : r) out.back().push_back(whole_number(v, upper(name)));
  }
  return out;
}

std::vector<std::string> Options::names() const {
  std::vector<std::string> n;
  for (const auto& [k, v] : values_) n.push_back(k);
  return n;
}

std::vector<std::string> Options::unused() const {
  std::vector<std::string> n;
  for (const auto& [k, v] : values_)
    if (!*v.used) n.push_back(k);
  return n;
}

std::vector<std::string> Options::asked() const { return {asked_->begin(), asked_->end()}; }

std::vector<std::string> Options::words() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : values_) {
    std::string s = k + "=";
    for (std::size_t r = 0; r < v.rows.size(); ++r) {
      if (r > 0) s += ';';
      for (std::size_t i = 0; i < v.rows[r].size(); ++i) s += (i > 0 ? "," : "") + v.rows[r][i];
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace qrorb::kit
