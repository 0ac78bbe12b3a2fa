/*
 * Turns the option words for units and conversion factors into registry numbers and finite
 * positive factors, refusing bad input with an OptionError. A flow's factor and unit are settled
 * together: flow_unit_words derives whichever is missing from the other, or checks that the two
 * agree, and reported_flow_unit adds the demand that a given factor leads to a named unit.
 */
#include "kit/unit_words.h"

#include <cmath>
#include <cstdio>

#include "kit/variable_units.h"
#include "qrorb/units.h"

namespace qrorb::kit {

Int unit_word(const Options& o, const std::string& word, const std::string& fallback) {
  const std::string name = o.text(word, fallback);
  if (name.empty()) return 0;
  Int unit = 0, err = 0;
  KAV_EUCINDEX(name.data(), &unit, &err, static_cast<qr_len>(name.size()));
  if (err != 0 || unit < 1) throw OptionError("option " + word + ": no unit " + name);
  return unit;
}

double conversion_factor(const Options& o, const std::string& word, double fallback) {
  const double f = o.real(word, fallback);
  // Written as !(f > 0.0) so that a NaN, which fails every comparison, is refused too.
  if (!(f > 0.0) || !std::isfinite(f)) throw OptionError("option " + word + ": a conversion factor above 0");
  return f;
}

Int unit_word_like(const Options& o, const std::string& word, const std::string& fallback, const std::string& like) {
  const Int unit = unit_word(o, word, fallback);
  Int other = 0, err = 0, a = 0, b = 0;
  KAV_EUCINDEX(like.data(), &other, &err, static_cast<qr_len>(like.size()));
  if (unit > 0 && err == 0) KAV_EUCCLASS(&unit, &a, &err), KAV_EUCCLASS(&other, &b, &err);
  // A failed lookup of like refuses the word just as a different class does; with no unit named
  // there is nothing to compare.
  if (unit > 0 && (err != 0 || a != b))
    throw OptionError("option " + word + ": " + unit_name(unit) + " is not a unit of the class of " +
                      unit_display(like));
  return unit;
}

namespace {

// One base unit in the unit given: the factor that turns values in base into it.
double factor_into(const std::string& base, Int unit, const std::string& word) {
  Int from = 0, err = 0;
  KAV_EUCINDEX(base.data(), &from, &err, static_cast<qr_len>(base.size()));
  const double one = 1.0;
  double out = 0.0;
  // Converting the value 1 yields the factor only between units without an offset, as flow units
  // are: 1 ft3/h into CFM gives 1/60.
  if (err == 0) KAV_EUCX(&from, &unit, &one, &out, &err);
  if (err != 0 || !(out > 0.0))
    throw OptionError("option " + word + ": " + unit_name(unit) + " is not a unit of " + unit_display(base));
  return out;
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.8g", v);
  return buf;
}

}  // namespace

FlowUnit flow_unit_words(const Options& o, const std::string& factor_word, const std::string& unit_word_name,
                         const std::string& base, const std::string& fallback_unit) {
  FlowUnit f;
  const bool factor_given = o.has(factor_word);
  if (factor_given) f.factor = o.real(factor_word);
  // With a factor alone the fallback unit is passed over, since the factor need not belong to it;
  // the unit is then sought by the factor below.
  if (o.has(unit_word_name) || !factor_given) f.unit = unit_word(o, unit_word_name, fallback_unit);
  if (f.unit == 0) {
    if (factor_given) f.unit = unit_of_factor(base, f.factor);
    return f;
  }
  const double of_unit = factor_into(base, f.unit, unit_word_name);
  if (!factor_given) {
    // The comparison allows for rounding through same_factor, so a typed decimal need not equal
    // the registry's factor to the last bit.
    f.factor = of_unit;
  } else if (!same_factor(f.factor, of_unit)) {
    throw OptionError("options " + factor_word + " and " + unit_word_name + ": " + factor_word + "=" +
                      number(f.factor) + " makes the flows " + unit_by_factor(base, f.factor) + ", " +
                      unit_word_name + " names " + unit_name(f.unit) + " (factor " + number(of_unit) +
                      "): give the unit alone, its factor follows");
  }
  return f;
}

FlowUnit reported_flow_unit(const Options& o, const std::string& factor_word, const std::string& unit_word_name,
                            const std::string& base, const std::string& fallback_unit) {
  const FlowUnit f = flow_unit_words(o, factor_word, unit_word_name, base, fallback_unit);
  // Unit 0 without a factor word is the permitted case of no unit at all, so only a given factor
  // is refused.
  if (f.unit == 0 && o.has(factor_word))
    throw OptionError("option " + factor_word + ": no unit has the factor " + o.text(factor_word) +
                      ", and the report prints the flow with its unit: give " + unit_word_name +
                      ", its factor follows");
  return f;
}

}  // namespace qrorb::kit
