// The turbine's report (KAV_TURBRPT): powers and efficiency, the inlet, gland and exhaust
// summaries, the pressure difference and ratio, the exhaust liquid fraction and, under "FULL",
// the maximum-mass, reference and design data with the design power curve. It prints the
// variables as the host hands them over.
#include <algorithm>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/common/report_units16.h"
#include "models/turbines/turbine_layout.h"
#include "qrorb/kavlink.h"
#include "qrorb/turbine.h"

namespace qrorb::turbines {
namespace {

using models::pe12;
using models::small_flow;
using streams::ReportLine;

// The internal units' names, looked up on the first call.
struct InternalNames {
  std::string mole, temp, pres;
};

// The names of the unit-number arguments, kept from the last call that found them.
struct ArgumentNames {
  std::string power, mass, speed;
};

std::string blank_name() { return std::string(models::kUnitName, ' '); }

const InternalNames& internal_names(qr_int& ierr) {
  static saved::Saved<InternalNames> saved;
  if (!saved.ready()) {
    InternalNames& n = saved.value();
    n = {blank_name(), blank_name(), blank_name()};
    models::internal_unit_name("LBMOL/H", n.mole, ierr);
    models::internal_unit_name("F", n.temp, ierr);
    models::internal_unit_name("PSIA", n.pres, ierr);
    saved.set_ready();
  }
  return saved.value();
}

ArgumentNames& argument_names() {
  static saved::Saved<ArgumentNames> saved;
  return saved.get([] { return ArgumentNames{blank_name(), blank_name(), blank_name()}; });
}

// A name without trailing blanks, at least one character.
std::string trimmed_name(const std::string& s) {
  const std::string t = streams::trimmed(s);
  return t.empty() ? std::string(" ") : t;
}

}  // namespace
}  // namespace qrorb::turbines

using namespace qrorb;
using namespace qrorb::turbines;

extern "C" QRORB_API void KAV_TURBRPT(const char* model, const char* descr, const double* x, const char* rptfmt,
                                      const qr_int* iopt, const qr_int* nc, const void*, const double* coef,
                                      const qr_int* power_unit, const qr_int* mass_unit, const qr_int* speed_unit,
                                      const qr_int* phase, const void*, const void*, const qr_int* rptunit,
                                      qr_int* ierr, qr_len model_len, qr_len descr_len, qr_len rptfmt_len) {
  const InternalNames& u = internal_names(*ierr);
  ArgumentNames& a = argument_names();
  models::unit_display_name(*power_unit, a.power, *ierr);
  models::unit_display_name(*mass_unit, a.mass, *ierr);
  models::unit_display_name(*speed_unit, a.speed, *ierr);
  if (*nc < 0) return;
  const Options o = options_of(iopt);
  // The report reads no flash block beyond the exhaust's liquid fraction: no Murphree slot moves it.
  const Layout p = layout(*nc, o, *phase, false);
  const std::string_view fmt(rptfmt, static_cast<std::size_t>(std::clamp<qr_len>(rptfmt_len, 0, 4)));
  if (fmt == "NONE") return;
  const qr_int unit = *rptunit;
  auto X = [&](qr_int pos) { return x[pos - 1]; };
  auto blank = [&] { ReportLine(unit).write(); };
  auto line = [&](std::string_view label, std::string_view text, double v) {
    ReportLine(unit).text(2, label).text(17, text).text(31, pe12(v)).write();
  };
  const std::string deg = "deg " + u.temp;
  KAV_PAGE(&unit);
  blank();
  const std::string name(model, static_cast<std::size_t>(std::max<qr_len>(model_len, 0)));
  const std::string text(descr, static_cast<std::size_t>(std::max<qr_len>(descr_len, 0)));
  ReportLine(unit).text(2, (o.gland ? "Turbine Model: " : "Expander Model:") + name).write();
  ReportLine(unit).text(2, "Description: " + text).write();
  blank();
  blank();
  line("Speed", a.speed, X(p.speed));
  line("Brake Power", a.power, X(p.brake));
  line("Power @design", a.power, X(p.pdesign));
  line("Power @actual", a.power, X(p.pactual));
  line("Power factor", "", X(p.pfactor));
  line("Power losses", a.power, X(p.losses));
  line("Power Bias", a.power, X(p.bias));
  line("Isen. Effic.", "pct", X(p.eff));
  blank();
  line("Inlet Rate", a.mass, X(p.in.mass));
  line("Inlet Rate", u.mole, X(p.in.mole));
  line("Inlet Temp", deg, X(p.in.temp));
  line("Inlet Pres", u.pres, X(p.in.pres));
  if (o.gland) {
    blank();
    line("Gland Rate", a.mass, small_flow(X(p.gl.mass)));
    line("               ", u.mole, small_flow(X(p.gl.mole)));
    line("Gland Temp", deg, X(p.gl.temp));
    line("Gland Pres", u.pres, X(p.gl.pres));
  }
  blank();
  line("Exhaust Rate", a.mass, X(p.ex.mass));
  line("               ", u.mole, X(p.ex.mole));
  line("Exhaust Temp", deg, X(p.ex.temp));
  line("Exhaust Pres", u.pres, X(p.ex.pres));
  if (o.pdiff || o.pratio) blank();
  if (o.pdiff) line("Delta Pres", "", X(p.pdiff));
  if (o.pratio) line("Pressure Ratio", "", X(p.pratio));
  if (*phase == 0) {
    blank();
    ReportLine(unit).text(2, "Exhaust liq").text(17, "fraction").text(31, models::e12(X(p.liq_frac))).write();
  }
  if (fmt != "FULL") return;
  blank();
  line("Max mass @ref.", a.mass, X(p.mmax_ref));
  line("Ref. Temp", deg, X(p.ref_temp));
  line("Ref. Pres", u.pres, X(p.ref_pres));
  blank();
  line("Max mass @act.", a.mass, X(p.mmax_act));
  line("Delta max mass", a.mass, X(p.mmax_margin));
  blank();
  line("Design temp", deg, X(p.d_temp));
  line("Design pres", u.pres, X(p.d_pres));
  line("Design exh pres", u.pres, X(p.dexh_pres));
  blank();
  // One record, however long the unit names make it.
  box::line(unit, " Power (" + trimmed_name(a.power) + ") = A + B*Inlet Mass (" + trimmed_name(a.mass) +
                      ") + C*Inlet Mass**2 + D*Inlet Mass**3");
  const char* labels[4] = {"where A = ", "      B = ", "      C = ", "      D = "};
  for (int i = 0; i < 4; ++i) ReportLine(unit).text(2, labels[i]).text(31, pe12(coef[i])).write();
}
