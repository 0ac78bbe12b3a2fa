/*
 * Reads the words of a statement as numbers or keywords and sends parse errors through fail(),
 * which throws with the statement's line in front.
 */
#include "statement_words.h"

#include <cstdio>
#include <stdexcept>

#include "kit/options.h"
#include "qrorb/units.h"

namespace qrorb::run {

void fail(const Statement& st, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(st.line) + ": " + why);
}

double number(const Statement& st, const std::string& word) {
  try {
    return kit::parse_real(word);
  } catch (const std::runtime_error& e) {
    // fail() throws, so no value has to be returned after the handler.
    fail(st, e.what());
  }
}

std::int64_t integer(const Statement& st, const std::string& word) {
  try {
    return kit::parse_integer(word);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
}

// Only a to z change, whatever the locale: "psia" becomes "PSIA", while digits and bytes outside
// ASCII stay.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

double converted(double value, const std::string& from, const std::string& to) {
  qr_int a = 0, b = 0, err = 0;
  double out = 0.0;
  KAV_EUC(from.data(), to.data(), &a, &b, &value, &out, &err, static_cast<qr_len>(from.size()),
          static_cast<qr_len>(to.size()));
  return out;
}

void print_row(const char* label, const std::vector<double>& v) {
  std::printf("  %-22s", label);
  for (double x : v) std::printf(" %13.6g", x);
  std::printf("\n");
}

}  // namespace qrorb::run
