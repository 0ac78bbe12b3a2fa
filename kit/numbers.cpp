// Numbers of host text: a word is a number only as a whole, in range and finite.
#include "kit/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace qrorb::kit {

namespace {

// The characters to convert: one leading "+" is allowed, as people write it.
std::string_view digits(const std::string& word) {
  std::string_view w(word);
  if (w.size() > 1 && w.front() == '+' && w[1] != '-' && w[1] != '+') w.remove_prefix(1);
  return w;
}

// `noun` names the kind in messages: "not <a noun>: WORD", "<noun> out of range: WORD".
template <class T>
T parse(const std::string& word, const std::string& article, const std::string& noun) {
  const std::string_view w = digits(word);
  T v{};
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec == std::errc::result_out_of_range) throw std::runtime_error(noun + " out of range: " + word);
  if (ec != std::errc() || end != w.data() + w.size())
    throw std::runtime_error("not " + article + " " + noun + ": " + word);
  return v;
}

}  // namespace

double parse_real(const std::string& word) {
  const double v = parse<double>(word, "a", "number");
  if (!std::isfinite(v)) throw std::runtime_error("not a finite number: " + word);
  return v;
}

Int parse_integer(const std::string& word) { return parse<Int>(word, "an", "integer"); }

Int whole_number(double v, const std::string& what) {
  // Beyond 1e15 a double no longer tells neighbouring integers apart; no count or code is so big.
  if (!(std::abs(v) <= 1e15) || v != std::trunc(v)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    throw OptionError("option " + what + ": " + text + " is not a whole number");
  }
  return static_cast<Int>(v);
}

}  // namespace qrorb::kit
