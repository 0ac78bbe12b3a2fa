// The multiple-source selector's report: each outlet with the inlet description of the source the
// selector's integer part names, and the outlet's value.
#include <string>

#include "models/common/block_report.h"
#include "models/common/real_code.h"
#include "models/common/report_format.h"
#include "models/measurement/msrc_layout.h"
#include "qrorb/measurement.h"

extern "C" QRORB_API void KAV_MSRCRPT(const char* model, const char* descr, const qr_int* n, const qr_int* m,
                                      const char* inlets, const char* outlets, const qr_int* ld, const void*,
                                      const qr_int* layout, const double* x, const char* rptfmt, const void*,
                                      const qr_int* unit, const void*, qr_len model_len, qr_len descr_len,
                                      qr_len inlet_len, qr_len outlet_len, qr_len rptfmt_len) {
  using namespace qrorb::blocks;
  if (is_none(rptfmt, rptfmt_len)) return;
  const qr_int u = *unit;
  heading(u, "Multiple Source", model, model_len, descr, descr_len);
  empty_lines(u, 1);
  ReportLine l(u);
  l.text(2, "Outlet Description").text(28, "Inlet Description").text(56, "Outlet Value").write();
  const std::string dashes(18, '-');
  l.text(2, dashes).text(28, dashes).text(56, dashes).write();
  const qrorb::measurement::SelectorLayout lay{*n, *m, *layout};
  if (!lay.valid()) return;
  // The selector's integer part names the source shown; one outside 1..n shows the nearest.
  const qr_int q = *n >= 1 ? truncated_code(x[0], 1, *n) : 0;
  for (qr_int o = 1; o <= *m; ++o) {
    l.text(2, std::string(outlets + (o - 1) * outlet_len, static_cast<std::size_t>(outlet_len)));
    if (q >= 1)
      l.text(28, std::string(inlets + ((o - 1) + (q - 1) * *ld) * inlet_len, static_cast<std::size_t>(inlet_len)));
    l.text(56, g12(x[lay.outlet(o) - 1])).write();
  }
}
