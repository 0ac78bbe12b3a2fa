// The tray model's report (KAV_TRADPRPT): the section's pressure drop, the heads of one tray and
// the froth height, with the downcomer backup when the downcomer switch is 1. Values as the
// variables hold them, labelled with the internal English pressure and length units.
#include <string>

#include "framework/nearest_code.h"
#include "models/common/report_line.h"
#include "models/common/report_units8.h"
#include "models/hydraulics/phase_rows.h"
#include "models/hydraulics/tradp_internal.h"
#include "qrorb/hydraulics.h"
#include "qrorb/kavlink.h"

using namespace qrorb;
using namespace qrorb::hydraulics;

namespace {

// Prints the tray report line by line to one output unit. The tray type is read from X and
// rounded, which gives the heading and the layout, and the values are then taken from X at the
// layout's positions with no scale factor applied. The format NONE ends the routine before a page
// is started.
const char* tray_heading(qr_int code) {
  switch (code) {
    case 1: return "Valve tray";
    case 2: return "Sieve tray";
    case 3: return "Bubble cap tray";
    default: return "";
  }
}

}  // namespace

extern "C" QRORB_API void KAV_TRADPRPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                                       const qr_int* downcomer, const qr_int* gradient, const char* rptfmt,
                                       const qr_int* rptunit, qr_int* ierr, qr_len model_len, qr_len descr_len) {
  const std::string pres = internal_unit8("PSIA", *ierr), len = internal_unit8("FT", *ierr);
  const tradp::Layout probe{*nc};
  // slot gives positions from 1, while x is indexed from 0.
  auto at = [&](qr_int slot) { return x[probe.slot(slot) - 1]; };
  const qr_int code = framework::nearest_code(at(tradp::kTrayType));
  const tradp::Layout p = tradp::layout(*nc, code, *downcomer, *gradient);
  // Compares exactly four characters, since the length of rptfmt is not passed; the buffer must
  // hold that many.
  if (std::string_view(rptfmt, 4) == "NONE") return;
  const qr_int unit = *rptunit;
  KAV_PAGE(&unit);
  streams::ReportLine l(unit);
  l.write();
  l.text(2, "Tray Pressure Drop: " + model_shown(model, model_len)).write();
  l.text(2, "Description:        " + description(descr, descr_len)).write();
  l.write();
  heading(unit, tray_heading(code));
  l.write();
  l.text(2, "Total Pressure Drop:     ").value(26, at(tradp::kDpTotal)).text(39, " " + pres).write();
  l.text(2, "Pressure Drop per Tray:  ").value(26, at(tradp::kDpTrayS)).text(39, " " + pres).write();
  l.text(2, "Number of Trays:         ").fixed(27, at(tradp::kNTrays), 12, 5).write();
  l.write();
  auto head = [&](const char* label, double v, bool unit_after) {
    l.text(2, label).value(32, v);
    if (unit_after) l.text(45, len);
    l.write();
  };
  head("Total Head of Liquid per Tray: ", at(tradp::kHeadTotalS), true);
  l.text(2, std::string(49, '-')).write();
  head("Dry Tray Liquid Head:          ", at(tradp::kHeadDryS), true);
  head("Clear Liquid Head per Tray:    ", at(tradp::kHeadClearS), true);
  head("Aeration Parameter:            ", at(tradp::kAerationParamS), false);
  l.write();
  head("Froth Height:                  ", at(tradp::kFrothHeightS), true);
  // A downcomer switch of 2 has the block but prints no backup.
  if (*downcomer == 1 && p.downcomer > 0) {
    l.write();
    // The backup is the sixth slot of the block: with NC 2, a sieve tray and no gradient the block
    // starts at 68, so this reads x[72].
    const double backup = x[p.downcomer + 5 - 1];
    // The backup row can solve to a negative value when the level stays below the froth limit; it
    // is shown as 0.
    head("Downcomer Backup:              ", backup < 0.0 ? 0.0 : backup, true);
  }
}
