// The electric motor's report: heading, then one line per variable with its label, unit and value
// (1PE12.5 at column 31, over the last two characters of a 16-character unit name).
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "qrorb/kavlink.h"
#include "qrorb/motor.h"
#include "qrorb/units.h"

namespace qrorb::drives::motor {
namespace {

using UnitFields = std::array<std::string, 5>;
constexpr std::size_t kUnitWidth = 16;

// The five unit names, kept between calls: a unit the registry lacks leaves its field as it was
// (blank before its first use).
UnitFields& unit_fields() {
  static saved::Saved<UnitFields> fields;
  return fields.get([] {
    UnitFields u;
    u.fill(std::string(kUnitWidth, ' '));
    return u;
  });
}

void look_up(const qr_int* unit, std::string& field, qr_int& ierr) {
  char name[kUnitWidth];
  std::memcpy(name, field.data(), kUnitWidth);
  KAV_EUCUNIT(unit, name, &ierr, kUnitWidth);
  field.assign(name, kUnitWidth);
}

void value_line(qr_int unit, std::string_view label, std::string_view units, double v) {
  streams::ReportLine l(unit);
  l.text(2, label).text(17, units).text(31, fmt::exponent(v, 12, 5, 1)).write();
}

}  // namespace
}  // namespace qrorb::drives::motor

using namespace qrorb;

extern "C" QRORB_API void KAV_MOTORRPT(const char* model, const char* descr, const double* x, const char* rptfmt,
                                       const qr_int* unit_motor_power, const qr_int* unit_output_power,
                                       const qr_int* unit_motor_speed, const qr_int* unit_output_speed,
                                       const qr_int* unit_torque, const void*, const qr_int* rptunit, const void*,
                                       qr_int* ierr, qr_len model_len, qr_len descr_len, qr_len rptfmt_len) {
  using namespace qrorb::drives::motor;
  auto& u = unit_fields();
  const qr_int* units[5] = {unit_motor_power, unit_output_power, unit_motor_speed, unit_output_speed, unit_torque};
  for (int i = 0; i < 5; ++i) look_up(units[i], u[static_cast<std::size_t>(i)], *ierr);
  if (rptfmt_len >= 4 && std::string_view(rptfmt, 4) == "NONE") return;

  const qr_int out = *rptunit;
  KAV_PAGE(&out);
  box::line(out, "");
  const qr_int nlen = KAV_STRLEN(model, model_len);
  box::line(out, " MOTOR: " + (nlen > 0 ? std::string(model, static_cast<std::size_t>(nlen)) : std::string()));
  // At least one character of the description, even a blank one.
  const qr_int dlen = descr_len > 0 ? std::max<qr_int>(KAV_STRLENB(descr, nullptr, descr_len), 1) : 0;
  box::line(out, " Description: " + std::string(descr, static_cast<std::size_t>(dlen)));
  streams::blank_lines(out, 2);
  auto X = [&](int i) { return x[i - 1]; };
  value_line(out, "Motor power  ", u[0], X(1));
  value_line(out, "Output Power ", u[1], X(9));
  streams::blank_lines(out, 1);
  value_line(out, "Motor speed  ", u[2], X(2));
  value_line(out, "Output speed ", u[3], X(3));
  streams::blank_lines(out, 2);
  value_line(out, "Voltage     ", "Volts", X(5));
  streams::blank_lines(out, 1);
  value_line(out, "Current     ", "Amps ", X(6));
  streams::blank_lines(out, 1);
  value_line(out, "Power factor", "pct", X(7));
  streams::blank_lines(out, 1);
  value_line(out, "Efficiency  ", "pct", X(8));
  streams::blank_lines(out, 2);
  value_line(out, "Gearbox ratio ", "Out/In", X(4));
  streams::blank_lines(out, 1);
  value_line(out, "Torque        ", u[4], X(10));
}
