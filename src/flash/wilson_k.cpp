/*
 * Estimates K-values from tabulated critical constants and converts single values between an
 * option record's unit and a named internal one; the two conversions differ only in the direction
 * they hand to a shared converter.
 */
#include "flash/wilson_k.h"

#include <cmath>

#include "flash/init_common.h"
#include "qrorb/components.h"
#include "qrorb/units.h"
#include "thermo/option_words.h"

namespace qrorb::flashinit {
namespace {

// The unit of the record's word: the word's own, or its start-up default when it is not set.
std::int64_t record_unit(const std::int64_t* opt, int word) {
  const std::int64_t u = thermo::word(opt, word);
  // The defaults table begins at word 2 (entry 0), so `word` must be at least 2.
  return u >= 1 ? u : KAV_PROPDEF[word - 2];
}

double converted(std::int64_t from, std::int64_t to, double value, std::int64_t& err) {
  // Starts as the input, so a conversion that writes no result returns the value unchanged.
  double out = value;
  KAV_EUCX(&from, &to, &value, &out, &err);
  return out;
}

}  // namespace

std::vector<double> wilson_k(const std::int64_t* list, std::size_t n, double t_rankine, double p_psia) {
  std::vector<double> k(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    const auto slot = static_cast<std::size_t>(list[i] - 1);
    const double tc = KAV_CRITPROP[2][slot], pc = KAV_CRITPROP[3][slot], omega = KAV_CRITPROP[6][slot];
    // A zero or negative temperature or pressure leaves every K at 1, avoiding division by zero.
    // At T = Tc the exponent is 0, so Pc = 600 and P = 300 give K = 2.
    if (tc > 0.0 && pc > 0.0 && t_rankine > 0.0 && p_psia > 0.0)
      k[i] = pc / p_psia * std::exp(5.373 * (1.0 + omega) * (1.0 - tc / t_rankine));
  }
  return k;
}

double to_internal(const std::int64_t* opt, int word, std::string_view internal, double value, std::int64_t& err) {
  return converted(record_unit(opt, word), unit_number(internal), value, err);
}

double from_internal(const std::int64_t* opt, int word, std::string_view internal, double value, std::int64_t& err) {
  return converted(unit_number(internal), record_unit(opt, word), value, err);
}

}  // namespace qrorb::flashinit
