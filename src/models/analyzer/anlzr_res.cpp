// KAV_ANLZRRES: the arguments gathered once, the residual body run on double.
#include "models/analyzer/anlzr_res_call.h"
#include "models/analyzer/anlzr_residual_body.h"
#include "qrorb/anlzr.h"

namespace qrorb::anlzr {
namespace {

// Saved between calls: the free-water properties of the last call that evaluated them, and the
// row counter.
double g_res_water[3] = {};
// Static storage keeps one counter for the process, not one per analyzer instance. It goes to the
// residual body by reference, as the water values do, so calls that share them must not overlap in
// time.
qr_int g_res_row = 0;

}  // namespace

// Copies addresses only; no argument is read here, so a null pointer passes through unnoticed
// until the body or a sub-model uses it. The caller's cells must stay alive as long as the result
// is used.
ResidualCall front_call(const char* MODEL, qr_len MODEL_len, QRORB_ANLZRRES_FRONT) {
  ResidualCall a;
  // The name comes with its length and need not end in a zero byte, so the view is built from
  // both.
  a.model = std::string_view(MODEL, static_cast<std::size_t>(MODEL_len));
  a.sdesc = SDESC, a.nss = NSS, a.ssclass = SSCLASS, a.nc = NC, a.ids = IDS, a.ncmax = NCMAX;
  a.cmw = CMW, a.csg = CSG, a.clmv = CLMV, a.cnbp = CNBP;
  a.sgflag = SGFLAG, a.apiflag = APIFLAG, a.denflag = DENFLAG, a.hhvflag = HHVFLAG, a.lhvflag = LHVFLAG;
  a.volaflag = VOLAFLAG, a.rvpflag = RVPFLAG, a.nrvpc = NRVPC, a.rvpids = RVPIDS, a.rvpairmap = RVPAIRMAP;
  // topt is stored as a writable pointer, unlike the other arguments of this front part, because
  // the sub-models take it that way.
  a.nair = NAIR, a.airfrac = AIRFRAC, a.nbpord = NBPORD, a.fpmeth = FPMETH, a.fpcflag = FPCFLAG, a.topt = TOPT;
  a.phase = PHASE, a.iwat = IWAT, a.chem = CHEM, a.chemrec = CHEMREC, a.hcsolw = HCSOLW, a.extflash = EXTFLASH;
  a.gopt = GOPT, a.cunit = CUNIT;
  a.fmflow = FMFLOW, a.fvflow = FVFLOW, a.fdens = FDENS, a.fhv = FHV, a.fcflow = FCFLOW;
  a.volbasis = VOLBASIS, a.nsum = NSUM, a.sumnc = SUMNC, a.sumpos = SUMPOS;
  a.nratio = NRATIO, a.ratnc = RATNC, a.ratnum = RATNUM, a.ratpos = RATPOS;
  a.tbpflag = TBPFLAG, a.d2887flag = D2887FLAG, a.d86flag = D86FLAG, a.d1160flag = D1160FLAG;
  a.d86crack = D86CRACK, a.tbptunit = TBPTUNIT, a.d2887tunit = D2887TUNIT, a.d86tunit = D86TUNIT;
  a.d1160tunit = D1160TUNIT, a.rvpunit = RVPUNIT, a.ih2o = IH2O;
  a.tbpcut = TBPCUT, a.ntbpcut = NTBPCUT, a.d2887cut = D2887CUT, a.nd2887cut = ND2887CUT, a.d86cut = D86CUT;
  a.nd86cut = ND86CUT, a.d86meth = D86METH, a.d1160cut = D1160CUT, a.nd1160cut = ND1160CUT;
  return a;
}

// Completes the struct front_call returned; until then these fields, ierr among them, are null.
// The derivative arrays are not set here, so on the base routine's path assay_d and assay_ld keep
// their null and zero defaults.
void back_call(ResidualCall& a, const void* ASSAY1, double* ASSAY2, const double* ASSAY3, const double* ASSAY4,
               const qr_int* ASSAY5, const double* ASSAY6, double* ASSAY7, const qr_int* ASSAY8, const void* ASSAY9,
               double* ASSAY10, double* ASSAY11, double* ASSAY12, double* ASSAY13, double* ASSAY14, double* ASSAY15,
               double* ASSAY16, const qr_int* ASSAY17, const qr_int* VISFLAG, const qr_int* VISUNIT,
               const qr_int* STFLAG, const qr_int* STUNIT, const qr_int* TCFLAG, const qr_int* TCUNIT,
               double* ASSAY18, const qr_int* NPS, const qr_int* SETLIST, const qr_int* SSEL, const qr_int* NPROP,
               const qr_int* DEP, const qr_int* LUNAUX, const qr_int* LUNMSG, const qr_int* PSSPARE, qr_int* IERR) {
  // The numbered arguments get their working names here, by position. Many share a type, so an
  // exchanged pair would compile and hand the assay sub-model the wrong array.
  a.assay1 = ASSAY1, a.assay_work = ASSAY2, a.assay_ends = ASSAY3, a.assay_tol = ASSAY4, a.assay_method = ASSAY5;
  a.assay_window = ASSAY6, a.assay_coef = ASSAY7, a.assay_nord = ASSAY8, a.assay9 = ASSAY9, a.assay_cum = ASSAY10;
  a.assay_z = ASSAY11, a.assay_g = ASSAY12, a.assay_weights = ASSAY13, a.assay_u = ASSAY14, a.assay_v = ASSAY15;
  // ASSAY18 belongs with the other assay arrays although it arrives after the transport flags in
  // the argument list.
  a.assay_fitwork = ASSAY16, a.assay_np = ASSAY17, a.assay_amt = ASSAY18;
  a.visflag = VISFLAG, a.visunit = VISUNIT, a.stflag = STFLAG, a.stunit = STUNIT, a.tcflag = TCFLAG;
  a.tcunit = TCUNIT;
  a.nps = NPS, a.setlist = SETLIST, a.ssel = SSEL, a.nprop = NPROP, a.dep = DEP;
  a.lunaux = LUNAUX, a.lunmsg = LUNMSG, a.psspare = PSSPARE, a.ierr = IERR;
}

}  // namespace qrorb::anlzr

