// The measurement model's report: the selected data source, then per measurement its tag name or
// description with the measured value, the calculated value, the bias and the multiplier, a line
// of unit names, and the weighted error where the measurement has one.
#include <string>
#include <string_view>

#include "framework/fixed_format.h"
#include "models/common/block_report.h"
#include "models/common/real_code.h"
#include "models/common/report_format.h"
#include "models/common/text_fields.h"
#include "models/measurement/meas_layout.h"
#include "qrorb/measurement.h"

namespace {

using qrorb::blocks::g12;
using qrorb::blocks::ReportLine;

using qrorb::models::blank;

// The table is one run of fixed-width texts and i counts from 1: with len 24, entry 3 starts at
// character 48. The view keeps the padding and points into the caller's table.
std::string_view entry(const char* table, qr_len len, qr_int i) {
  return {table + (i - 1) * len, static_cast<std::size_t>(len)};
}

// Values below 1e-10 in magnitude show as 0.
std::string value(const double* x, qr_int pos) { return g12(qrorb::blocks::shown_value(x[pos - 1], 1.0e-10)); }

std::string in_parentheses(std::string_view unit) { return "(" + qrorb::box::shown(unit) + ")"; }

}  // namespace

extern "C" QRORB_API void KAV_MEASRPT(const char* model, const char* descr, const double* x, const qr_int* nm,
                                      const qr_int* ns, const char* descriptions, const char* tagnames,
                                      const char* punit, const char* munit, const qr_int* mp, const qr_int* pc,
                                      const qr_int* we, const char* rptfmt, const void*, const qr_int* unit,
                                      const void*, const void*, qr_len model_len, qr_len descr_len,
                                      qr_len descriptions_len, qr_len tag_len, qr_len punit_len, qr_len munit_len) {
  using namespace qrorb::blocks;
  // The format word arrives without a length argument, so the test is given 4 characters to look
  // at. It precedes the heading, so a suppressed report writes nothing at all.
  if (starts_none(rptfmt, 4)) return;
  const qr_int u = *unit;
  heading(u, "Measurement model ", model, model_len, descr, descr_len, "Description : ");
  ReportLine l(u);
  qr_int k = 1;
  if (*ns > 1) {
    // With several sources x[0] holds the source selector. The code k made from it indexes the
    // text tables and x below, hence the bounds 1 and *ns.
    k = nearest_code(x[0], 1, *ns);
    empty_lines(u, 2);
    l.text(2, "Measurement from data source :").integer(35, k, 3).write();
  }
  empty_lines(u, 2);
  l.text(2, "Description")
      .text(20, "Meas value")
      .text(35, "Calc value")
      .text(52, "Bias")
      .text(65, "Multiplier")
      .write();
  qrorb::measurement::MeasCursor cursor({*nm, *ns, *mp, *pc, we});
  for (qr_int j = 1; j <= *nm; ++j) {
    const auto b = cursor.next();
    // Tags and descriptions hold nm entries for each source, one source after another: with nm =
    // 4, k = 2 and j = 3 the entry is 7. The unit tables have no such source dimension and go by j
    // alone.
    const qr_int at = j + (k - 1) * *nm;
    const std::string_view tag = entry(tagnames, tag_len, at), text = entry(descriptions, descriptions_len, at);
    const std::string_view plant = entry(punit, punit_len, j), mdl = entry(munit, munit_len, j);
    empty_lines(u, 1);
    l.text(2, qrorb::box::shown(blank(tag) ? text : tag));
    // The measured values of one measurement lie side by side by source, so source k is k - 1 past
    // the first. Without a calculated variable (b.calc not positive) the model's own variable is
    // shown, and the line below then takes the model's unit.
    l.text(20, value(x, b.first + k - 1))
        .text(35, value(x, b.calc > 0 ? b.calc : b.model))
        .text(50, value(x, b.bias));
    if (b.mult > 0) l.text(65, value(x, b.mult));
    l.write();
    // A blank tag has already put the description on the line above, so it is not repeated here.
    if (!blank(tag)) l.text(2, qrorb::box::shown(text));
    l.text(20, in_parentheses(plant))
        .text(35, in_parentheses(b.calc > 0 ? plant : mdl))
        .text(50, in_parentheses(plant));
    l.write();
    // Weight codes other than 1 and 2 get no error line. The weight goes through g12 directly, so
    // one below 1e-10 is not shown as 0 as the other values are.
    if (we[j - 1] == 1 || we[j - 1] == 2) {
      l.text(5, we[j - 1] == 1 ? "Weighted error" : "Weighted squared error")
          .text(50, value(x, b.error))
          .text(65, g12(x[b.weight - 1]))
          .write();
    }
  }
}
