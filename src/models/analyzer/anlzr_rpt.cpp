// KAV_ANLZRRPT: the analyzer's report. Appends the K-values of a two-phase stream to the
// K-value file, then, unless the format is "NONE", prints one page: the heading, the stream and
// phase table, the stream slot's vapour-pressure and flash-point lines, the composition tables
// and the assay slots. Positions come from the analyzer's layout walk into a local copy.
#include <algorithm>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "models/analyzer/anlzr_quality_rows.h"
#include "models/analyzer/anlzr_report.h"
#include "models/analyzer/anlzr_rvp_flag.h"
#include "models/common/report_line.h"
#include "qrorb/anlzr.h"
#include "qrorb/assay_slot.h"
#include "qrorb/components.h"
#include "qrorb/flash.h"
#include "qrorb/flash_init.h"
#include "qrorb/flash_point.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/rvp.h"
#include "qrorb_common/text_field.h"

using namespace qrorb;
using namespace qrorb::anlzr;

namespace {

bool begins_with(const char* text, qr_len len, std::string_view word) {
  return static_cast<std::size_t>(len) >= word.size() && std::string_view(text, word.size()) == word;
}

// The K-value step of a flashed two-phase stream whose vapour fraction lies within its limits
// and that names a file. Returns whether the step was entered.
bool kvalue_step(const ReportContext& c, const char* model, qr_len model_len, const char* kvlfile, qr_len kvlfile_len,
                 const qr_int* topt, const char* cnames, qr_len cnames_len, double* kwork, const qr_int* lunaux,
                 const qr_int* lunmsg, qr_int* ierr) {
  const ReportPositions& p = *c.pos;
  if (!((c.phase == 0 || c.phase == -2) && p.flashed)) return false;
  // A formulation whose fractions are variables of their own has no vapour-fraction limit.
  const bool capped = c.iwat > 0 && !fractions_are_variables(c.gopt, c.phase);
  const double limit = capped ? std::min(1.0, c.word(ANLZR_IDX_MVAPF)) : 1.0;
  const double vfrac = c.word(ANLZR_IDX_VFRAC);
  if (!(vfrac >= 0.0 && vfrac <= limit) || KAV_STRLEN(kvlfile, kvlfile_len) <= 0) return false;
  const qr_int i1 = topt[THERMO_OPT_DIST_FIRST - 1], i2 = topt[THERMO_OPT_DIST_LAST - 1];
  const qr_int count = i2 - i1 + 1;
  // A range outside the component list has no K-values to write.
  if (count > 0 && (i1 < 1 || i2 > c.nc)) return true;
  const qr_int from = std::clamp<qr_int>(i1, 1, std::max<qr_int>(c.nc, 1));
  for (qr_int i = i1; i <= i2; ++i) {
    const double phi_v = c.at(p.at(ANLZR_IDX_VFUGC) + i - 1);
    if (phi_v == 0.0) return true;
    kwork[i - 1] = c.at(p.lfugc + i - 1) / phi_v;
  }
  std::string temp = c.names->temp, pres = c.names->pres;
  KAV_KVLWRITE(model, " ", kvlfile, &count, &c.x[p.at(ANLZR_IDX_AN_T) - 1], &c.x[p.at(ANLZR_IDX_AN_P) - 1],
               &kwork[from - 1], &c.x[p.at(ANLZR_IDX_LCOMP) + from - 2], &c.x[p.at(ANLZR_IDX_VCOMP) + from - 2],
               cnames + static_cast<std::size_t>(from - 1) * cnames_len, temp.data(), pres.data(), &c.names->kvl,
               lunaux, lunmsg, ierr, model_len, 1, kvlfile_len, cnames_len, 16, 16);
  return true;
}

// The fractions shown: from the flash block for a flashed stream (its fraction variables as they
// stand where the residual rows take them so), the phase code's otherwise.
void fractions(ReportContext& c, const qr_int* phase, const qr_int* iwat) {
  const ReportPositions& p = *c.pos;
  if ((c.phase == 0 || c.phase == -2) && p.flashed && fractions_are_variables(c.gopt, c.phase)) {
    c.vf = c.word(ANLZR_IDX_VFRAC);
    c.wf = c.iwat > 0 ? c.word(ANLZR_IDX_WFRAC) : 0.0;
    return;
  }
  static const double kNone[1] = {0.0};
  const double *vfr = kNone, *wfr = kNone, *mv = kNone, *wvp = kNone, *phi = kNone;
  if ((c.phase == 0 || c.phase == -2) && p.flashed) {
    vfr = c.ref(p.at(ANLZR_IDX_VFRAC));
    phi = c.ref(p.at(ANLZR_IDX_VFUGC));
    if (c.iwat > 0) {
      wfr = c.ref(p.at(ANLZR_IDX_WFRAC));
      mv = c.ref(p.at(ANLZR_IDX_MVAPF));
      wvp = c.ref(p.at(ANLZR_IDX_WVP));
    }
  }
  KAV_FLASHAB1(phase, iwat, vfr, wfr, mv, &c.gopt[GEN_OPT_FREE_WATER_VLE], wvp, c.ref(p.at(ANLZR_IDX_AN_P)), phi,
               c.ref(p.at(ANLZR_IDX_IN_COMP)), &c.vf, &c.wf);
}

}  // namespace

