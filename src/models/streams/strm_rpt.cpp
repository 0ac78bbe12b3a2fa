// The stream specification model's report: the K-value block of a two-phase stream, the heading,
// the stream table (one column, or one per phase), and the composition in the configured units
// beside mole fractions, molecular weights and specific gravities. Only the first substream is
// reported.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "flashent/block.h"
#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/streams/strm_internal.h"
#include "qrorb/components.h"
#include "qrorb/flash.h"
#include "qrorb/flash_init.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "qrorb/units.h"

namespace qrorb::streams::strm {
namespace {

// The internal units' names the report labels its values with, and the K-value file's unit,
// found on the first call.
struct StrmReportUnits : StreamUnitNames {
  qr_int kvl = 0;
};

const StrmReportUnits& strm_report_units() {
  static saved::Saved<StrmReportUnits> units;
  return units.get([] {
    StrmReportUnits u;
    static_cast<StreamUnitNames&>(u) = stream_unit_names();
    u.kvl = KAV_INT("KVL", 3);
    return u;
  });
}

// The position of a flash-block variable by its name, 0 when the block this stream placed has none
// of that name (a formulation without it: the complementarity block has no water vapour pressure).
// The record's word then still holds whatever an earlier placement left there.
qr_int strm_vidx(const char* name) {
  const qr_int pos = KAV_FLASHENT_VIDX(name, static_cast<qr_len>(std::strlen(name)));
  return qrorb::flashent::own_positions(name) > 0 ? pos : 0;
}

// A flow as printed: magnitudes below 1e-5 show as 0.
double shown_flow(double v) { return std::fabs(v) < 1e-5 ? 0.0 : v; }

}  // namespace
}  // namespace qrorb::streams::strm

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::strm;

