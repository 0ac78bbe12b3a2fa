// Unit names and value fields of the valve's and the turbine's reports.
#include "models/common/report_units16.h"

#include <cmath>

#include "framework/fixed_format.h"
#include "qrorb/units.h"

namespace qrorb::models {

// The look-up gets a local field and its own error count, so success is judged apart from errors
// already in ierr and a failed call cannot spoil `shown`. On success all 16 characters are kept,
// trailing blanks included.
void internal_unit_name(std::string_view name, std::string& shown, qr_int& ierr) {
  std::string field(kUnitName, ' ');
  qr_int code = 0, err = 0;
  KAV_EUCDEF(name.data(), field.data(), &code, &err, static_cast<qr_len>(name.size()), kUnitName);
  ierr += err;
  if (err == 0) shown = field;
}

void unit_display_name(qr_int unit, std::string& shown, qr_int& ierr) {
  std::string field(kUnitName, ' ');
  qr_int err = 0;
  KAV_EUCUNIT(&unit, field.data(), &err, kUnitName);
  ierr += err;
  if (err == 0) shown = field;
}

// 12345.6 gives 1.23456E+04 here and 0.12346E+05 from e12().
std::string pe12(double v) { return fmt::exponent(v, 12, 5, 1); }
std::string e12(double v) { return fmt::exponent(v, 12, 5, 0); }

// -9e-6 becomes a plain 0, 1e-5 itself is kept, and a NaN passes through.
double small_flow(double v) { return std::fabs(v) < 1e-5 ? 0.0 : v; }

}  // namespace qrorb::models
