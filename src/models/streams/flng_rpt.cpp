// The flange's report: the heading and one table of the ORB stream (flows, temperature,
// pressure, enthalpy, molar volume), with the phase and free-water columns of the flash block.
// Nothing of the SELVA side is printed.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/streams/flng_internal.h"
#include "qrorb/components.h"
#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"

namespace qrorb::streams::flange {
namespace {

// Magnitude below which small_as_zero gives 0. The test is strict, so 1e-5 itself is kept.
constexpr double kSmall = 1e-5;

// The units' names, found on the first call.
const StreamUnitNames& flange_report_units() {
  static saved::Saved<StreamUnitNames> units;
  return units.get(stream_unit_names);
}

// Works on the magnitude, so -3e-6 becomes 0.0 while -2e-5 stays. A NaN fails the comparison and
// passes through unchanged, so it still shows in the table.
double small_as_zero(double v) { return std::fabs(v) < kSmall ? 0.0 : v; }

}  // namespace
}  // namespace qrorb::streams::flange

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::flange;

// Reads the stream's values out of x at the positions layout() gives for the flange type,
// component count, volume flow, phase code, efficiency and free water. All flows and fractions are
// worked out first, then the format decides how much is written: nothing, a short table or the
// full one. x is only read; ierr is handed to the unit name lookups and is not reset here.
extern "C" QRORB_API void KAV_FLNGRPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                                      const qr_int* comps, const void*, const qr_int* phase, const qr_int* nfw,
                                      const char* rptfmt, const qr_int* gen_opt, const qr_int* massunit,
                                      const qr_int* volunit, const double* massfac, const double* volfac,
                                      const qr_int* fltype, const void*, const qr_int* rptunit, const void*,
                                      qr_int* ierr, qr_len model_len, qr_len descr_len) {
  const StreamUnitNames& u = flange_report_units();
  const std::string mass_name = unit_name(*massunit, *ierr);
  const bool vol = *volunit > 0;
  // Without a volume unit (0 or less) the name stays empty, the layout is asked for no volume flow
  // and the volume row is left out.
  const std::string vol_name = vol ? unit_name(*volunit, *ierr) : std::string();
  // Must come before layout(): an unknown type or a negative count ends the report with nothing
  // printed.
  if (!valid_type(*fltype) || *nc < 0) return;
  const qr_int n = *nc, efficiency = gen_opt[GEN_OPT_FLASH_EFF];
  const Layout p = layout(*fltype, n, vol, *phase, efficiency, *nfw);
  // Layout positions count from 1, so X(1) is x[0]. Position 0 would read in front of x, hence the
  // tests on vol, p.flash and water before optional words are read.
  auto X = [&](qr_int pos) { return x[pos - 1]; };
  const bool water = p.flash && *nfw > 0;

  // Phase fractions of type 2; the arguments the phase code leaves unread get dummy cells.
  double vf = 0.0, wf = 0.0;
  if (*fltype == 2) {
    // A cell for each word the layout lacks: the phase code keeps KAV_FLASHAB1 from reading it.
    static const double zeros[1] = {0.0};
    auto at = [&](qr_int pos) { return pos > 0 ? &x[pos - 1] : zeros; };
    const double* vfugc = at(p.v.fugc);
    const qr_int fw_vle = gen_opt[GEN_OPT_FREE_WATER_VLE];
    KAV_FLASHAB1(phase, nfw, at(p.vfrac), at(p.wfrac), at(p.mvapf), &fw_vle, at(p.wvp), at(p.o_pres), vfugc,
                 at(p.o_comp), &vf, &wf);
  }

  // The cut is made before the mole flow is used below: outside type 2 a flow of 4e-6 also gives a
  // mass and a volume of exactly 0.
  const double mole = small_as_zero(X(p.o_mole));
  double mass = 0.0, volume = 0.0;
  // Type 2 carries its mass and volume flows in x. For the others they are derived from the mole
  // flow: a molecular weight of 18, a factor of 1 and 10 moles give a mass of 180.
  if (*fltype == 2) {
    mass = small_as_zero(X(p.o_mass));
    if (vol) volume = small_as_zero(X(p.o_volu));
  } else {
    double mw = 0.0;
    KAV_STREAMMW(nc, comps, &x[p.o_comp - 1], &mw);
    mass = mw * *massfac * mole;
    if (vol) volume = *volfac * mole * X(p.o_mvol);
  }
  const double vmole = p.flash ? small_as_zero(X(p.v.mole)) : 0.0;
  const double lmole = p.flash ? small_as_zero(X(p.l.mole)) : 0.0;
  const double wmole = water ? small_as_zero(X(p.wmole)) : 0.0;

  // The call carries no length for RPTFMT: its first four characters decide.
  const std::string_view head(rptfmt, 4);
  // Tested only after the values are worked out, but before the first line is written. A head
  // other than NONE or FULL gives the short table.
  if (head == "NONE") return;
  const bool full = head == "FULL";
  const qr_int unit = *rptunit;
  // A negative length is taken as 0; cast straight to size_t it would become a huge one.
  report_heading(unit, "Flange", std::string_view(model, static_cast<std::size_t>(model_len > 0 ? model_len : 0)),
                 std::string_view(descr, static_cast<std::size_t>(descr_len > 0 ? descr_len : 0)));

  ReportLine l(unit);
  const std::string blank15(15, ' ');
  // The rows both tables share. `columns` is 1 for the feed alone, 3 with two phases, 4 with free
  // water as well; only the mole row has phase values, since mass and volume are held for the feed
  // alone.
  auto flows = [&](int columns) {
    l.text(2, "Flow rate      ").text(17, mass_name).value(31, mass).write();
    if (vol) l.text(2, blank15).text(17, vol_name).value(31, volume).write();
    l.text(2, blank15).text(17, u.mole).value(31, mole);
    if (columns >= 3) l.value(43, vmole).value(55, lmole);
    if (columns >= 4) l.value(67, wmole);
    l.write();
    blank_lines(unit, 1);
    l.text(2, "Temperature    ").text(17, "deg " + u.temp).value(31, X(p.o_temp)).write();
    l.text(2, "Pressure       ").text(17, u.pres).value(31, X(p.o_pres)).write();
  };

  if (!p.flash) {
    blank_lines(unit, 1);
    l.text(34, "Feed").write();
    l.text(32, std::string(10, '-')).write();
    flows(1);
    // Type 2 with a single phase shortens the table unless the format is FULL.
    if (*fltype == 2 && !full) return;
    blank_lines(unit, 1);
    l.text(2, "Molar enthalpy ").text(17, u.enth).value(31, X(p.o_enth)).write();
    l.text(2, "Molar volume   ").text(17, u.mvol).value(31, X(p.o_mvol)).write();
    return;
  }

  // At phase code -2 the first two phase columns are both liquids.
  const bool ll = *phase == -2;
  blank_lines(unit, 1);
  l.text(34, "Feed");
  if (*nfw > 0)
    l.text(46, "Vapor").text(58, "Liquid").text(70, "Water");
  else if (ll)
    l.text(45, "Liquid1").text(57, "Liquid2");
  else
    l.text(46, "Vapor").text(58, "Liquid");
  l.write();
  // Rules start at columns 32, 44, 56 and, with water, 68: one to the right of the value fields at
  // 31, 43, 55 and 67.
  for (int i = 0; i < (water ? 4 : 3); ++i) l.text(32 + 12 * i, std::string(10, '-'));
  l.write();
  flows(water ? 4 : 3);
  // The short form of a flashed table ends with the pressure row; vf and wf are printed only below
  // this point.
  if (!full) return;
  blank_lines(unit, 1);
  l.text(2, ll ? "Liquid1 fraction   " : "Vapor fraction     ").value(31, vf).write();
  if (water) l.text(2, "Water fraction     ").value(31, wf).write();
  if (efficiency == 1) {
    blank_lines(unit, 1);
    l.text(2, "Murphree efficiency").value(31, X(p.feff)).write();
  }
  blank_lines(unit, 1);
  l.text(2, "Molar enthalpy ").text(17, u.enth).value(31, X(p.o_enth)).value(43, X(p.v.enth)).value(55, X(p.l.enth));
  if (water) l.value(67, X(p.wenth));
  l.write();
  l.text(2, "Molar volume   ").text(17, u.mvol).value(31, X(p.o_mvol)).value(43, X(p.v.mvol)).value(55, X(p.l.mvol));
  if (water) l.value(67, X(p.wmvol));
  l.write();
  // Goes in the water column (67), the only one it belongs to. The test also keeps p.wvp from
  // being read where there is no free water.
  if (water) {
    blank_lines(unit, 1);
    l.text(2, "Vapor pressure ").text(20, u.pres).value(67, X(p.wvp)).write();
  }
}
