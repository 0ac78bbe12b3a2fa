// The analyzer's composition tables: the stream's composition in the chosen unit beside its
// mole fractions, databank weights and gravities; for a single-phase stream the weight and
// standard-volume fractions of the units that carry them; then the component sums and ratios.
#include <algorithm>
#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/analyzer/anlzr_report.h"
#include "models/common/report_line.h"
#include "qrorb/kavlink.h"

namespace qrorb::anlzr {
namespace {

using streams::ReportLine;

// Flow units (codes 7 to 9) show their values in the general form, the unit text at column 33.
bool flow_unit(qr_int cunit) { return cunit >= 7 && cunit <= 9; }

void table(const ReportContext& c, const CompositionArgs& a, std::string_view heading, int block, int total,
           bool general) {
  ReportLine l(c.unit);
  auto value = [&](int column, double v) {
    if (general)
      l.text(column, fmt::general(v, 11, 4));
    else
      l.fixed(column, v, 11, 3);
  };
  l.text(8, "Composition    ").text(general ? 33 : 35, heading);
  l.text(44, "Mole frac.").text(57, "Mole Wt.").text(68, "Sp.Gr.").write();
  l.text(2, std::string(25, '-')).text(32, std::string(10, '-')).text(44, std::string(10, '-'));
  l.text(56, std::string(10, '-')).text(67, std::string(8, '-')).write();
  const qr_int first = c.pos->at(block), comp = c.pos->at(ANLZR_IDX_IN_COMP);
  for (qr_int i = 0; i < c.nc; ++i) {
    const auto u = static_cast<std::size_t>(i);
    l.text(2, std::string_view(a.cnames + u * a.cnames_len, a.cnames_len));
    value(31, c.at(first + i));
    l.fixed(43, c.at(comp + i), 11, 6).fixed(55, a.cmw[u], 11, 5).fixed(67, a.csg[u], 8, 5).write();
  }
  l.text(32, std::string(10, '-')).text(44, std::string(10, '-')).write();
  value(31, c.word(total));
  l.fixed(43, c.word(ANLZR_IDX_XSUM), 11, 6).write();
}

// A sum or ratio row after a blank line: its label (at least one character), the unit text
// and the value.
void labelled_rows(const ReportContext& c, const CompositionArgs& a, qr_int count, const char* labels,
                   std::size_t len, qr_int first) {
  ReportLine l(c.unit);
  for (qr_int j = 0; j < count; ++j) {
    const char* label = labels + static_cast<std::size_t>(j) * len;
    const auto shown = static_cast<std::size_t>(std::max<qr_int>(KAV_STRLEN(label, static_cast<qr_len>(len)), 1));
    box::line(c.unit, "");
    l.text(2, std::string_view(label, std::min(shown, len))).text(20, a.cuntxt);
    l.fixed(31, c.at(first + j), 11, 3).write();
  }
}

}  // namespace

void composition_tables(const ReportContext& c, const CompositionArgs& a) {
  table(c, a, a.cuntxt, ANLZR_IDX_COMP1, ANLZR_IDX_COMP1_TOT, flow_unit(a.cunit));
  const bool single = !((c.phase == 0 || c.phase == -2) && c.pos->flashed);
  if (single && (a.cunit == 11 || a.cunit == 14)) table(c, a, "WFRAC", ANLZR_IDX_COMP2, ANLZR_IDX_COMP2_TOT, false);
  if (single && (a.cunit == 12 || a.cunit == 13)) table(c, a, "SVFRAC", ANLZR_IDX_COMP2, ANLZR_IDX_COMP2_TOT, false);
  if (single && a.cunit == 14) table(c, a, "SVFRAC", ANLZR_IDX_COMP3, ANLZR_IDX_COMP3_TOT, false);
  labelled_rows(c, a, a.nsum, a.sumlbl, a.sumlbl_len, c.pos->at(ANLZR_IDX_SUMS));
  labelled_rows(c, a, a.nratio, a.ratlbl, a.ratlbl_len, c.pos->at(ANLZR_IDX_RATIOS));
}

}  // namespace qrorb::anlzr
