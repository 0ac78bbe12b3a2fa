// KAV_ANLZRCFG: the analyzer's configuration entry point. Defaults, the first call's start-up
// and reference units, the statement loop over the instance's file, then the checks and sizes.
#include <algorithm>
#include <cstring>

#include "framework/saved_state.h"
#include "models/analyzer/anlzr_cfg.h"
#include "qrorb/anlzr.h"
#include "qrorb/framework.h"
#include "qrorb/startup.h"
#include "qrorb/units.h"

namespace qrorb::analyzer {
namespace {

// The reference units in RefUnits order.
constexpr const char* kReferenceNames[RefUnits::kCount] = {"LBMOL/H", "LB/H",   "CFM", "F",      "PSIA",
                                                           "LB/FT3",  "BTU/LB", "CP",  "DYN/CM", "Btu/h ft R"};

bool reference_units(Int& ierr, RefUnits& out) {
  static saved::Saved<RefUnits> kept;
  return streams::first_call(
      kept, ierr,
      [](RefUnits& u, Int& err) {
        for (int i = 0; i < RefUnits::kCount; ++i) {
          u.unit[static_cast<std::size_t>(i)] = streams::internal_unit(kReferenceNames[i], err);
          Int cls_err = 0;
          KAV_EUCCLASS(&u.unit[static_cast<std::size_t>(i)], &u.cls[static_cast<std::size_t>(i)], &cls_err);
        }
      },
      out);
}

template <class T>
void zero(T* p, Int n) {
  std::fill(p, p + std::max<Int>(n, 0), T{});
}

void defaults(CfgArgs& a) {
  *a.ierr = 0;
  zero(a.ids, a.ncmax);
  std::fill(a.topt, a.topt + std::max<Int>(a.ntopt, 0), -1);
  *a.phase = *a.iwat = *a.hcsolw = 0;
  *a.extflash = -1;
  *a.cunit = 0;
  a.cuntxt.set("");
  a.kvlfile.set("");
  *a.mfunit = *a.vfunit = *a.denunit = *a.hvunit = 0;
  for (Int* f : {a.sgflag, a.apiflag, a.denflag, a.hhvflag, a.lhvflag, a.volaflag, a.rvpflag, a.fpmeth}) zero(f, 4);
  *a.nsum = 0;
  zero(a.sumnc, a.nsummax);
  zero(a.sumpos, a.nsumcmax);
  *a.nratio = 0;
  zero(a.ratnc, a.nratmax);
  zero(a.ratnum, a.nratmax);
  zero(a.ratpos, a.nratcmax);
  a.first_dist = a.last_dist = 0;
  KAV_GENINIT(a.descr.p, a.rptfmt.p, a.gopt, &a.ngopt, a.descr.len, a.rptfmt.len);
  for (Int* f : {a.tbpflag, a.d2887flag, a.d86flag, a.d1160flag, a.visflag, a.stflag, a.tcflag}) zero(f, 4);
  *a.assayopt = 1;
  a.assayptdef[0] = 1.0;
  a.assayptdef[1] = 99.0;
  *a.bptol = 0.0;
  *a.d86meth = 1;
  *a.d86crack = 0;
  *a.ntbpcut = *a.nd2887cut = *a.nd86cut = *a.nd1160cut = 0;
  *a.ih2o = 0;
  *a.assaymeth = 1;
  *a.intorder = 2;
  *a.intwindow = 2.0;
}

void configure(CfgArgs& a) {
  defaults(a);
  RefUnits u;
  if (!reference_units(*a.ierr, u)) return;
  streams::ConfigReader r(a.model, a.model_len, a.lunmsg, *a.ierr);
  r.list_room_word("NCMAX");  // the stream's list has the room of the host's NCMAX
  if (!r.open(a.cfgdir, a.cfgdir_len, 4)) return;
  streams::Statement s;
  while (r.next(s)) {
    if (analyzer_keyword(a, r, s, u)) continue;
    if (r.common(s, a.descr.p, a.descr.len, a.rptfmt.p, a.rptfmt.len, a.gopt, &a.lunaux)) continue;
    if (r.thermo(s, a.topt, a.first_dist, a.last_dist, a.kvlfile.p, a.kvlfile.len, &a.lunaux)) continue;
    r.invalid_keyword(s);
  }
  r.close();
  if (*a.ierr > 0) return;
  check_and_size(a, r, u);
}

}  // namespace
}  // namespace qrorb::analyzer

