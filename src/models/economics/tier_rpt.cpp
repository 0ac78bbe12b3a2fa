// The tier model's report: the total, then each tier's amount and width.
#include <string>

#include "framework/fixed_format.h"
#include "models/common/block_report.h"
#include "models/common/report_format.h"
#include "qrorb/economics.h"

extern "C" QRORB_API void KAV_TIERRPT(const char* model, const char* descr, const double* x, const qr_int* n,
                                      const qr_int* smooth, const double* e, const char* rptfmt, const qr_int* unit,
                                      qr_len model_len, qr_len descr_len) {
  using namespace qrorb::blocks;
  if (starts_none(rptfmt, 4)) return;
  const qr_int u = *unit;
  heading(u, "Tier", model, model_len, descr, descr_len);
  ReportLine l(u);
  if (*smooth == 1) {
    empty_lines(u, 1);
    l.text(10, "Smoothing Factor = " + g12_scaled(*e)).write();
  }
  empty_lines(u, 3);
  l.text(23, "Rate").text(39, "Limit").write();
  l.text(21, std::string(10, '-')).text(37, std::string(10, '-')).write();
  empty_lines(u, 1);
  // A total below 1e-6 (a negative one too) shows as 0; a tier only by its magnitude.
  l.text(10, "Total ").text(20, g12_scaled(x[0] < 1.0e-6 ? 0.0 : x[0])).write();
  const qr_int nl = *n;
  for (qr_int k = 1; k <= nl + 1; ++k) {
    empty_lines(u, 1);
    l.text(10, "Tier " + qrorb::fmt::int_field(k, 2)).text(20, g12_scaled(shown_value(x[k], 1.0e-6)));
    auto limit = [&](qr_int j) { return x[nl + 1 + j]; };
    if (k == 1 && nl >= 1) l.text(36, g12_scaled(limit(1)));
    if (k >= 2 && k <= nl) l.text(36, g12_scaled(limit(k) - limit(k - 1)));
    l.write();
  }
}
