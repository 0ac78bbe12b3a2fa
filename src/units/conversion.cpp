#include "units/conversion.h"

#include "units/lookup.h"
#include "units/registry.h"
#include "units/units_boxes.h"

namespace qrorb::units {
namespace {

// Length and head, energy and work, power and duty convert into each other; every other
// class only into itself (molar and specific energy share a matrix but not a quantity).
int convert_group(std::int64_t c) {
  switch (c) {
    case 4:
    case 25: return 4;
    case 9:
    case 26: return 9;
    case 10:
    case 24: return 10;
    default: return static_cast<int>(c);
  }
}

// Specific gravity (position 1) and API gravity (position 2) convert by formula.
template <class T>
T convert_gravity(std::int64_t i, std::int64_t j, const T& in) {
  if (i > j) return 141.5 / in - 131.5;
  if (i < j) return 141.5 / (131.5 + in);
  return in;
}

}  // namespace

template <class T>
bool convert(std::int64_t from, std::int64_t to, const T& in, T& out, std::int64_t& ierr) {
  ensure_built();
  const std::int64_t c = class_of(from);
  if (!valid_class(c)) {
    corrupted_class_box(c, key_of(from));
    ++ierr;
    return false;
  }
  const std::int64_t to_class = class_of(to);
  if (!valid_class(to_class) || convert_group(to_class) != convert_group(c)) {
    cannot_convert_box(key_of(from), key_of(to));
    ++ierr;
    return false;
  }
  const std::int64_t i = position_of(to);
  const std::int64_t j = position_of(from);
  if (c == kGravityClass) {
    out = convert_gravity(i, j, in);
    return true;
  }
  const int block = kClasses[c - 1].block;
  const int size = kBlocks[block - 1].size;
  // Positions come from the exported record: one outside the block means it was overwritten.
  if (i < 1 || i > size || j < 1 || j > size) {
    corrupted_class_box(c, key_of(from));
    ++ierr;
    return false;
  }
  if (kBlocks[block - 1].has_offsets)
    out = factor_element(block, i, j) * in + offset_element(block, i, j);
  else
    out = factor_element(block, i, j) * in;
  return true;
}

template <class T>
bool convert_names(std::string_view from_name, std::string_view to_name, std::int64_t& from, std::int64_t& to,
                   const T& in, T& out, std::int64_t& ierr) {
  out = 0.0;
  // Each name is looked up with a counter of its own; a miss is reported once, with the
  // name as the caller gave it, and the to name is not looked up after a bad from name.
  const auto resolve = [&ierr](std::string_view name, std::int64_t& unit) {
    std::int64_t private_errors = 0;
    if (find_unit(name, unit, private_errors)) return true;
    ++ierr;
    invalid_units_box(name);
    return false;
  };
  if (!resolve(from_name, from) || !resolve(to_name, to)) return false;
  return convert(from, to, in, out, ierr);
}

namespace {

// The values of 1 u and 0 u in the SI-set unit of class c; failures are not passed on.
template <class T>
void si_values(std::int64_t u, std::int64_t c, T& one, T& zero) {
  std::int64_t private_errors = 0;
  one = 0.0;
  zero = 0.0;
  convert(u, si_unit(c), T(1.0), one, private_errors);
  convert(u, si_unit(c), T(0.0), zero, private_errors);
}

}  // namespace

template <class T>
void compound(const std::int64_t* units, const std::int64_t* signs, std::int64_t n, double& factor, T& offset,
              std::int64_t message_unit, std::int64_t& ierr) {
  ensure_built();
  factor = 1.0;
  offset = 0.0;
  if (n == 1) {
    std::int64_t private_errors = 0;
    const std::int64_t c = unit_class(units[0], private_errors);
    if (private_errors != 0) {
      ++ierr;
      compound_invalid_entry_box(message_unit, n, 1, units[0]);
      return;
    }
    T one, zero;
    si_values(units[0], c, one, zero);
    offset = zero;
    factor = ad::value(one) - ad::value(zero);
    return;
  }
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::int64_t u = units[i - 1];
    const std::int64_t s = signs[i - 1];
    std::int64_t private_errors = 0;
    std::int64_t c = unit_class(u, private_errors);
    if ((s == 2 || s == -2) && c == 4) c = 25;  // a length taken as a head
    if (private_errors != 0) {
      ++ierr;
      compound_invalid_entry_box(message_unit, n, i, u);
      return;
    }
    T one, zero;
    si_values(u, c, one, zero);
    const double d = ad::value(one) - ad::value(zero);
    if (i > 2) offset = 0.0;
    if (d == 0.0) {
      ++ierr;
      compound_zero_factor_box(message_unit, i);
      return;
    }
    T shifted;
    if (s > 0) {
      shifted = zero * factor + offset;
      factor = factor * d;
    } else {
      factor = factor / d;
      shifted = (offset - zero) / d;
    }
    offset = i <= 2 ? shifted : T(0.0);
  }
}

template bool convert<double>(std::int64_t, std::int64_t, const double&, double&, std::int64_t&);
template bool convert<ad::Fwd>(std::int64_t, std::int64_t, const ad::Fwd&, ad::Fwd&, std::int64_t&);
template bool convert<ad::Fwd1>(std::int64_t, std::int64_t, const ad::Fwd1&, ad::Fwd1&, std::int64_t&);
template bool convert<ad::Fwd12>(std::int64_t, std::int64_t, const ad::Fwd12&, ad::Fwd12&, std::int64_t&);
template bool convert<ad::Fwd20>(std::int64_t, std::int64_t, const ad::Fwd20&, ad::Fwd20&, std::int64_t&);
template bool convert<ad::Fwd32>(std::int64_t, std::int64_t, const ad::Fwd32&, ad::Fwd32&, std::int64_t&);
template bool convert_names<double>(std::string_view, std::string_view, std::int64_t&, std::int64_t&, const double&,
                                    double&, std::int64_t&);
template bool convert_names<ad::Fwd>(std::string_view, std::string_view, std::int64_t&, std::int64_t&, const ad::Fwd&,
                                     ad::Fwd&, std::int64_t&);
template void compound<double>(const std::int64_t*, const std::int64_t*, std::int64_t, double&, double&, std::int64_t,
                               std::int64_t&);
template void compound<ad::Fwd>(const std::int64_t*, const std::int64_t*, std::int64_t, double&, ad::Fwd&,
                                std::int64_t, std::int64_t&);

}  // namespace qrorb::units
