// The linear gain model's report: the inputs (MV) and outputs (CV) with their labels; gains and
// biases are not shown.
#include "models/common/block_report.h"
#include "models/common/report_format.h"
#include "qrorb/economics.h"

namespace {

// Must equal the width label_table pads to in lgm_instance.cpp, because the labels arrive as one
// unseparated string.
constexpr qr_len kLabel = 12;

// Label j starts at (j - 1) * 12, so the third begins at character 24. With n of 0 only the
// headings are printed.
void table(qr_int unit, const char* title, const char* value_title, const char* labels, qr_int n,
           const double* values) {
  using namespace qrorb::blocks;
  ReportLine l(unit);
  l.text(6, title).text(22, value_title).write();
  l.text(2, std::string(16, '-')).text(20, std::string(12, '-')).write();
  for (qr_int j = 1; j <= n; ++j)
    l.text(2, shown(labels + (j - 1) * kLabel, kLabel)).text(20, g12_scaled(values[j - 1])).write();
}

}  // namespace

extern "C" QRORB_API void KAV_LGMRPT(const char* model, const char* descr, const char* rptfmt, const double* x,
                                     const qr_int* nu, const qr_int* ny, const char* mv_labels, const char* cv_labels,
                                     const void*, const qr_int* unit, const void*, qr_len model_len, qr_len descr_len,
                                     qr_len rptfmt_len) {
  using namespace qrorb::blocks;
  // Leaves before the heading, so a report switched off writes nothing at all.
  if (is_none(rptfmt, rptfmt_len)) return;
  heading(*unit, "LGM", model, model_len, descr, descr_len);
  empty_lines(*unit, 3);
  table(*unit, "MV Label", "MV Value", mv_labels, *nu, x);
  empty_lines(*unit, 2);
  // The outputs follow the inputs in x: with NU=2 the first is x[2]. A negative count is taken as
  // 0 to keep the pointer from moving before x.
  table(*unit, "CV Label", "CV Value", cv_labels, *ny, x + (*nu > 0 ? *nu : 0));
}
