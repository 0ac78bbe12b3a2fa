// The kettle-bundle block's part of the UA exchanger's report: label from column 2, unit text
// from column 22, value in columns 34 to 45.
#include <string>

#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/exchangers/amax_rows.h"
#include "qrorb/amax.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"

namespace {

using qrorb::streams::ReportLine;

// Prints one kettle-bundle block's results to the report unit, ending with one level bias per pair
// of bundles. KAV_AMAXRPT leaves early for a suppressed report or an unusable bundle count, takes
// the area and length unit names from saved state, and passes its real values to value_line, which
// holds their column layout.
struct UnitNames {
  std::string area, length;
  qr_int errors = 0;
};

// The buffer is read back by its full size of 16, not up to a null, and its trailing blanks are
// trimmed.
std::string display_name(const char* internal, qr_len len, qr_int& ierr) {
  char shown[16];
  qr_int unit = 0;
  KAV_EUCDEF(internal, shown, &unit, &ierr, len, sizeof shown);
  return std::string(qrorb::text::rtrim(qrorb::text::field(shown, sizeof shown)));
}

// A label has 20 columns, 2 to 21, before the unit text begins; the longest used here takes 17.
void value_line(qr_int unit, std::string_view label, std::string_view unit_text, double v) {
  ReportLine(unit).text(2, label).text(22, unit_text).text(34, qrorb::fmt::sci(v, 12, 5)).write();
}

void blank(qr_int unit) { ReportLine(unit).write(); }

}  // namespace

extern "C" QRORB_API void KAV_AMAXRPT(const char* format, const qr_int* orientation, const qr_int* n,
                                      const double* at, const double* ac, const double* au, const double* aer,
                                      const double* d, const double* ltop, const double* lbot, const double* span,
                                      const double* levels, const double*, const double* biases, const qr_int*,
                                      const qr_int* rpt_unit, const qr_int*, qr_int* ierr, const qr_int*,
                                      qr_len format_len) {
  // Only the first four characters count, so a longer word beginning with NONE suppresses the
  // report too.
  if (qrorb::text::field(format, format_len).substr(0, 4) == "NONE") return;
  if (!qrorb::exchangers::amax::valid_count(*n)) return;
  static qrorb::saved::Saved<UnitNames> saved;
  bool looked_up = false;
  const UnitNames& names = saved.get([&] {
    looked_up = true;
    UnitNames u;
    u.area = display_name("FT2", 3, u.errors);
    u.length = display_name("FT", 2, u.errors);
    return u;
  });
  // Lookup errors are added only by the call that ran the lookup; later calls reuse the names
  // without counting them again.
  if (looked_up) *ierr += names.errors;

  const qr_int u = *rpt_unit;
  blank(u);
  ReportLine(u).text(2, "Maximum Heat Transfer Area Calculations").write();
  blank(u);
  blank(u);
  value_line(u, "Total Area       ", names.area, *at);
  value_line(u, "Covered Area     ", names.area, *ac);
  value_line(u, "Uncover Area     ", names.area, *au);
  blank(u);
  value_line(u, "Aeration Factor  ", "", *aer);
  blank(u);
  value_line(u, *orientation == 2 ? "Bundle Length    " : "Bundle Diameter  ", names.length, *d);
  value_line(u, "Bundle Top Level ", "pct", *ltop);
  value_line(u, "Bundle Bot Level ", "pct", *lbot);
  value_line(u, "Level Span       ", names.length, *span);
  blank(u);
  // One digit is enough because valid_count has limited n to 9.
  ReportLine(u).text(2, "Number of Bundles").integer(34, *n, 1).write();
  for (qr_int k = 1; k <= *n; ++k) value_line(u, "Level " + std::to_string(k), "pct", levels[k - 1]);
  // Biases are stored in the order rows() reads them: for three bundles 1-2, 1-3, 2-3, at indices
  // 0, 1, 2.
  qr_int pair = 0;
  for (qr_int i = 1; i <= *n; ++i)
    for (qr_int j = i + 1; j <= *n; ++j) {
      blank(u);
      value_line(u, "Level Bias " + std::to_string(i) + "-" + std::to_string(j), "pct", biases[pair++]);
    }
}
