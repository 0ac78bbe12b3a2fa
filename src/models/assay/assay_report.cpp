// KAV_ASSAYRPT: the volatility pair of an assay slot, then its table "Stream Assay Data": one row
// per truncated cut percentage, one column per kind that is on (TBP, D2887, D86, D1160). The table
// lines are composed in one 80-column buffer, field by field; a row is composed over the line
// before it, each field overwriting what lay there.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/assay/assay_slot_layout.h"
#include "models/common/slot_common.h"
#include "qrorb/assay_slot.h"
#include "qrorb/units.h"

using namespace qrorb;
using slots::Int;

namespace {

constexpr std::size_t kLine = 80, kField = 12;

// Writes text left-aligned into the field of 12 columns from column `col` (1-based), blank-padded
// and cut at the line's end.
void field(std::string& line, Int col, std::string_view text) {
  const auto at = static_cast<std::size_t>(col - 1);
  if (at >= line.size()) return;
  line.replace(at, std::min(kField, line.size() - at),
               fmt::left(text, static_cast<int>(kField)).substr(0, line.size() - at));
}
// Writes text as it stands from column `col`.
void put(std::string& line, Int col, std::string_view text) {
  const auto at = static_cast<std::size_t>(col - 1);
  if (at < line.size()) line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

// One column of the table: the kind's percentages, the first position of its values, its unit.
struct TableColumn {
  const char* heading;
  const char* basis;
  const double* pct;
  Int count;
  Int first;
  Int unit;
  bool tbp;  // TBP's percentages are listed with their repeats
};

void volatility_lines(const double* x, Int p4, Int basis, Int lun, Int& ierr) {
  char name[16];
  Int unit = 0;
  KAV_EUCDEF("F", name, &unit, &ierr, 1, sizeof name);
  std::string l1(42, ' '), l2(42, ' ');
  put(l1, 2, "Volatility      ");
  put(l1, 17, basis == 2 ? "Wtpct" : "Volpct");
  put(l1, 31, fmt::exponent(x[p4 - 1], 12, 5, 1));
  put(l2, 2, "Vol ref temp    ");
  put(l2, 17, "deg " + std::string(name, sizeof name));
  put(l2, 31, fmt::exponent(x[p4], 12, 5, 1));
  box::line(lun, "");
  box::line(lun, l1);
  box::line(lun, l2);
}

}  // namespace

extern "C" QRORB_API void KAV_ASSAYRPT(const double* X, const qr_int* P0, const char* RPTFMT, const qr_int* VOL_ON,
                                       const qr_int* VOL_BASIS, const qr_int* TBP_ON, const qr_int* D2887_ON,
                                       const qr_int* D86_ON, const qr_int* D1160_ON, const qr_int* TBP_UNIT,
                                       const qr_int* D2887_UNIT, const qr_int* D86_UNIT, const qr_int* D1160_UNIT,
                                       qr_int* CUTS, const double* TBP_PCT, const qr_int* TBP_N,
                                       const double* D2887_PCT, const qr_int* D2887_N, const double* D86_PCT,
                                       const qr_int* D86_N, const double* D1160_PCT, const qr_int* D1160_N,
                                       const void*, const qr_int* LUN, const void*, qr_int* IERR, qr_len RPTFMT_len) {
  if (slots::report_suppressed(RPTFMT, RPTFMT_len)) return;
  const auto s = assay::slot_layout(*TBP_ON, *TBP_N, *D2887_ON, *D2887_N, *D86_ON, *D86_N, *D1160_ON, *D1160_N,
                                    *VOL_ON);
  const Int p0 = *P0, lun = *LUN;
  // The pair as the slot places it: for the flag 1 alone.
  if (s.volatility) volatility_lines(X, s.first(p0, assay::kKinds), *VOL_BASIS, lun, *IERR);

  // Columns in the report's order TBP, D2887, D86, D1160.
  std::vector<TableColumn> cols;
  auto column = [&](bool on, const char* heading, const char* basis, const double* pct, Int n, int kind, Int unit) {
    if (on) cols.push_back({heading, basis, pct, std::max<Int>(n, 0), s.first(p0, kind), unit, kind == assay::kTbp});
  };
  column(s.on[assay::kTbp], "   TBP    ", " Vol pct  ", TBP_PCT, *TBP_N, assay::kTbp, *TBP_UNIT);
  column(s.on[assay::kD2887], "ASTM D2887", "  Wt pct  ", D2887_PCT, *D2887_N, assay::kD2887, *D2887_UNIT);
  column(s.on[assay::kD86], " ASTM D86 ", " Vol pct  ", D86_PCT, *D86_N, assay::kD86, *D86_UNIT);
  column(s.on[assay::kD1160], "ASTM D1160", " Vol pct  ", D1160_PCT, *D1160_N, assay::kD1160, *D1160_UNIT);

  // The cut-point list: TBP's percentages with repeats, then the others' not yet listed.
  // A percentage far outside 0..100 lists as the nearest value an integer holds (NaN as 0).
  auto truncated = [](double p) {
    return std::isnan(p) ? Int{0} : static_cast<Int>(std::trunc(std::clamp(p, -1e15, 1e15)));
  };
  Int listed = 0;
  for (const TableColumn& c : cols)
    for (Int j = 0; j < c.count; ++j) {
      const Int cut = truncated(c.pct[j]);
      if (c.tbp || std::find(CUTS, CUTS + listed, cut) == CUTS + listed) CUTS[listed++] = cut;
    }
  std::sort(CUTS, CUTS + listed);
  if (cols.empty()) return;

  std::vector<std::string> unit_names;
  for (const TableColumn& c : cols) {
    char name[16];
    KAV_EUCUNIT(&c.unit, name, IERR, sizeof name);
    unit_names.emplace_back(name, sizeof name);
  }

  box::line(lun, "");
  box::line(lun, "");
  box::line(lun, std::string(30, ' ') + "Stream Assay Data");
  box::line(lun, "");
  std::string line(kLine, ' ');
  auto heading_line = [&](auto compose) {
    line.assign(kLine, ' ');
    compose();
    box::line(lun, line);
  };
  auto place = [](std::size_t k, Int base) { return base + 11 * static_cast<Int>(k); };
  heading_line([&] {
    for (std::size_t k = 0; k < cols.size(); ++k) field(line, place(k, 32), cols[k].heading);
  });
  heading_line([&] {
    for (std::size_t k = 0; k < cols.size(); ++k) field(line, place(k, 34), "Deg " + unit_names[k].substr(0, 1));
  });
  heading_line([&] {
    put(line, 5, "     Cut points      ");
    for (std::size_t k = 0; k < cols.size(); ++k) field(line, place(k, 32), cols[k].basis);
  });
  heading_line([&] {
    put(line, 5, std::string(21, '-'));
    for (std::size_t k = 0; k < cols.size(); ++k) field(line, place(k, 32), std::string(10, '-'));
  });

  for (Int i = 0; i < listed; ++i) {
    const Int cut = CUTS[i];
    std::string label(30, ' ');
    if (cut == 0)
      put(label, 9, "Initial Point");
    else if (cut == 100)
      put(label, 11, "End Point ");
    else
      put(label, 11, fmt::int_field(cut, 4));
    put(line, 1, label);
    for (std::size_t k = 0; k < cols.size(); ++k) {
      const Int at = place(k, 30);
      field(line, at, "    ------");
      for (Int j = 0; j < cols[k].count; ++j)
        if (truncated(cols[k].pct[j]) == cut) put(line, at, fmt::fixed(X[cols[k].first + j - 1], 11, 3));
    }
    box::line(lun, line);
  }
}