// C linkage keeps the name unmangled, and the length of MODEL comes last by value, as Fortran
// compilers pass character lengths. The result is in RESID and IERR, since nothing is returned.
extern "C" void KAV_ANLZRRES(const char* MODEL, const double* X, double* RESID, QRORB_ANLZRRES_FRONT,
                             const void* ASSAY1, double* ASSAY2, const double* ASSAY3, const double* ASSAY4,
                             const qr_int* ASSAY5, const double* ASSAY6, double* ASSAY7, const qr_int* ASSAY8,
                             const void* ASSAY9, double* ASSAY10, double* ASSAY11, double* ASSAY12, double* ASSAY13,
                             double* ASSAY14, double* ASSAY15, double* ASSAY16, const qr_int* ASSAY17,
                             const qr_int* VISFLAG, const qr_int* VISUNIT, const qr_int* STFLAG, const qr_int* STUNIT,
                             const qr_int* TCFLAG, const qr_int* TCUNIT, double* ASSAY18, const qr_int* NPS,
                             const qr_int* SETLIST, const qr_int* SSEL, const qr_int* NPROP, const qr_int* DEP,
                             double* REC1, double* REC2, double* REC3, double* PHI1, double* PHI2, double* PHI3,
                             double* KVAL, double* DX, double* FLWORK, const qr_int* LUNAUX, const qr_int* LUNMSG,
                             const qr_int* PSSPARE, qr_int* IERR, qr_len MODEL_len) {
  using namespace qrorb::anlzr;
  // The macro expands to the bare parameter names, so this function's parameters must keep the
  // names the front macro declares.
  ResidualCall a = front_call(MODEL, MODEL_len, QRORB_ANLZRRES_FRONT_ARGS);
  back_call(a, ASSAY1, ASSAY2, ASSAY3, ASSAY4, ASSAY5, ASSAY6, ASSAY7, ASSAY8, ASSAY9, ASSAY10, ASSAY11, ASSAY12,
            ASSAY13, ASSAY14, ASSAY15, ASSAY16, ASSAY17, VISFLAG, VISUNIT, STFLAG, STUNIT, TCFLAG, TCUNIT, ASSAY18,
            NPS, SETLIST, SSEL, NPROP, DEP, LUNAUX, LUNMSG, PSSPARE, IERR);
  // FLWORK is listed before DX, the reverse of the argument list. Both arrive as double pointers,
  // so the order must follow the members of Work.
  const qrorb::io::Work<qrorb::io::Plain> w{{REC1, REC2, REC3}, {PHI1, PHI2, PHI3}, KVAL, FLWORK, DX};
  // Plain pairs X with RESID and picks the version without derivatives; the saved water values and
  // row counter go along so that they outlast the call.
  residual_body(qrorb::io::Plain{X, RESID}, w, g_res_water, a, g_res_row);
}
