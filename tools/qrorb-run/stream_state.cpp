/*
 * Brings stated values to absolute units with value_in() and tests flow, temperature, pressure and
 * amounts in that order. The first broken test throws through fail(), so one message comes out. A
 * unit that does not convert skips its test.
 */
#include "stream_state.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "kit/unit_conversion.h"
#include "statement_words.h"

namespace qrorb::run {
namespace {

// Ten digits keep a small miss visible: a sum of 1.000002 would print as 1 with six.
std::string stated_number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

std::optional<double> value_in(double value, const std::string& from, const std::string& to) {
  const std::optional<kit::Conversion> c = kit::unit_conversion(from, to);
  if (!c) return std::nullopt;
  return (*c)(value);
}

void check_stated_stream(const Statement& st, const StatedStream& s, FlowRule rule) {
  if (rule == FlowRule::above_zero && !(s.flow > 0.0)) fail(st, "the flow must be above 0: " + s.flow_word);
  if (rule == FlowRule::not_negative && s.flow < 0.0) fail(st, "the flow must not be negative: " + s.flow_word);
  // A state below absolute zero or at no pressure has no phases to be in; the registry gives the
  // absolute value of a gauge or relative unit.
  if (const auto t = value_in(s.t, s.t_unit, "K"); t && !(*t > 0.0))
    fail(st, "the temperature must lie above absolute zero: " + s.t_word + " " + s.t_unit);
  if (const auto p = value_in(s.p, s.p_unit, "PA"); p && !(*p > 0.0))
    fail(st, "the pressure must lie above 0 absolute: " + s.p_word + " " + s.p_unit);
  double sum = 0.0;
  for (std::size_t i = 0; i < s.z.size(); ++i) {
    if (s.z[i] < 0.0)
      fail(st, std::string(s.fractions ? "a mole fraction" : "a component flow") +
                   " below 0: " + (i < s.names.size() ? s.names[i] + " " : std::string()) + stated_number(s.z[i]));
    sum += s.z[i];
  }
  // Rounded input must still be close: three times 0.3333 gives 0.9999 and is refused. Component
  // flows skip this test.
  if (s.fractions && std::abs(sum - 1.0) > 1e-6)
    fail(st, "the mole fractions do not sum to 1: they sum to " + stated_number(sum));
}

}  // namespace qrorb::run
