// The component splitter's report (KAV_CSPLTRPT): the heading and the inlet's tables, then the
// outlets four to a group, their flows and, for "FULL", their states, compositions and split
// fractions. Outlet positions follow the report's own rule, which holds without inlet mixing, a
// second inlet block, heat streams, the complementarity formulation and liquid outlets with free
// water; for those the outlet tables are left out with one line saying so.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "qrorb/components.h"
#include "qrorb/csplt.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::components::csplt {
namespace {

using streams::ReportLine;

constexpr int kGroup = 4;
constexpr const char* kMarker = "   ----   ";

// The internal units' names, looked up on the first call and kept. A look-up that fails counts
// in ierr and nothing is kept (null back), so the next call looks them up again.
const streams::StreamUnitNames* report_units(qr_int& ierr) {
  static saved::Saved<streams::StreamUnitNames> units;
  if (!units.ready()) {
    const qr_int before = ierr;
    streams::StreamUnitNames found = streams::counted_stream_unit_names(ierr);
    if (ierr != before) return nullptr;
    units.value() = std::move(found);
    units.set_ready();
  }
  return &units.value();
}

std::string csplt_s12(double v) { return fmt::sci(v, 12, 5); }
std::string label15(std::string_view s) { return fmt::left(s, 15); }
std::string unit14(std::string_view s) { return fmt::left(s, 14); }

// The group header: two title lines, the stream numbers (after `lead` on the third line) and the
// hyphen line with `dashes` hyphens from column 2 (none: 0).
void group_header(qr_int unit, qr_int first, qr_int last, std::string_view lead, int dashes) {
  ReportLine l(unit);
  for (const char* title : {"Outlet", "Stream"}) {
    for (int k = 0; k < kGroup; ++k) l.text(34 + 12 * k, title);
    l.write();
  }
  l.text(1, lead);
  for (qr_int j = first; j <= last; ++j) l.integer(35 + 12 * static_cast<int>(j - first), j, 3);
  l.write();
  if (dashes > 0) l.text(2, std::string(static_cast<std::size_t>(dashes), '-'));
  for (int k = 0; k < kGroup; ++k) l.text(32 + 12 * k, std::string(10, '-'));
  l.write();
}

}  // namespace
}  // namespace qrorb::components::csplt

using namespace qrorb;
using namespace qrorb::components::csplt;
using qrorb::streams::ReportLine;

