// The stream splitter's report page (KAV_SPLITRPT) from the values the host gathers, and the
// stable exchange sort the host orders cumulative specifications with (KAV_SPLNSORT).
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/split.h"
#include "qrorb/units.h"

namespace qrorb::streams::split {
namespace {

// The names the inlet rows are labelled with, found on the first call.
const StreamUnitNames& split_report_units() {
  // Static, so that the names outlive the call and the reference returned here can be used by the
  // caller.
  static saved::Saved<StreamUnitNames> units;
  return units.get(stream_unit_names);
}

}  // namespace
}  // namespace qrorb::streams::split

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::split;

// Prints the inlet's column first, then the outlets in groups of four, all read from the flat
// array xrpt. Counted from 1, its words are the inlet's molar flow, temperature, pressure, molar
// enthalpy and molar volume, then nc mole fractions, then one block per outlet. The flags worked
// out at the top decide both which rows are printed and how long a block is, so they must match
// those the array was filled with.
extern "C" QRORB_API void KAV_SPLITRPT(const char* model, const char* title, const qr_int* ncomp, const qr_int* ids,
                                       const qr_int* nout, char* cname, const double* xrpt, const char* rptfmt,
                                       const qr_int* massunit, const qr_int* volunit, const double* massfac,
                                       const double* volfac, const qr_int* gen_opt, const qr_int* split_opt,
                                       const void*, const qr_int* lunrpt, qr_int* ierr, qr_len model_len,
                                       qr_len title_len, qr_len cname_len, qr_len rptfmt_len) {
  const StreamUnitNames& u = split_report_units();
  const qr_int unit = *lunrpt;
  // Standard volume counts only when a volume unit is given, since its row is printed under the
  // volume unit's name.
  const bool vol = *volunit > 0, stdv = vol && gen_opt[GEN_OPT_STD_VOLUME] == 1;
  const bool ratio = split_opt[SPLIT_OPT_RATIO] == 1;
  const std::string mass_name = unit_name(*massunit, *ierr);
  const std::string vol_name = vol ? unit_name(*volunit, *ierr) : std::string();

  // The text comes with a length and may be padded with blanks, so it is trimmed before the
  // comparisons. NONE prints nothing, FULL adds the composition table, and other values give the
  // page without it.
  const std::string format = trimmed(std::string_view(rptfmt, rptfmt_len));
  if (format == "NONE") return;
  // A negative count would shift every block position worked out below, so it is taken as 0.
  qr_int nc = std::max<qr_int>(*ncomp, 0);
  KAV_COMPNAME(&nc, ids, cname, ierr, cname_len);
  // Tests the shared error count, so an error left by an earlier step also ends the page here,
  // before its heading is written.
  if (*ierr != 0) return;

  report_heading(unit, "Stream splitter", std::string_view(model, model_len), std::string_view(title, title_len));
  auto X = [&](qr_int k) { return xrpt[k - 1]; };
  double mw = 0.0, vs = 0.0;
  // xrpt[5] is word 6, the first mole fraction; both mixture averages read nc values from there.
  KAV_STREAMMW(&nc, ids, &xrpt[5], &mw);
  KAV_STDMVOL(&nc, ids, &xrpt[5], &vs);
  const double n = X(1), v = X(5);

  ReportLine l(unit);
  blank_lines(unit, 2);
  l.text(34, "Inlet").write();
  l.text(34, "Stream").write();
  l.text(32, std::string(10, '-')).write();
  l.text(2, "Flow           ").text(17, mass_name).value(32, mw * *massfac * n).write();
  if (vol) {
    l.text(17, vol_name).value(32, n * v * *volfac).write();
    if (stdv) l.text(2, "StdLiq Volume  ").text(17, vol_name).value(32, vs * n * *volfac).write();
  }
  l.text(17, u.mole).value(32, n).write();
  blank_lines(unit, 1);
  l.text(2, "Temperature    ").text(17, "deg " + u.temp).value(32, X(2)).write();
  l.text(2, "Pressure       ").text(17, u.pres).value(32, X(3)).write();
  blank_lines(unit, 1);
  l.text(2, "Molar enthalpy ").text(17, u.enth).value(32, X(4)).write();
  l.text(2, "Molar volume   ").text(17, u.mvol).value(32, X(5)).write();

  if (format == "FULL") {
    blank_lines(unit, 2);
    l.text(34, "Inlet").write();
    l.text(8, "Composition").text(34, "Stream").write();
    l.text(2, std::string(25, '-')).text(32, std::string(10, '-')).write();
    for (qr_int k = 1; k <= nc; ++k) {
      // The names lie end to end, cname_len characters each and with no terminator: at length 8
      // the third starts at offset 16.
      std::string name = trimmed(std::string_view(cname + (k - 1) * cname_len, cname_len));
      if (name.empty()) name = " ";
      l.text(2, name).fixed(32, X(5 + k), 10, 6).write();
    }
  }

  const qr_int outs = *nout;
  if (outs < 1) return;
  // Six words and the nc fractions are in every block; volume, standard volume and split fraction
  // add one each when present. With nc = 3, volumes and split fractions but no standard volumes, B
  // is 11, so outlet 1 fills words 9 to 19 and outlet 2 starts at 20.
  const qr_int B = nc + 6 + (vol ? 1 : 0) + (stdv ? 1 : 0) + (ratio ? 1 : 0);
  auto block = [&](qr_int o) { return nc + 6 + (o - 1) * B; };
  // Six outlets give two groups, 1 to 4 and 5 to 6.
  for (qr_int g = 1; g <= outs; g += 4) {
    const qr_int last = std::min(g + 3, outs);
    blank_lines(unit, 2);
    for (int c = 0; c < 4; ++c) l.text(34 + 12 * c, "Outlet");
    l.write();
    for (int c = 0; c < 4; ++c) l.text(34 + 12 * c, "Stream");
    l.write();
    for (qr_int o = g; o <= last; ++o) l.integer(35 + 12 * static_cast<int>(o - g), o, 3);
    l.write();
    for (int c = 0; c < 4; ++c) l.text(32 + 12 * c, std::string(10, '-'));
    l.write();
    // One row of the group's outlets: word `k` (counted from 0) of each outlet's block.
    auto row = [&](const std::string& label, const std::string& name, qr_int k) {
      l.text(2, label).text(17, name);
      for (qr_int o = g; o <= last; ++o) l.value(32 + 13 * static_cast<int>(o - g), X(block(o) + k));
      l.write();
    };
    row("Flow           ", mass_name, 0);
    if (vol) {
      row(std::string(15, ' '), vol_name, 1);
      if (stdv) row("StdLiq Volume  ", vol_name, 2);
    }
    // The molar flow follows the mass flow and whichever volume flows are present, so its offset
    // is 1, 2 or 3.
    row(std::string(15, ' '), u.mole, 1 + (vol ? 1 : 0) + (stdv ? 1 : 0));
    blank_lines(unit, 1);
    // The split fraction is the last word of a block, present only with split fractions.
    if (ratio && outs == 1) {
      l.text(2, "Scale factor   ").text(31, fmt::general(X(block(1) + B - 1), 12, 5)).write();
    } else if (ratio) {
      l.text(2, "Ratio          ");
      for (qr_int o = g; o <= last; ++o)
        l.text(31 + 12 * static_cast<int>(o - g), fmt::general(X(block(o) + B - 1), 12, 5));
      l.write();
    }
  }
}

// Sorts val into ascending order in place and carries key along, so each key stays with its value.
// Values 50, 20, 50 with keys 1, 2, 3 become 20, 50, 50 with keys 2, 1, 3.
extern "C" QRORB_API void KAV_SPLNSORT(double* val, qr_int* key, const qr_int* nval) {
  // Each pass moves the largest of the first m + 1 values to the end of that range, so the next
  // pass can stop one short. A count of 0 or 1 makes no pass.
  for (qr_int m = *nval - 1; m >= 1; --m) {
    for (qr_int i = 1; i <= m; ++i) {
      // The strict comparison leaves equal values in their order, which is what keeps the sort
      // stable; with >= ties would be swapped.
      if (val[i - 1] > val[i]) {
        std::swap(val[i - 1], val[i]);
        std::swap(key[i - 1], key[i]);
      }
    }
  }
}
