// The relative humidity model's report (KAV_HUMIDRPT): the stream's flows, state and enthalpy
// and volume in the internal units named, the relative humidity, vapour pressure and molecular
// weight, then the composition. A unit name fills its 16-character field and the value from
// column 31 overwrites the field's end.
#include <algorithm>
#include <array>
#include <string>

#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/common/report_units8.h"
#include "models/humidity/humid_internal.h"
#include "qrorb/components.h"
#include "qrorb/humidity.h"
#include "qrorb/kavlink.h"
#include "qrorb/units.h"

using namespace qrorb;

namespace {

constexpr double kShownFloor = 1.0e-10;

// The six display names, looked up on the first call.
struct Names {
  std::array<std::string, 6> n;  // mass flow, molar flow, temperature, pressure, enthalpy, volume
};

Names look_up(qr_int& ierr) {
  Names u;
  const char* units[6] = {"LB/H", "LBMOL/H", "F", "PSIA", "M BTU/LBMOL", "FT3/LBMOL"};
  for (int i = 0; i < 6; ++i) {
    std::string shown(16, ' ');
    qr_int code = 0, err = 0;
    KAV_EUCDEF(units[i], shown.data(), &code, &err, static_cast<qr_len>(std::char_traits<char>::length(units[i])),
               16);
    if (err != 0) ierr += 1;
    u.n[static_cast<std::size_t>(i)] = shown;
  }
  return u;
}

// General format with a scale factor of 1: as G12.5 where that is fixed-point, else one digit
// before the point.
std::string g1(double v) {
  const std::string g = fmt::general(v, 12, 5);
  return g.find('E') == std::string::npos ? g : fmt::exponent(v, 12, 5, 1);
}
double floored(double v) { return v < kShownFloor ? 0.0 : v; }

}  // namespace

extern "C" QRORB_API void KAV_HUMIDRPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                                       const qr_int* comps, const char* rptfmt, char* cnames, const void*,
                                       const qr_int* rptunit, qr_int* ierr, qr_len model_len, qr_len descr_len,
                                       qr_len rptfmt_len, qr_len cnames_len) {
  static saved::Saved<Names> kept;
  const Names& u = kept.get([&] { return look_up(*ierr); });
  if (rptfmt_len >= 4 && std::string_view(rptfmt, 4) == "NONE") return;
  const qr_int unit = *rptunit, n = std::max<qr_int>(*nc, 0);
  KAV_PAGE(&unit);
  streams::ReportLine l(unit);
  auto value = [&](const char* label, const std::string& name, const std::string& shown) {
    l.text(2, label).text(17, name).text(31, shown).write();
  };
  l.write();
  l.text(2, "Relative Humidity Model: " + hydraulics::model_shown(model, model_len)).write();
  l.text(2, "Description: " + hydraulics::description(descr, descr_len)).write();
  l.write();
  l.text(32, "Stream").write();
  l.text(32, std::string(10, '-')).write();
  value("Flow rate      ", u.n[0], g1(floored(x[0])));
  value("               ", u.n[1], g1(floored(x[1])));
  l.write();
  value("Temperature    ", "deg " + u.n[2], fmt::general(x[2], 12, 5));
  value("Pressure       ", u.n[3], fmt::general(x[3], 12, 5));
  value("Molar enthalpy ", u.n[4], g1(x[4]));
  value("Molar volume   ", u.n[5], g1(x[5]));
  l.write();
  value("Rel. humidity  ", "%", g1(floored(x[humidity::rh_at(n) - 1])));
  value("Vapor pressure ", u.n[3], g1(x[humidity::pv_at(n) - 1]));
  l.write();
  value("Molecular wt.  ", "", g1(x[humidity::mw_at(n) - 1]));
  l.write();
  l.write();
  l.text(8, "Composition").text(32, "Mole frac.").write();
  l.text(2, std::string(25, '-')).text(32, std::string(10, '-')).write();
  KAV_COMPNAME(&n, comps, cnames, ierr, cnames_len);
  for (qr_int i = 1; i <= n; ++i) {
    l.text(2, std::string_view(cnames + (i - 1) * cnames_len, static_cast<std::size_t>(cnames_len)));
    l.text(32, fmt::fixed(x[6 + i - 1], 10, 6)).write();
  }
}
