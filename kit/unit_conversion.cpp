#include "kit/unit_conversion.h"

#include <cstdint>
#include <stdexcept>

#include "kit/options.h"
#include "qrorb/units.h"

namespace qrorb::kit {
namespace {

// A unit of the registry and how many of it one unit of the text is.
struct ScaledUnit {
  Int unit = 0, unit_class = 0;
  double scale = 1.0;
};

std::optional<ScaledUnit> registry_unit(const std::string& name) {
  if (name.empty()) return std::nullopt;
  ScaledUnit u;
  Int err = 0;
  KAV_EUCINDEX(name.data(), &u.unit, &err, static_cast<qr_len>(name.size()));
  if (err != 0 || u.unit < 1) return std::nullopt;
  KAV_EUCCLASS(&u.unit, &u.unit_class, &err);
  if (err != 0) return std::nullopt;
  return u;
}

// "K" or "M lb/h" (a thousand lb/h), "MM Btu/h", "100 m": the registry's name whole first, since
// it names some scaled units itself.
std::optional<ScaledUnit> scaled_unit_of(const std::string& text) {
  if (auto u = registry_unit(text)) return u;
  const auto blank = text.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  const std::string scale = text.substr(0, blank);
  double factor = 0.0;
  if (scale == "M") {
    factor = 1e3;
  } else if (scale == "MM") {
    factor = 1e6;
  } else {
    try {
      factor = parse_real(scale);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  auto u = registry_unit(text.substr(blank + 1));
  if (!u || !(factor > 0.0)) return std::nullopt;
  u->scale = factor;
  return u;
}

// The classes the registry converts into each other: a class and itself, length and head,
// energy and work, power and duty. Gravities are left out: the registry converts specific and API
// gravity by a formula that no factor and offset give.
Int convert_group(Int c) {
  switch (c) {
    case KAV_EUC_CLASS_HEAD: return KAV_EUC_CLASS_LENGTH;
    case KAV_EUC_CLASS_WORK: return KAV_EUC_CLASS_ENERGY;
    case KAV_EUC_CLASS_DUTY: return KAV_EUC_CLASS_POWER;
    default: return c;
  }
}
bool convertible(Int a, Int b) { return a != KAV_EUC_CLASS_GRAVITY && convert_group(a) == convert_group(b); }

}  // namespace

std::optional<Conversion> unit_conversion(const std::string& from, const std::string& to) {
  if (from == to && scaled_unit_of(from)) return Conversion{};  // a gravity too: the identity
  const auto a = scaled_unit_of(from), b = scaled_unit_of(to);
  if (!a || !b || !convertible(a->unit_class, b->unit_class)) return std::nullopt;
  // The registry's own factor (the slope of its conversion, exactly) and offset (its value at 0).
  const Int one_direction = 1, ld = 1;
  const double zero = 0.0, unit_seed = 1.0;
  double offset = 0.0, value = 0.0, factor = 0.0;
  Int err = 0;
  KAV_EUCX(&a->unit, &b->unit, &zero, &offset, &err);
  G_KAV_EUCX(&one_direction, &a->unit, &b->unit, &zero, &unit_seed, &ld, &value, &factor, &ld, &err);
  if (err != 0) return std::nullopt;
  // from-scale units of a, in b, in to-scale units of b.
  return Conversion{factor * a->scale / b->scale, offset / b->scale};
}

}  // namespace qrorb::kit