extern "C" QRORB_API void KAV_ANLZRRPT(
    const char* MODEL, const char* DESCR, const double* X, const qr_int* NC, const qr_int* IDS, const qr_int* TOPT,
    const char* RPTFMT, const double* CMW, const double* CSG, const void*, const qr_int* SGFLAG,
    const qr_int* APIFLAG, const qr_int* DENFLAG, const qr_int* HHVFLAG, const qr_int* LHVFLAG,
    const qr_int* VOLAFLAG, const qr_int* RVPFLAG, const qr_int* NRVPC, const qr_int* FPMETH, char* CNAMES,
    const char* KVLFILE, const qr_int* PHASE, const qr_int* IWAT, const qr_int* CUNIT, const char* CUNTXT,
    const qr_int* MFUNIT, const qr_int* VFUNIT, const qr_int* DENUNIT, const qr_int* HVUNIT, const qr_int* VOLBASIS,
    const qr_int* NSUM, const char* SUMLBL, const qr_int* NRATIO, const char* RATLBL, const qr_int* TBPFLAG,
    const qr_int* D2887FLAG, const qr_int* D86FLAG, const qr_int* D1160FLAG, const qr_int* TBPTUNIT,
    const qr_int* D2887TUNIT, const qr_int* D86TUNIT, const qr_int* D1160TUNIT, const qr_int* RVPUNIT, qr_int* IWORK,
    const double* TBPCUT, const qr_int* NTBPCUT, const double* D2887CUT, const qr_int* ND2887CUT,
    const double* D86CUT, const qr_int* ND86CUT, const double* D1160CUT, const qr_int* ND1160CUT,
    const qr_int* VISFLAG, const qr_int* VISUNIT, const qr_int* STFLAG, const qr_int* STUNIT, const qr_int* TCFLAG,
    const qr_int* TCUNIT, const qr_int* GOPT, double* KWORK, const qr_int* LUNAUX, const qr_int* LUNRPT,
    const qr_int* LUNMSG, qr_int* IERR, qr_len MODEL_len, qr_len DESCR_len, qr_len RPTFMT_len, qr_len CNAMES_len,
    qr_len KVLFILE_len, qr_len CUNTXT_len, qr_len SUMLBL_len, qr_len RATLBL_len) {
  // The report stops on errors counted in this call, never on a count the host handed in.
  const qr_int errors_before = *IERR;
  const ReportNames& names = report_names({MFUNIT, VFUNIT, DENUNIT, HVUNIT, DENFLAG, HHVFLAG, LHVFLAG, VISFLAG,
                                           VISUNIT, STFLAG, STUNIT, TCFLAG, TCUNIT},
                                          *IERR);
  const ReportPositions pos = report_positions(
      {NC,      IDS,       TOPT,     PHASE,     IWAT,    GOPT,      CUNIT,   SGFLAG, APIFLAG, DENFLAG,
       HHVFLAG, LHVFLAG,   VOLAFLAG, RVPFLAG,   NRVPC,   FPMETH,    NSUM,    NRATIO, TBPFLAG, D2887FLAG,
       D86FLAG, D1160FLAG, NTBPCUT,  ND2887CUT, ND86CUT, ND1160CUT, VISFLAG, STFLAG, TCFLAG});
  ReportContext c{X,
                  &pos,
                  &names,
                  *LUNRPT,
                  std::max<qr_int>(*NC, 0),
                  *PHASE,
                  *IWAT,
                  GOPT,
                  begins_with(RPTFMT, RPTFMT_len, "FULL"),
                  0.0,
                  0.0,
                  SGFLAG,
                  APIFLAG,
                  DENFLAG,
                  HHVFLAG,
                  LHVFLAG,
                  VISFLAG,
                  STFLAG,
                  TCFLAG};

  // Names from the databank, before the K-value file lists them.
  KAV_COMPNAME(&c.nc, IDS, CNAMES, IERR, CNAMES_len);
  if (kvalue_step(c, MODEL, MODEL_len, KVLFILE, KVLFILE_len, TOPT, CNAMES, CNAMES_len, KWORK, LUNAUX, LUNMSG, IERR) &&
      *IERR != errors_before)
    return;
  fractions(c, PHASE, IWAT);
  if (begins_with(RPTFMT, RPTFMT_len, "NONE")) return;

  streams::report_heading(c.unit, "Analyzer", text::field(MODEL, MODEL_len), text::field(DESCR, DESCR_len),
                          streams::BlankDescription::kOneBlank);
  phase_table(c);
  if (rvp_slot_on(RVPFLAG[0])) KAV_RVPRPT(&X[pos.at(ANLZR_IDX_RVP) + 3], RVPUNIT, RPTFMT, LUNRPT, IERR, RPTFMT_len);
  if (FPMETH[0] != 0) KAV_FLSHPTRPT(&X[pos.at(ANLZR_IDX_FP)], &FPMETH[0], RPTFMT, LUNRPT, IERR, RPTFMT_len);
  box::line(c.unit, "");
  box::line(c.unit, "");
  if (*CUNIT > 0)
    composition_tables(c, {CMW, CSG, CNAMES, static_cast<std::size_t>(CNAMES_len), *CUNIT,
                           std::string_view(CUNTXT, static_cast<std::size_t>(CUNTXT_len)), std::max<qr_int>(*NSUM, 0),
                           std::max<qr_int>(*NRATIO, 0), SUMLBL, RATLBL, static_cast<std::size_t>(SUMLBL_len),
                           static_cast<std::size_t>(RATLBL_len)});
  for (int k = 0; k < 3; ++k) {
    const qr_int first = pos.at(ANLZR_IDX_ASSAY + k);
    KAV_ASSAYRPT(X, &first, RPTFMT, &VOLAFLAG[k], VOLBASIS, &TBPFLAG[k], &D2887FLAG[k], &D86FLAG[k], &D1160FLAG[k],
                 TBPTUNIT, D2887TUNIT, D86TUNIT, D1160TUNIT, IWORK, TBPCUT, NTBPCUT, D2887CUT, ND2887CUT, D86CUT,
                 ND86CUT, D1160CUT, ND1160CUT, LUNAUX, LUNRPT, LUNMSG, IERR, RPTFMT_len);
  }
}