extern "C" QRORB_API void KAV_STRMRPT(const char* model, const char* descr, const double* x, const qr_int* ncomp,
                                      const qr_int* ids, const qr_int* thermo_opt, const char* rptfmt,
                                      const double* cmw, const double* csg, const void* unused10, char* cnames,
                                      const char* kvlfile, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                                      const qr_int* chem_rec, const qr_int* gen_opt, const qr_int* passthru,
                                      const qr_int* normalize, const qr_int* compunit, const char* comptext,
                                      const qr_int* massunit, const qr_int* volunit, double* kval, const void* arg25,
                                      const qr_int* rptunit, const qr_int* msgunit, qr_int* ierr, qr_len model_len,
                                      qr_len descr_len, qr_len rptfmt_len, qr_len cnames_len, qr_len kvlfile_len,
                                      qr_len comptext_len) {
  (void)unused10;
  const StrmReportUnits& u = strm_report_units();
  const qr_int* g = gen_opt;
  const qr_int unit = *rptunit;
  const qr_int nc = std::max<qr_int>(ncomp[0], 0);
  auto X = [&](qr_int pos) { return x[pos - 1]; };
  // A flash-block variable's value by name, when the block has one of that name.
  auto B = [&](const char* name) -> std::optional<double> {
    const qr_int pos = strm_vidx(name);
    return pos >= 1 ? std::optional<double>(x[pos - 1]) : std::nullopt;
  };
  // Writes a value at a column when there is one; the field stays blank otherwise.
  auto put = [](ReportLine& line, int column, std::optional<double> v) -> ReportLine& {
    return v ? line.value(column, *v) : line;
  };
  auto flow = [](std::optional<double> v) { return v ? std::optional<double>(shown_flow(*v)) : std::nullopt; };

  // Flow unit names; the positions of one substream and, for a flashed stream, of its phases.
  const std::string mass_name = unit_name(*massunit, *ierr), vol_name = unit_name(*volunit, *ierr);
  qr_int next = 0, stdvol = g[GEN_OPT_STD_VOLUME];
  const qr_int one = 1, zero = 0;
  KAV_STRMIDX(&next, &one, &zero, ncomp, phase, nfw, chem, chem_rec, passthru, normalize, &stdvol, g);
  const qr_int* W = STRM_IDX;
  const bool two_phase = *phase == 0 || *phase == -2;
  const bool flashed = qrorb::flashent::flashes(*phase, *nfw, *chem, g, ncomp);
  const bool water = *nfw > 0;
  const PhasePairs pairs(*phase, *nfw);

  // K-values of a two-phase stream, before the report format is looked at.
  if (two_phase && flashed) {
    const double vf = X(W[STRM_IDX_VFRACX]);
    const double limit = g[GEN_OPT_COMPLEMENTARITY] == 0 && water ? std::min(B("MVAPF").value_or(1.0), 1.0) : 1.0;
    const qr_int n1 = thermo_opt[THERMO_OPT_DIST_FIRST - 1], n2 = thermo_opt[THERMO_OPT_DIST_LAST - 1];
    const qr_int lf = strm_vidx("LFUGC"), vfu = strm_vidx("VFUGC");
    if (vf >= 0.0 && vf <= limit && KAV_STRLEN(kvlfile, kvlfile_len) > 0 && n1 >= 1 && n2 >= n1 && n2 <= nc &&
        lf >= 1 && vfu >= 1) {
      bool zero_phi = false;
      for (qr_int i = n1; i <= n2 && !zero_phi; ++i) {
        const double phi_v = X(vfu + i - 1);
        zero_phi = phi_v == 0.0;
        if (!zero_phi) kval[i - 1] = X(lf + i - 1) / phi_v;
      }
      if (!zero_phi) {
        qr_int n = nc;
        KAV_COMPABBR(&n, ids, cnames, ierr, cnames_len);
        const qr_int count = n2 - n1 + 1;
        char temp[16], pres[16];
        std::memset(temp, ' ', sizeof temp);
        std::memset(pres, ' ', sizeof pres);
        std::memcpy(temp, u.temp.data(), std::min<std::size_t>(16, u.temp.size()));
        std::memcpy(pres, u.pres.data(), std::min<std::size_t>(16, u.pres.size()));
        KAV_KVLWRITE(model, " ", kvlfile, &count, &x[W[STRM_IDX_OUT1_TEMP] - 1], &x[W[STRM_IDX_OUT1_PRES] - 1],
                     &kval[n1 - 1], &x[W[STRM_IDX_LCOMP] + n1 - 2], &x[W[STRM_IDX_VCOMP] + n1 - 2],
                     cnames + (n1 - 1) * cnames_len, temp, pres, &u.kvl, arg25, msgunit, ierr, model_len, 1,
                     kvlfile_len, cnames_len, 16, 16);
      }
      if (*ierr != 0) return;
    }
  }

  // Phase fractions. A flashed stream's block holds them; a stream without a flash block has
  // the single-phase answer of KAV_FLASHAB1, whose flash cells are then dummies it does not read.
  double vf = 0.0, wf = 0.0;
  if (g[GEN_OPT_COMPLEMENTARITY] != 0 && flashed) {
    vf = X(W[STRM_IDX_VFRACX]);
    wf = water ? B("WFRAC").value_or(0.0) : 0.0;
  } else {
    const double dummy[1] = {0.0};
    const double *vfr = dummy, *wfr = dummy, *mv = dummy, *wvp = dummy, *phi = dummy;
    auto at = [&](const char* name, const double* fallback) {
      const qr_int pos = strm_vidx(name);
      return pos >= 1 ? &x[pos - 1] : fallback;
    };
    if (flashed) {
      vfr = &x[W[STRM_IDX_VFRACX] - 1];
      phi = at("VFUGC", dummy);
      if (water) wfr = at("WFRAC", dummy), mv = at("MVAPF", dummy), wvp = at("WVP", dummy);
    }
    KAV_FLASHAB1(phase, nfw, vfr, wfr, mv, &g[GEN_OPT_FREE_WATER_VLE], wvp, &x[W[STRM_IDX_OUT1_PRES] - 1], phi,
                 &x[W[STRM_IDX_OUT1_COMP] - 1], &vf, &wf);
  }

  // Nothing more for the format NONE.
  const std::string format = trimmed(std::string_view(rptfmt, std::min<qr_len>(rptfmt_len, 4)));
  if (format == "NONE") return;
  const bool full = format == "FULL";

  // Heading and component names.
  KAV_PAGE(&unit);
  ReportLine(unit).text(2, "Stream: " + trimmed(std::string_view(model, model_len))).write();
  ReportLine(unit).text(2, "Description: " + trimmed(std::string_view(descr, descr_len))).write();
  {
    qr_int n = nc, nerr = 0;
    KAV_COMPNAME(&n, ids, cnames, &nerr, cnames_len);
    if (nerr != 0) {
      *ierr += nerr;
      return;
    }
  }
  auto name_of = [&](qr_int i) { return trimmed(std::string_view(cnames + (i - 1) * cnames_len, cnames_len)); };

  const std::string tunit = cut("deg " + u.temp, 14), punit = cut(u.pres, 14);
  ReportLine l(unit);
  if (two_phase && flashed) {
    // One column for the stream and one per phase.
    const qr_int columns = water ? 4 : 3;
    const bool ll = *phase == -2 && !water;
    blank_lines(unit, 1);
    if (ll)
      l.text(34, "Feed").text(45, "Liquid1").text(57, "Liquid2");
    else
      l.text(34, "Feed").text(46, "Vapor").text(58, "Liquid");
    if (water) l.text(70, "Water");
    l.write();
    for (qr_int c = 0; c < columns; ++c) l.text(32 + 12 * static_cast<int>(c), std::string(10, '-'));
    l.write();
    l.text(2, "Flow rate      ").text(17, cut(mass_name, 14)).value(31, shown_flow(X(W[STRM_IDX_OUT1_MASS]))).write();
    l.text(17, cut(vol_name, 14)).value(31, shown_flow(X(W[STRM_IDX_OUT1_VOLU]))).write();
    l.text(17, cut(u.mole, 14)).value(31, shown_flow(X(W[STRM_IDX_OUT1_MOLE])));
    put(put(l, 43, flow(B("VMOLE"))), 55, flow(B("LMOLE")));
    if (water) put(l, 67, flow(B("WMOLE")));
    l.write();
    blank_lines(unit, 1);
    l.text(2, "Temperature    ").text(17, tunit).value(31, X(W[STRM_IDX_OUT1_TEMP])).write();
    l.text(2, "Pressure       ").text(17, punit).value(31, X(W[STRM_IDX_OUT1_PRES])).write();
    if (full) {
      blank_lines(unit, 1);
      l.text(2, *phase == -2 ? "Liquid1 fraction   " : "Vapor fraction     ").value(31, vf).write();
      if (water) l.text(2, "Water fraction     ").value(31, wf).write();
      if (g[GEN_OPT_FLASH_EFF] == 1) {
        blank_lines(unit, 1);
        put(l.text(2, "Murphree efficiency"), 31, B("FEFF")).write();
      }
      blank_lines(unit, 1);
      // The phase property pairs the stream has (a pair it lacks has no position and no value).
      l.text(2, "Compressibility");
      if (pairs.vapour) l.fixed(44, X(W[STRM_IDX_VAP_ZFAC]), 7, 5);
      if (pairs.liquid) l.fixed(56, X(W[STRM_IDX_LIQ_ZFAC]), 7, 5);
      if (pairs.water) l.fixed(68, X(W[STRM_IDX_WAT_ZFAC]), 7, 5);
      l.write();
      auto phase_row = [&](const char* label, const std::string& unit_label, qr_int own, const char* v,
                           const char* li, const char* w) {
        put(put(l.text(2, label).text(17, cut(unit_label, 14)).value(31, X(own)), 43, B(v)), 55, B(li));
        if (water) put(l, 67, B(w));
        l.write();
      };
      phase_row("Molar enthalpy ", u.enth, W[STRM_IDX_OUT1_ENTH], "VENTH", "LENTH", "WENTH");
      phase_row("Molar volume   ", u.mvol, W[STRM_IDX_OUT1_MVOL], "VMVOL", "LMVOL", "WMVOL");
      blank_lines(unit, 1);
      l.text(2, "Molecular wt.  ").value(31, X(W[STRM_IDX_OUT1_MW]));
      if (pairs.vapour) l.value(43, X(W[STRM_IDX_VAP_MW]));
      if (pairs.liquid) l.value(55, X(W[STRM_IDX_LIQ_MW]));
      if (pairs.water) l.value(67, X(W[STRM_IDX_WAT_MW]));
      l.write();
      if (water) {
        blank_lines(unit, 1);
        put(l.text(2, "Vapor pressure ").text(20, punit), 67, B("WVP")).write();
      }
    }
  } else {
    // One column.
    blank_lines(unit, 1);
    l.text(34, "Feed").write();
    l.text(32, std::string(10, '-')).write();
    l.text(2, "Flow rate      ").text(17, cut(mass_name, 14)).value(31, shown_flow(X(W[STRM_IDX_OUT1_MASS]))).write();
    l.text(17, cut(vol_name, 14)).value(31, shown_flow(X(W[STRM_IDX_OUT1_VOLU]))).write();
    l.text(17, cut(u.mole, 14)).value(31, shown_flow(X(W[STRM_IDX_OUT1_MOLE]))).write();
    blank_lines(unit, 1);
    l.text(2, "Temperature    ").text(17, tunit).value(31, X(W[STRM_IDX_OUT1_TEMP])).write();
    l.text(2, "Pressure       ").text(17, punit).value(31, X(W[STRM_IDX_OUT1_PRES])).write();
    if (full) {
      blank_lines(unit, 1);
      l.text(2, "Vapor fraction     ").value(31, vf).write();
      blank_lines(unit, 1);
      l.text(2, "Compressibility").fixed(31, X(W[STRM_IDX_OUT1_ZFAC]), 7, 5).write();
      l.text(2, "Molar enthalpy ").text(17, cut(u.enth, 14)).value(31, X(W[STRM_IDX_OUT1_ENTH])).write();
      l.text(2, "Molar volume   ").text(17, cut(u.mvol, 14)).value(31, X(W[STRM_IDX_OUT1_MVOL])).write();
      blank_lines(unit, 1);
      l.text(2, "Molecular wt.  ").value(31, X(W[STRM_IDX_OUT1_MW])).write();
    }
  }

  // Composition in the configured units beside the mole fractions and component data.
  const bool flow_units = *compunit > 8;
  auto spec = [&](double v) {
    // Flow units in a general field of 4 significant digits, fractions and percents fixed.
    return flow_units ? fmt::general(v, 11, 4) : fmt::fixed(v, 11, 3);
  };
  blank_lines(unit, 2);
  l.text(8, "Composition    ").text(flow_units ? 32 : 35, trimmed(std::string_view(comptext, comptext_len)));
  l.text(44, "Mole frac.").text(57, "Mole Wt.").text(68, "Sp.Gr.").write();
  l.text(2, std::string(25, '-')).text(32, std::string(10, '-')).text(44, std::string(10, '-'));
  l.text(56, std::string(10, '-')).text(67, std::string(8, '-')).write();
  for (qr_int i = 1; i <= nc; ++i) {
    l.text(2, cut(name_of(i), 29)).text(31, spec(X(W[STRM_IDX_OUT1_SPEC] + i - 1)));
    l.fixed(43, X(W[STRM_IDX_OUT1_COMP] + i - 1), 11, 6).fixed(55, cmw[i - 1], 11, 5).fixed(67, csg[i - 1], 8, 5);
    l.write();
  }
  l.text(32, std::string(10, '-')).text(44, std::string(10, '-')).write();
  l.text(31, spec(X(W[STRM_IDX_OUT1_SPECSUM]))).fixed(43, X(W[STRM_IDX_OUT1_SUM]), 11, 6).write();
}
