/*
 * Works out the unit text for a model's variables, derived quantities and user properties.
 * property_units reads the base units from the thermo options, and the flow helpers combine them
 * with a model's factors through unit_of_factor and unit_by_factor. variable_units then labels a
 * whole variable list from three sources in turn, the instance's own patterns, its streams and the
 * label's wording, where a later source fills only what is still empty. An empty string means that
 * no unit was determined.
 */
#include "kit/variable_units.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdio>
#include <cstring>

#include "kit/instance.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "qrorb/user_props.h"

namespace qrorb::kit {

// The name comes back in a fixed-width buffer, so trailing blanks and NULs are cut. The explicit
// length 2 keeps the NUL in the set of characters to strip; as a plain C string the set would end
// at the blank. A name of nothing but padding becomes empty, since npos + 1 is 0.
std::string unit_name(Int unit) {
  if (unit < 1) return "";
  char name[KAV_EUC_NAME_LEN + 1] = {};
  Int err = 0;
  KAV_EUCUNIT(&unit, name, &err, KAV_EUC_NAME_LEN);
  std::string s(name, KAV_EUC_NAME_LEN);
  s.erase(s.find_last_not_of(" \0", std::string::npos, 2) + 1);
  return err == 0 ? s : "";
}

// Passes a name through its number to get the registry's own spelling. The comparisons in the
// helpers below rely on this, because the fields of QuantityUnits hold that spelling.
std::string unit_display(const std::string& name) {
  Int unit = 0, err = 0;
  KAV_EUCINDEX(name.data(), &unit, &err, static_cast<qr_len>(name.size()));
  return err == 0 ? unit_name(unit) : "";
}

QuantityUnits property_units(const std::vector<Int>& opt) {
  auto word = [&opt](int n) {
    // Option words count from 1, so word n is opt[n - 1]. A word past the end of the list or below
    // 1 takes the default, whose table starts at word 2: word 3 falls back to KAV_PROPDEF[1].
    const Int u = static_cast<std::size_t>(n) <= opt.size() ? opt[static_cast<std::size_t>(n - 1)] : -1;
    return unit_name(u >= 1 ? u : KAV_PROPDEF[n - 2]);
  };
  QuantityUnits q;
  q.temp = word(THERMO_OPT_TEMP_UNIT), q.pres = word(THERMO_OPT_PRES_UNIT);
  q.enth = word(THERMO_OPT_ENTH_UNIT), q.mvol = word(THERMO_OPT_VOL_UNIT), q.entr = word(THERMO_OPT_ENTR_UNIT);
  q.flow = unit_display("LBMOL/H"), q.mass = unit_display("LB/H");
  return q;
}

std::string scaled_unit(double scale, const std::string& unit) {
  // The tolerance is relative, so a scale computed as a reciprocal, such as 1 / 0.001, is still
  // recognised as a thousand.
  auto near = [scale](double v) { return std::fabs(scale - v) <= 1e-9 * v; };
  if (near(1.0)) return unit;
  if (near(1e3)) return "M " + unit;
  if (near(1e6)) return "MM " + unit;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g ", scale);
  return buf + unit;
}

// The factor turns base values into the unit's values, so one such unit holds 1 / factor of base.
// If no registry unit fits LB/H with a factor of 0.001, the result is a scale of 1000 on lb/h,
// written with "M". The zero test has to come before that division.
std::string unit_by_factor(const std::string& base, double factor) {
  if (factor == 0.0) return "";
  if (const Int n = unit_of_factor(base, factor); n > 0) return unit_name(n);
  return scaled_unit(1.0 / factor, unit_display(base).empty() ? base : unit_display(base));
}

// Searches the registry for the unit that one base unit converts into with this factor. Where
// several fit, the lowest number of the base's own class wins, and a related class is tried only
// after that whole class has failed. An unknown base leaves cls at 0 and the result at 0.
Int unit_of_factor(const std::string& base, double factor) {
  if (factor == 0.0) return 0;
  Int from = 0, err = 0, cls = 0;
  KAV_EUCINDEX(base.data(), &from, &err, static_cast<qr_len>(base.size()));
  if (err == 0 && from > 0) KAV_EUCCLASS(&from, &cls, &err);
  // A unit of the same class first, then of the class the registry converts it to without a box
  // (power and duty share their conversions).
  auto related = [cls](Int c) {
    return c == cls || (c == KAV_EUC_CLASS_POWER && cls == KAV_EUC_CLASS_DUTY) ||
           (c == KAV_EUC_CLASS_DUTY && cls == KAV_EUC_CLASS_POWER);
  };
  for (const bool same : {true, false})
    for (Int n = 1; err == 0 && cls > 0 && n <= KAV_EUC_UNITS; ++n) {
      // Each candidate has its own error flag, so a unit that fails to convert is skipped without
      // ending the search, which stops on err.
      Int c = 0, e = 0;
      KAV_EUCCLASS(&n, &c, &e);
      if (e != 0 || !related(c) || (c == cls) != same) continue;
      const double one = 1.0;
      double out = 0.0;
      KAV_EUCX(&from, &n, &one, &out, &e);
      if (e == 0 && same_factor(out, factor)) return n;
    }
  return 0;
}

// Gives the unit of a value divided by x to a power: J/kmol, K and 2 make "J/kmol/(K)2". The order
// of the tests matters: an empty or unknown unit must be passed on before a dimensionless x
// returns the value's unit unchanged. A dimensionless value over x gets "1" as its numerator.
std::string per_power(const std::string& value, const std::string& x, int power) {
  if (power == 0) return value;
  if (value.empty() || x.empty()) return "";
  if (value == kUnitNotKnown || x == kUnitNotKnown) return kUnitNotKnown;
  if (x == kDimensionless) return value;
  const std::string numerator = value == kDimensionless ? "1" : value;
  return numerator + "/(" + x + ")" + (power > 1 ? std::to_string(power) : "");
}

std::string head_unit(const std::string& power, const std::string& mass_flow, double factor) {
  // One unit of each in SI: the head unit is then factor x W-per-power / kg/s-per-mass-flow J/kg.
  auto si = [](const std::string& name, const char* to) {
    Int from = 0, into = 0, err = 0;
    KAV_EUCINDEX(name.data(), &from, &err, static_cast<qr_len>(name.size()));
    KAV_EUCINDEX(to, &into, &err, static_cast<qr_len>(std::strlen(to)));
    const double one = 1.0;
    double out = 0.0;
    if (err == 0) KAV_EUCX(&from, &into, &one, &out, &err);
    return err == 0 ? out : 0.0;
  };
  const double w = si(power, "W"), kgs = si(mass_flow, "KG/S");
  // si returns 0 for a failed lookup or conversion, so this test catches unknown names and also
  // keeps the division below from a zero divisor.
  if (w == 0.0 || kgs == 0.0) return kUnitNotKnown;
  const double joules = factor * w / kgs, g = 9.80665;
  for (const auto& [unit, per] : {std::pair{"J/kg", 1.0}, std::pair{"m", g}, std::pair{"ft", g * 0.3048}})
    if (std::fabs(joules - per) <= 1e-6 * per) return unit;
  return kUnitNotKnown;
}

// Molar flow times molar enthalpy gives W or Btu/h before the factor. An enthalpy in M Btu/lbmol
// makes the product a thousand times larger per unit, hence the division by scale: a factor of 1
// is then 0.001 with respect to Btu/h, a unit of 1000 Btu/h. Other pairs of units give an empty
// result.
std::string duty_unit(const QuantityUnits& q, double factor) {
  if (factor == 0.0) return "";
  if (q.flow == unit_display("KMOL/S") && q.enth == unit_display("J/KMOL")) return unit_by_factor("W", factor);
  if (q.flow != unit_display("LBMOL/H")) return "";
  for (const auto& [name, scale] : {std::pair{"BTU/LBMOL", 1.0}, std::pair{"M BTU/LBMOL", 1e3}})
    if (q.enth == unit_display(name)) return unit_by_factor("BTU/H", factor / scale);
  return "";
}

// Molar flow times molecular weight is a mass flow in the matching system, lb/h from lbmol/h and
// kg/s from kmol/s, and the factor applies to that.
std::string mass_flow_unit(const QuantityUnits& q, double factor) {
  if (factor == 0.0) return "";
  if (q.flow == unit_display("LBMOL/H")) return unit_by_factor("LB/H", factor);
  if (q.flow == unit_display("KMOL/S")) return unit_by_factor("KG/S", factor);
  return "";
}

// Flow and molar volume must belong to the same system here, since their product is a plain volume
// flow only when the moles cancel.
std::string volume_flow_unit(const QuantityUnits& q, double factor) {
  if (factor == 0.0) return "";
  if (q.flow == unit_display("LBMOL/H") && q.mvol == unit_display("FT3/LBMOL")) return unit_by_factor("FT3/H", factor);
  if (q.flow == unit_display("KMOL/S") && q.mvol == unit_display("M3/KMOL")) return unit_by_factor("M3/S", factor);
  return "";
}

QuantityUnits stream_model_units(const std::vector<Int>& thermo_options, double massfac, double volfac,
                                 Int massunit, Int volunit) {
  QuantityUnits q = property_units(thermo_options);
  // A unit given by number takes precedence over the factor. This replaces the lb/h that
  // property_units sets, even by an empty text where the factor leads to no unit.
  q.mass = massunit > 0 ? unit_name(massunit) : mass_flow_unit(q, massfac);
  q.volu = volunit > 0 ? unit_name(volunit) : volume_flow_unit(q, volfac);
  return q;
}

std::string flash_word_unit(const std::string& w, const QuantityUnits& q) {
  // Fractions, sums of fractions, slacks, entrainments and the coefficients of each component.
  static const char* const kPlain[] = {"VFRACX", "VFRAC", "LFRAC", "WFRAC", "FEFF", "SLACKV", "SLACKL", "SLACKW",
                                       "VSUM", "LSUM", "WSUM", "MVAPF", "SFRACX", "SFRAC", "VCOMP", "VFUGC",
                                       "LCOMP", "LFUGC", "LRCOMP", "LLCOMP", "WCOMP", "WFUGC", "LACTC", "VACTC",
                                       "WACTC", "SLACKS", "RLOGK"};
  if (std::find_if(std::begin(kPlain), std::end(kPlain), [&w](const char* p) { return w == p; }) != std::end(kPlain) ||
      w.rfind("ENT_", 0) == 0)
    return kDimensionless;
  // Must stand before the length test below, which would turn away a word of three letters.
  if (w == "WVP") return q.pres;
  // Reaction extents and each component's generation are molar flows.
  if (w == "REXTN" || w == "RGENC") return q.flow;
  if (w.size() < 4) return "";
  // The first letter is dropped without being checked, so VTEMP and LTEMP both read as TEMP and
  // share one unit.
  const std::string what = w.substr(1);
  if (what == "MASS") return q.mass;
  if (what == "VOLU") return q.volu;
  if (what == "MOLE") return q.flow;
  if (what == "TEMP") return q.temp;
  if (what == "PRES") return q.pres;
  if (what == "ENTH") return q.enth;
  if (what == "MVOL") return q.mvol;
  return "";
}

std::string value_with_unit(double value, const std::string& unit) {
  char buf[64];
  // With a unit the number is padded to 15 columns so that units line up under each other; without
  // one no trailing blanks are left.
  std::snprintf(buf, sizeof buf, unit.empty() ? "%.8g" : "%-15.8g", value);
  return buf + unit;
}

std::string value_note(const std::string& label, double value) {
  const auto dot = label.rfind('.');
  const std::string word = dot == std::string::npos ? label : label.substr(dot + 1);
  // The margin of 1e-9 keeps a fraction that rests on 0 or 1 within solver rounding from drawing a
  // note: 1 + 5e-10 gets none. A NaN fails both tests and gets none either.
  const bool above = value > 1.0 + 1e-9, below = value < -1e-9;
  if (!above && !below) return "";
  // A split's fraction runs on past the phase boundary, where the flows take it as 0 or 1; the
  // extended fraction of the complementarity form measures how far past it the state lies.
  if (word == "VFRAC")
    return above ? "above 1: no liquid (past the dew point; the flows take the fraction as 1)"
                 : "below 0: no vapour (past the bubble point; the flows take the fraction as 0)";
  if (word == "LFRAC")
    return above ? "above 1: no free water (the flows take the fraction as 1)"
                 : "below 0: no hydrocarbon liquid (the flows take the fraction as 0)";
  if (word == "VFRACX")
    return above ? "above 1: the denser phase of the split has vanished" : "below 0: the lighter phase of the split has vanished";
  return "";
}

std::string user_property_unit(const std::string& name) {
  static const std::pair<const char*, const char*> kUnits[] = {
      {"VMX", "m3/kmol"},    {"HMX", "J/kmol"}, {"CPMX", "J/kmol K"}, {"CVMX", "J/kmol K"},
      {"RHOMX", "kg/m3"},    {"MWMX", "kg/kmol"}, {"VFRAC", "-"},       {"LFRAC", "-"}};
  // Names must match exactly, in upper case and without padding, which is why user_set_units trims
  // them first.
  for (const auto& [n, u] : kUnits)
    if (name == n) return u;
  return kUnitNotKnown;
}

// Reads a property set in two calls: TFU_CALUP3 gives the array sizes and TFU_CALUP2 fills arrays
// of those sizes. Whatever cannot be resolved keeps the unit-not-known text, and the result has
// one entry per value throughout.
std::vector<std::string> user_set_units(const std::string& set, Int values) {
  std::vector<std::string> units(static_cast<std::size_t>(std::max<Int>(values, 0)), kUnitNotKnown);
  std::string name = set;
  // The set name is passed as exactly 16 characters: a shorter one is padded with blanks, a longer
  // one cut.
  name.resize(16, ' ');
  Int found = 0, lrw1 = 0, lrw2 = 0, liw1 = 0, ncent = 0, liw2 = 0, ntext = 0, npoint = 0, liw3 = 0, nlist1 = 0,
      nlist2 = 0, nlast = 0;
  TFU_CALUP3(name.data(), &found, &lrw1, &lrw2, &liw1, &ncent, &liw2, &ntext, &npoint, &liw3, &nlist1, &nlist2, &nlast,
             16);
  // A text table shorter than the number of properties would be read past its end below, and a
  // value count that does not divide evenly cannot be assigned to properties.
  if (found <= 0 || ntext < found || values % found != 0) return units;
  // Gives each array at least one element, so that data() points at real storage even for a size
  // of 0.
  auto one = [](Int n) { return std::max<Int>(n, 1); };
  std::vector<double> rw1(static_cast<std::size_t>(one(lrw1))), rw2(static_cast<std::size_t>(one(lrw2))),
      points(static_cast<std::size_t>(one(npoint)));
  std::vector<Int> iw1(static_cast<std::size_t>(one(liw1))), cent(static_cast<std::size_t>(one(ncent))),
      iw2(static_cast<std::size_t>(one(liw2))), text(static_cast<std::size_t>(4 * one(ntext))),
      iw3(static_cast<std::size_t>(one(liw3))), list1(static_cast<std::size_t>(one(nlist1))),
      list2(static_cast<std::size_t>(one(nlist2)));
  char evname[16];
  TFU_CALUP2(name.data(), &found, evname, &lrw1, rw1.data(), &lrw2, rw2.data(), &liw1, iw1.data(), &ncent, cent.data(),
             &liw2, iw2.data(), &ntext, text.data(), &npoint, points.data(), &liw3, iw3.data(), &nlist1, list1.data(),
             &nlist2, list2.data(), &nlast, 16, sizeof evname);
  // Values lie property by property: 6 values of 2 properties make 3 each, so entries 0 to 2 take
  // the first property's unit and 3 to 5 the second's.
  const Int per = values / found;
  for (Int j = 0; j < found; ++j) {
    // Each property's name fills four words (32 characters), blank-padded.
    std::string prop(reinterpret_cast<const char*>(text.data() + 4 * j), 32);
    prop.erase(prop.find_last_not_of(' ') + 1);
    for (Int k = 0; k < per; ++k) units[static_cast<std::size_t>(j * per + k)] = user_property_unit(prop);
  }
  return units;
}

// The labels are patterns for label_matches, so the entry X(*) covers the whole composition
// vector, which holds either component flows or plain fractions.
std::vector<LabelUnit> selva_stream_units(const std::string& prefix, bool component_flows) {
  return {{prefix + "FLOW", "kmol/s"},
          {prefix + "T", "K"},
          {prefix + "P", "Pa"},
          {prefix + "H", "J/kmol"},
          {prefix + "V", "m3/kmol"},
          {prefix + "X(*)", component_flows ? "kmol/s" : kDimensionless}};
}

// Scans once and, on a mismatch, goes back to the latest star and lets it take one more character.
// "*.T" on "A.TX.T" first matches the inner ".T", fails at X, and retries until the star covers
// "A.TX". Returning to earlier stars is not needed, since the latest one can absorb whatever they
// could.
bool label_matches(const std::string& pattern, const std::string& label) {
  // '*' stands for any text, as often as it appears.
  std::size_t p = 0, l = 0, star = std::string::npos, from = 0;
  while (l < label.size()) {
    if (p < pattern.size() && pattern[p] == '*')
      star = p++, from = l;
    else if (p < pattern.size() && pattern[p] == label[l])
      ++p, ++l;
    else if (star != std::string::npos)
      p = star + 1, l = ++from;
    else
      return false;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The label is used up here, so the match holds only if nothing but stars was left in the
  // pattern.
  return p == pattern.size();
}

std::vector<std::string> variable_units(Instance& instance, const std::vector<std::string>& labels) {
  std::vector<std::string> units(labels.size());
  const QuantityUnits q = instance.quantity_units();
  // Positions count from 1, and those below 1 or beyond the labels are ignored. A unit already set
  // is kept, so the instance's own units override those of its streams.
  auto put = [&units](Int pos, const std::string& unit) {
    if (pos >= 1 && pos <= static_cast<Int>(units.size()) && units[static_cast<std::size_t>(pos - 1)].empty())
      units[static_cast<std::size_t>(pos - 1)] = unit;
  };
  const std::vector<LabelUnit> own = instance.own_units();
  // The first matching pattern wins, so a specific pattern has to come before a general one in
  // own_units.
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (const LabelUnit& u : own)
      if (label_matches(u.label, labels[i])) {
        units[i] = u.unit;
        break;
      }
  for (const Stream& s : instance.streams()) {
    put(s.flow, q.flow), put(s.temp, q.temp), put(s.pres, q.pres), put(s.enth, q.enth), put(s.mvol, q.mvol);
    if (s.comp > 0)
      for (std::size_t k = 0; k < s.ids.size(); ++k) put(s.comp + static_cast<Int>(k), kDimensionless);
  }
  // Labels that neither source covered are judged by their wording, flash words first and then the
  // usual stream endings.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!units[i].empty()) continue;
    const std::string& l = labels[i];
    auto ends = [&l](const char* t) { return label_matches(std::string("*") + t, l); };
    const auto flash = l.find("FLASH.");
    // FLASH must begin the label or follow a dot, so a longer word that merely ends in it does not
    // count. The word runs to the bracket: in "B1.FLASH.VCOMP(2)" it starts at 9 and has 14 - 3 -
    // 6 = 5 letters. Without a bracket the length is huge and substr stops at the label's end.
    if (flash != std::string::npos && (flash == 0 || l[flash - 1] == '.'))
      units[i] = flash_word_unit(l.substr(flash + 6, l.find('(', flash) - flash - 6), q);
    if (!units[i].empty())
      continue;
    else if (ends(".FLOW"))
      units[i] = q.flow;
    else if (ends(".T"))
      units[i] = q.temp;
    else if (ends(".P"))
      units[i] = q.pres;
    else if (ends(".H"))
      units[i] = q.enth;
    else if (ends(".V"))
      units[i] = q.mvol;
    else if (label_matches("*.X(*)", l))
      units[i] = kDimensionless;
    else if (ends(".MASS"))
      units[i] = q.mass;
    else if (ends(".VOLU"))
      units[i] = q.volu;
  }
  return units;
}

}  // namespace qrorb::kit
