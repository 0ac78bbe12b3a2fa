// The packed column's report (KAV_PACDPRPT): the section's pressure drop, the drop per unit of
// packed depth in the depth's unit, the depth, the flow and capacity parameters.
#include <string>

#include "framework/nearest_code.h"
#include "models/common/report_line.h"
#include "models/common/report_units8.h"
#include "models/hydraulics/pacdp_internal.h"
#include "qrorb/hydraulics.h"
#include "qrorb/kavlink.h"

using namespace qrorb;
using namespace qrorb::hydraulics;

extern "C" QRORB_API void KAV_PACDPRPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                                       const qr_int* depth_unit, const char* rptfmt, const qr_int* rptunit,
                                       qr_int* ierr, qr_len model_len, qr_len descr_len) {
  // Both unit names are looked up before the NONE test, so anything the lookups do to *ierr
  // happens even when no report is printed.
  const std::string pres = internal_unit8("PSIA", *ierr), len = unit8(*depth_unit, *ierr);
  // No length comes with rptfmt, so it must hold at least four readable characters.
  if (std::string_view(rptfmt, 4) == "NONE") return;
  // Slots count from 1 and x from 0: with NC = 2, DP_TOTAL (25) is x[28].
  auto at = [&](qr_int k) { return x[2 * *nc + k - 1]; };
  // Rounded as in the residual rows, so the heading names the fit that was used; any other code
  // gets an empty heading.
  const qr_int code = framework::nearest_code(at(pacdp::kPackType));
  const qr_int unit = *rptunit;
  KAV_PAGE(&unit);
  streams::ReportLine l(unit);
  l.write();
  l.text(2, "Packed Column Pressure Drop: " + model_shown(model, model_len)).write();
  l.text(2, "Description:                 " + description(descr, descr_len)).write();
  l.write();
  heading(unit, code == 1 ? "Dumped Packing" : code == 2 ? "Structured Packing" : "");
  l.write();
  l.text(2, "Total Pressure Drop:").value(30, at(pacdp::kDpTotal)).text(43, " " + pres).write();
  // Values are printed from x unconverted; depth_unit only chooses the text beside them.
  l.text(2, "Pressure Drop per " + len + ":").value(30, at(pacdp::kDpPerDepth)).text(43, " " + pres).write();
  l.text(2, "Packed Depth:").value(30, at(pacdp::kDepth)).text(43, " " + len).write();
  l.write();
  l.text(2, "Flow Parameter:     ").value(30, at(pacdp::kFlowParam)).write();
  l.text(2, "Capacity Parameter: ").value(30, at(pacdp::kCapParam)).write();
}
