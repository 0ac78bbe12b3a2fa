// The search for the temperature at which a rising molar enthalpy meets a value
// (kit::temperature_where): bracketed out from a start, never at or below absolute zero, and past
// a property call that fails on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/stream_properties.h"

namespace {

using qrorb::kit::Int;
using qrorb::kit::temperature_where;

constexpr double kAbsoluteZeroF = -459.67;

struct SearchCase {
  std::string name;
  std::function<double(double, Int&)> enthalpy;
  double h, start;
  std::optional<double> root;  // none: no temperature above absolute zero meets h
};

// Enthalpy that rises above absolute zero and, as the property calls do, gives values without an
// error below it that no longer rise (here they rise again away from it, mirrored about it).
double mirrored(double t, Int&) { return (t - kAbsoluteZeroF) * (t - kAbsoluteZeroF); }
double mirrored_at(double t) {
  Int err = 0;
  return mirrored(t, err);
}
double linear(double t, Int&) { return t; }

TEST(TemperatureSearch, BracketsTheRootAboveAbsoluteZero) {
  const std::vector<SearchCase> cases = {
      // Steps down from 150 F reach -625 F, where the mirrored enthalpy lies above h again: the
      // root near absolute zero was never bracketed.
      {"root near absolute zero, values below it without an error", mirrored, mirrored_at(-400.0), 150.0, -400.0},
      // The call fails below -450 F; the step to -625 F is narrowed until it lands above that.
      {"root above a failing range",
       [](double t, Int& err) {
         if (t < -450.0) ++err;
         return t;
       },
       -420.0, 150.0, -420.0},
      // A failing range on the way up, below the root.
      {"failing range below the root on the way up",
       [](double t, Int& err) {
         if (t > 500.0) ++err;
         return t;
       },
       490.0, 0.0, 490.0},
      // Every value above absolute zero lies above h: none, and no root below absolute zero.
      {"no root above absolute zero", mirrored, -10.0, 150.0, std::nullopt},
      // A rising enthalpy meets h only below absolute zero: none (the steps reached -625 F).
      {"root only below absolute zero", linear, -500.0, 150.0, std::nullopt},
      // Plain cases either way of the start.
      {"root above the start", [](double t, Int&) { return 2.0 * t; }, 1000.0, 150.0, 500.0},
      {"root below the start", [](double t, Int&) { return 2.0 * t; }, -200.0, 150.0, -100.0},
      {"call failing at the start",
       [](double, Int& err) {
         ++err;
         return 0.0;
       },
       1.0, 150.0, std::nullopt},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> t = temperature_where(c.enthalpy, c.h, c.start, kAbsoluteZeroF);
    EXPECT_EQ(t.has_value(), c.root.has_value()) << (t ? *t : NAN);
    if (t && c.root) {
      EXPECT_NEAR(*t, *c.root, 1e-3);
    }
  }
}

// The start itself at or below absolute zero gives none, without a call.
TEST(TemperatureSearch, StartAtAbsoluteZeroGivesNone) {
  int calls = 0;
  auto counted = [&](double t, Int&) { return ++calls, t; };
  EXPECT_FALSE(temperature_where(counted, 0.0, kAbsoluteZeroF, kAbsoluteZeroF));
  EXPECT_FALSE(temperature_where(counted, 0.0, -600.0, kAbsoluteZeroF));
  EXPECT_EQ(calls, 0);
}

}  // namespace