extern "C" QRORB_API void KAV_CSPLTRPT(const char* model, const char* desc, const qr_int* noutlet,
                                       const qr_int* ncomp, const qr_int* comps, const qr_int* nsplit,
                                       const qr_int* nshared, const qr_int* ncmax_in, const void*, char* compnames,
                                       const qr_int* phase, const qr_int* nfw, const double* x, const char* rptfmt,
                                       const void*, const qr_int* gen_opt, const qr_int* massunit,
                                       const qr_int* volunit, const double* massfac, qr_int* outpos, const void*,
                                       const qr_int* lunrpt, qr_int* ierr, qr_len model_len, qr_len desc_len,
                                       qr_len compnames_len, qr_len rptfmt_len) {
  *ierr = 0;
  const streams::StreamUnitNames* found = report_units(*ierr);
  const std::string mass_name = streams::unit_name(*massunit, *ierr);
  const std::string vol_name = *volunit > 0 ? streams::unit_name(*volunit, *ierr) : std::string();
  if (streams::trimmed(std::string_view(rptfmt, static_cast<std::size_t>(rptfmt_len))) == "NONE") return;
  const bool full = streams::trimmed(std::string_view(rptfmt, static_cast<std::size_t>(rptfmt_len))) == "FULL";
  const qr_int unit = *lunrpt, ncmax = std::max<qr_int>(*ncmax_in, 0), n = std::max<qr_int>(*noutlet, 0);
  auto count = [&](qr_int s) { return std::clamp<qr_int>(ncomp[2 * s], 0, ncmax); };
  auto list = [&](qr_int s) { return comps + 2 * ncmax * s; };
  auto X = [&](qr_int p) { return x[p - 1]; };
  qr_int n0 = count(0);
  double mw = 0.0;
  KAV_STREAMMW(&n0, list(0), x + 5, &mw);
  const double inlet_mass = mw * X(1) * *massfac;
  KAV_COMPNAME(&n0, list(0), compnames, ierr, compnames_len);
  // A unit or component look-up that failed (counted) stops the page before it starts.
  if (*ierr != 0 || found == nullptr) return;
  const streams::StreamUnitNames& u = *found;
  auto name = [&](qr_int c) {
    return streams::trimmed(
        std::string_view(compnames + (c - 1) * compnames_len, static_cast<std::size_t>(compnames_len)));
  };

  // The report's own positions: each outlet's molar flow.
  const qr_int vf = *volunit > 0 ? 1 : 0, fe = gen_opt[GEN_OPT_FLASH_EFF] == 1 ? 1 : 0;
  qr_int p = n0 + 5;
  // The rule places the outlets right after the inlet: no inlet-mixing block, no second inlet
  // block (true species of the mixed inlet), no heat streams before them.
  bool rule_holds = gen_opt[GEN_OPT_MIX_ON] == 0 &&
                    KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]) == 0 &&
                    gen_opt[GEN_OPT_CLIPPED] != 1 && gen_opt[GEN_OPT_COMPLEMENTARITY] == 0;
  for (qr_int j = 1; j <= n; ++j) {
    const qr_int m = count(j), s = nshared[j - 1];
    outpos[j - 1] = p + vf + 2;
    p = outpos[j - 1] + m + s + 6;
    if (phase[j - 1] == 0 || phase[j - 1] == -2)
      p += nfw[j - 1] <= 0 ? 4 * m + 15 + 2 * vf + fe : 4 * m + 25 + 3 * vf + fe;
    if (phase[j - 1] == -1 && nfw[j - 1] > 0) rule_holds = false;
  }

  streams::report_heading(unit, "Component Splitter", std::string_view(model, static_cast<std::size_t>(model_len)),
                          std::string_view(desc, static_cast<std::size_t>(desc_len)));
  ReportLine l(unit);
  streams::blank_lines(unit, 2);
  l.text(34, "Inlet").write();
  l.text(34, "Stream").write();
  l.text(32, std::string(10, '-')).write();
  auto inlet_row = [&](std::string_view label, std::string_view unit_label, double v) {
    l.text(2, label15(label)).text(17, unit_label).text(31, csplt_s12(v)).write();
  };
  inlet_row("Flow", mass_name, inlet_mass);
  inlet_row("", u.mole, X(1));
  streams::blank_lines(unit, 1);
  inlet_row("Temperature", "deg " + streams::cut(u.temp, 10), X(2));
  inlet_row("Pressure", u.pres, X(3));
  streams::blank_lines(unit, 1);
  inlet_row("Molar enthalpy", u.enth, X(4));
  inlet_row("Molar volume", u.mvol, X(5));
  if (full) {
    streams::blank_lines(unit, 2);
    l.text(34, "Inlet").write();
    l.text(8, "Composition").text(34, "Stream").write();
    l.text(2, std::string(25, '-')).text(32, std::string(10, '-')).write();
    for (qr_int c = 1; c <= n0; ++c) l.text(2, name(c)).text(32, fmt::fixed(X(5 + c), 10, 6)).write();
  }
  if (!rule_holds) {
    streams::blank_lines(unit, 2);
    l.text(2, "The outlet tables are not available for this configuration.").write();
    return;
  }

  for (qr_int first = 1; first <= n; first += kGroup) {
    const qr_int last = std::min<qr_int>(first + kGroup - 1, n);
    auto field = [&](qr_int j) { return 32 + 12 * static_cast<int>(j - first); };
    auto row = [&](std::string_view label, std::string_view unit_label, auto&& value) {
      l.text(3, label15(label)).text(18, unit14(unit_label));
      for (qr_int j = first; j <= last; ++j) l.text(field(j), csplt_s12(value(outpos[j - 1])));
      l.write();
    };
    streams::blank_lines(unit, 2);
    group_header(unit, first, last, "", 0);
    row("Flow", mass_name, [&](qr_int f) { return X(f - 1 - vf); });
    if (vf == 1) row("", vol_name, [&](qr_int f) { return X(f - 1); });
    row("", u.mole, [&](qr_int f) { return X(f); });
    if (!full) continue;
    streams::blank_lines(unit, 1);
    row("Temperature", "deg " + streams::cut(u.temp, 10), [&](qr_int f) { return X(f + 1); });
    row("Pressure", u.pres, [&](qr_int f) { return X(f + 2); });
    row("Molar enthalpy", u.enth, [&](qr_int f) { return X(f + 3); });
    row("Molar volume", u.mvol, [&](qr_int f) { return X(f + 4); });
    // Place of inlet component c in outlet j's list (0: not there).
    auto place = [&](qr_int j, qr_int c) {
      const qr_int* b = list(j);
      const qr_int* it = std::find(b, b + count(j), list(0)[c - 1]);
      return it == b + count(j) ? 0 : static_cast<qr_int>(it - b) + 1;
    };
    auto table = [&](std::string_view lead, auto&& value) {
      streams::blank_lines(unit, 2);
      group_header(unit, first, last, lead, 25);
      for (qr_int c = 1; c <= n0; ++c) {
        l.text(3, streams::cut(name(c), 29));
        for (qr_int j = first; j <= last; ++j) {
          const qr_int q = place(j, c);
          l.text(field(j), q == 0 ? std::string(kMarker) : fmt::fixed(value(j, c, q), 10, 6));
        }
        l.write();
      }
    };
    table("       Composition", [&](qr_int j, qr_int, qr_int q) { return X(outpos[j - 1] + 4 + q); });
    table(" Component Split Fractions", [&](qr_int j, qr_int c, qr_int q) {
      if (nsplit[c - 1] < 2) return 1.0;
      qr_int t = 0;
      for (qr_int r = 1; r <= q; ++r) {
        const qr_int* in = list(0);
        const qr_int* it = std::find(in, in + n0, list(j)[r - 1]);
        if (it != in + n0 && nsplit[it - in] >= 2) ++t;
      }
      return X(outpos[j - 1] + count(j) + 6 + t);
    });
  }
}