extern "C" QRORB_API void KAV_ANLZRCFG(
    const char* CFGDIR, const char* MODEL, char* DESCR, char* CNAMES, qr_int* NC, qr_int* IDS, qr_int* NBPORD,
    const qr_int* NCMAX, const qr_int* NTOPT, qr_int* TOPT, qr_int* PHASE, qr_int* IWAT, qr_int* HCSOLW,
    qr_int* EXTFLASH, qr_int* CUNIT, char* CUNTXT, qr_int* MFUNIT, qr_int* VFUNIT, qr_int* DENUNIT, qr_int* HVUNIT,
    qr_int* VOLBASIS, double* FMFLOW, double* FVFLOW, double* FDENS, double* FHV, double* FCFLOW, char* KVLFILE,
    char* RPTFMT, double* CMW, double* CSG, double* CLMV, double* CNBP, qr_int* SGFLAG, qr_int* APIFLAG,
    qr_int* DENFLAG, qr_int* HHVFLAG, qr_int* LHVFLAG, qr_int* VOLAFLAG, qr_int* RVPFLAG, qr_int* NRVPC,
    qr_int* RVPIDS, qr_int* RVPAIRMAP, const qr_int* NAIR, qr_int* AIRIDS, double* AIRFRAC, qr_int* FPMETH,
    qr_int* FPCFLAG, qr_int* NSUM, qr_int* SUMNC, qr_int* SUMPOS, char* SUMLBL, const qr_int* NSUMMAX,
    const qr_int* NSUMCMAX, qr_int* NRATIO, qr_int* RATNC, qr_int* RATNUM, qr_int* RATPOS, char* RATLBL,
    const qr_int* NRATMAX, const qr_int* NRATCMAX, qr_int* TBPFLAG, qr_int* D2887FLAG, qr_int* D86FLAG,
    qr_int* D1160FLAG, qr_int* D86CRACK, qr_int* TBPTUNIT, qr_int* D2887TUNIT, qr_int* D86TUNIT, qr_int* D1160TUNIT,
    qr_int* RVPUNIT, qr_int* IH2O, const qr_int* NCUTMAX, double* TBPCUT, qr_int* NTBPCUT, double* D2887CUT,
    qr_int* ND2887CUT, double* D86CUT, qr_int* ND86CUT, qr_int* D86METH, double* D1160CUT, qr_int* ND1160CUT,
    qr_int* ASSAYOPT, double* ASSAYPTDEF, double* BPTOL, qr_int* ASSAYMETH, qr_int* INTORDER, double* INTWINDOW,
    qr_int* VISFLAG, qr_int* VISUNIT, qr_int* STFLAG, qr_int* STUNIT, qr_int* TCFLAG, qr_int* TCUNIT,
    qr_int* /*SPAREARG*/, qr_int* GOPT, const qr_int* NGOPT, qr_int* NVAR, qr_int* NEQN, qr_int* NNZ,
    const qr_int* LUNAUX, const qr_int* LUNMSG, qr_int* IERR, qr_len CFGDIR_len, qr_len MODEL_len, qr_len DESCR_len,
    qr_len CNAMES_len, qr_len CUNTXT_len, qr_len KVLFILE_len, qr_len RPTFMT_len, qr_len SUMLBL_len,
    qr_len RATLBL_len) {
  using qrorb::analyzer::Text;
  qrorb::analyzer::CfgArgs a{CFGDIR,
                             CFGDIR_len,
                             MODEL,
                             MODEL_len,
                             Text{DESCR, DESCR_len},
                             Text{CNAMES, CNAMES_len},
                             Text{CUNTXT, CUNTXT_len},
                             Text{KVLFILE, KVLFILE_len},
                             Text{RPTFMT, RPTFMT_len},
                             Text{SUMLBL, SUMLBL_len},
                             Text{RATLBL, RATLBL_len},
                             NC,
                             IDS,
                             NBPORD,
                             *NCMAX,
                             *NTOPT,
                             TOPT,
                             PHASE,
                             IWAT,
                             HCSOLW,
                             EXTFLASH,
                             CUNIT,
                             MFUNIT,
                             VFUNIT,
                             DENUNIT,
                             HVUNIT,
                             VOLBASIS,
                             FMFLOW,
                             FVFLOW,
                             FDENS,
                             FHV,
                             FCFLOW,
                             CMW,
                             CSG,
                             CLMV,
                             CNBP,
                             SGFLAG,
                             APIFLAG,
                             DENFLAG,
                             HHVFLAG,
                             LHVFLAG,
                             VOLAFLAG,
                             RVPFLAG,
                             NRVPC,
                             RVPIDS,
                             RVPAIRMAP,
                             *NAIR,
                             AIRIDS,
                             AIRFRAC,
                             FPMETH,
                             FPCFLAG,
                             NSUM,
                             SUMNC,
                             SUMPOS,
                             *NSUMMAX,
                             *NSUMCMAX,
                             NRATIO,
                             RATNC,
                             RATNUM,
                             RATPOS,
                             *NRATMAX,
                             *NRATCMAX,
                             TBPFLAG,
                             D2887FLAG,
                             D86FLAG,
                             D1160FLAG,
                             D86CRACK,
                             TBPTUNIT,
                             D2887TUNIT,
                             D86TUNIT,
                             D1160TUNIT,
                             RVPUNIT,
                             IH2O,
                             *NCUTMAX,
                             TBPCUT,
                             NTBPCUT,
                             D2887CUT,
                             ND2887CUT,
                             D86CUT,
                             ND86CUT,
                             D86METH,
                             D1160CUT,
                             ND1160CUT,
                             ASSAYOPT,
                             ASSAYPTDEF,
                             BPTOL,
                             ASSAYMETH,
                             INTORDER,
                             INTWINDOW,
                             VISFLAG,
                             VISUNIT,
                             STFLAG,
                             STUNIT,
                             TCFLAG,
                             TCUNIT,
                             GOPT,
                             *NGOPT,
                             NVAR,
                             NEQN,
                             NNZ,
                             *LUNAUX,
                             *LUNMSG,
                             IERR};
  qrorb::analyzer::configure(a);
}
