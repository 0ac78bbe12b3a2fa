// The arguments of the analyzer's residual routine, gathered once by its entry points (the base
// routine and its derivative twin) and read by the one residual body.
#pragma once

#include <string_view>

#include "qrorb/export.h"

namespace qrorb::anlzr {

// Owns nothing: apart from the name's length and the twin's leading dimensions, its fields are
// addresses in the caller's arguments, so it must not outlive the call. front_call fills the first
// part and back_call the rest; a field neither has set is null.
struct ResidualCall {
  // Not zero-terminated for certain, so the sub-model calls pass its data together with its size.
  std::string_view model;
  // Scalars such as nc are kept as addresses too, because the sub-models take every count by
  // reference.
  const qr_int *sdesc = nullptr, *nss = nullptr, *ssclass = nullptr, *nc = nullptr, *ids = nullptr, *ncmax = nullptr;
  const double *cmw = nullptr, *csg = nullptr, *clmv = nullptr, *cnbp = nullptr;
  const qr_int *sgflag = nullptr, *apiflag = nullptr, *denflag = nullptr, *hhvflag = nullptr, *lhvflag = nullptr;
  // volaflag has an entry per assay slot, read at slot number less one; the rvp fields after it
  // are handed on whole.
  const qr_int *volaflag = nullptr, *rvpflag = nullptr, *nrvpc = nullptr, *rvpids = nullptr, *rvpairmap = nullptr,
               *nair = nullptr;
  const double* airfrac = nullptr;
  // fpmeth is read at the flash-point slot number less one, while nbpord and fpcflag are passed as
  // they come.
  const qr_int *nbpord = nullptr, *fpmeth = nullptr, *fpcflag = nullptr;
  // Writable, because the sub-models take it through a non-const pointer; a change they make would
  // be seen by later users of the same call.
  qr_int* topt = nullptr;
  const qr_int *phase = nullptr, *iwat = nullptr, *chem = nullptr, *chemrec = nullptr, *hcsolw = nullptr,
               *extflash = nullptr, *gopt = nullptr, *cunit = nullptr;
  const double *fmflow = nullptr, *fvflow = nullptr, *fdens = nullptr, *fhv = nullptr, *fcflow = nullptr;
  const qr_int *volbasis = nullptr, *nsum = nullptr, *sumnc = nullptr, *sumpos = nullptr, *nratio = nullptr,
               *ratnc = nullptr, *ratnum = nullptr, *ratpos = nullptr;
  // These four are indexed by assay slot: slot 3 reads entry 2 of each. The sub-model gets the
  // address of that one entry, not of the array.
  const qr_int *tbpflag = nullptr, *d2887flag = nullptr, *d86flag = nullptr, *d1160flag = nullptr;
  const qr_int *d86crack = nullptr, *tbptunit = nullptr, *d2887tunit = nullptr, *d86tunit = nullptr,
               *d1160tunit = nullptr, *rvpunit = nullptr, *ih2o = nullptr;
  // Each cut array of doubles is followed by its integer partner, and the assay call passes them
  // in the same pairs.
  const double* tbpcut = nullptr;
  const qr_int* ntbpcut = nullptr;
  const double* d2887cut = nullptr;
  const qr_int* nd2887cut = nullptr;
  const double* d86cut = nullptr;
  const qr_int *nd86cut = nullptr, *d86meth = nullptr;
  const double* d1160cut = nullptr;
  const qr_int* nd1160cut = nullptr;
  // The assay sub-model's settings, dimensions and work arrays, handed on in their order.
  const void* assay1 = nullptr;
  // First of the nine active assay arrays; its derivatives are entry 0 of assay_d.
  double* assay_work = nullptr;
  const double *assay_ends = nullptr, *assay_tol = nullptr;
  const qr_int* assay_method = nullptr;
  const double* assay_window = nullptr;
  // Active as well, with entry 1 of assay_d; the read-only settings around it have no derivatives.
  double* assay_coef = nullptr;
  const qr_int* assay_nord = nullptr;
  const void* assay9 = nullptr;
  // assay_weights is the one writable array here without a derivative partner, so the entries run
  // cum 2, z 3, g 4, u 5, v 6 and fitwork 7, passing over it.
  double *assay_cum = nullptr, *assay_z = nullptr, *assay_g = nullptr, *assay_weights = nullptr, *assay_u = nullptr,
         *assay_v = nullptr, *assay_fitwork = nullptr;
  const qr_int* assay_np = nullptr;
  // Entry 8 of assay_d, the last, belongs to this array.
  double* assay_amt = nullptr;
  const qr_int *visflag = nullptr, *visunit = nullptr, *stflag = nullptr, *stunit = nullptr, *tcflag = nullptr,
               *tcunit = nullptr;
  // Used by the property-set rows; the number of those rows' variables is not among them and is
  // passed to property_set_rows separately.
  const qr_int *nps = nullptr, *setlist = nullptr, *ssel = nullptr, *nprop = nullptr, *dep = nullptr;
  const qr_int *lunaux = nullptr, *lunmsg = nullptr, *psspare = nullptr;
  // A running count that callees add to, not a status they set, so it must point to a live cell
  // before any sub-model is called.
  qr_int* ierr = nullptr;
  // The twin's derivative arrays of the assay's active arrays (work, coef, cum, z, g, u, v,
  // fitwork, amt) with their leading dimensions.
  double* assay_d[9] = {};
  // Held by value, unlike the other integers, and handed on by address, so the struct must stay in
  // place during the twin's calls. Entry k goes with assay_d[k]; both keep their defaults on the
  // base routine's path.
  qr_int assay_ld[9] = {};
};

// Arguments 4 to 70 of the residual routine, the same in its twin (names as in the reader).
#define QRORB_ANLZRRES_FRONT                                                                                       \
  const qr_int *SDESC, const qr_int *NSS, const qr_int *SSCLASS, const qr_int *NC, const qr_int *IDS,              \
      const qr_int *NCMAX, const double *CMW, const double *CSG, const double *CLMV, const double *CNBP,           \
      const qr_int *SGFLAG, const qr_int *APIFLAG, const qr_int *DENFLAG, const qr_int *HHVFLAG,                   \
      const qr_int *LHVFLAG, const qr_int *VOLAFLAG, const qr_int *RVPFLAG, const qr_int *NRVPC,                   \
      const qr_int *RVPIDS, const qr_int *RVPAIRMAP, const qr_int *NAIR, const double *AIRFRAC,                    \
      const qr_int *NBPORD, const qr_int *FPMETH, const qr_int *FPCFLAG, qr_int *TOPT, const qr_int *PHASE,        \
      const qr_int *IWAT, const qr_int *CHEM, const qr_int *CHEMREC, const qr_int *HCSOLW, const qr_int *EXTFLASH, \
      const qr_int *GOPT, const qr_int *CUNIT, const double *FMFLOW, const double *FVFLOW, const double *FDENS,    \
      const double *FHV, const double *FCFLOW, const qr_int *VOLBASIS, const qr_int *NSUM, const qr_int *SUMNC,    \
      const qr_int *SUMPOS, const qr_int *NRATIO, const qr_int *RATNC, const qr_int *RATNUM, const qr_int *RATPOS, \
      const qr_int *TBPFLAG, const qr_int *D2887FLAG, const qr_int *D86FLAG, const qr_int *D1160FLAG,              \
      const qr_int *D86CRACK, const qr_int *TBPTUNIT, const qr_int *D2887TUNIT, const qr_int *D86TUNIT,            \
      const qr_int *D1160TUNIT, const qr_int *RVPUNIT, const qr_int *IH2O, const double *TBPCUT,                   \
      const qr_int *NTBPCUT, const double *D2887CUT, const qr_int *ND2887CUT, const double *D86CUT,                \
      const qr_int *ND86CUT, const qr_int *D86METH, const double *D1160CUT, const qr_int *ND1160CUT

// Must list the same 67 names in the same order as the parameter macro above. Neighbours often
// share a type, so two exchanged names would compile and only show as wrong results. Adding an
// argument means changing both macros, the struct and front_call together.
#define QRORB_ANLZRRES_FRONT_ARGS                                                                                  \
  SDESC, NSS, SSCLASS, NC, IDS, NCMAX, CMW, CSG, CLMV, CNBP, SGFLAG, APIFLAG, DENFLAG, HHVFLAG, LHVFLAG, VOLAFLAG, \
      RVPFLAG, NRVPC, RVPIDS, RVPAIRMAP, NAIR, AIRFRAC, NBPORD, FPMETH, FPCFLAG, TOPT, PHASE, IWAT, CHEM, CHEMREC, \
      HCSOLW, EXTFLASH, GOPT, CUNIT, FMFLOW, FVFLOW, FDENS, FHV, FCFLOW, VOLBASIS, NSUM, SUMNC, SUMPOS, NRATIO,    \
      RATNC, RATNUM, RATPOS, TBPFLAG, D2887FLAG, D86FLAG, D1160FLAG, D86CRACK, TBPTUNIT, D2887TUNIT, D86TUNIT,     \
      D1160TUNIT, RVPUNIT, IH2O, TBPCUT, NTBPCUT, D2887CUT, ND2887CUT, D86CUT, ND86CUT, D86METH, D1160CUT, ND1160CUT

// The call's arguments 4 to 70 and the model name.
ResidualCall front_call(const char* MODEL, qr_len MODEL_len, QRORB_ANLZRRES_FRONT);

// The values of arguments 71 to 99 and 109 to 112 (the twin's derivative arrays come apart).
void back_call(ResidualCall& a, const void* ASSAY1, double* ASSAY2, const double* ASSAY3, const double* ASSAY4,
               const qr_int* ASSAY5, const double* ASSAY6, double* ASSAY7, const qr_int* ASSAY8, const void* ASSAY9,
               double* ASSAY10, double* ASSAY11, double* ASSAY12, double* ASSAY13, double* ASSAY14, double* ASSAY15,
               double* ASSAY16, const qr_int* ASSAY17, const qr_int* VISFLAG, const qr_int* VISUNIT,
               const qr_int* STFLAG, const qr_int* STUNIT, const qr_int* TCFLAG, const qr_int* TCUNIT,
               double* ASSAY18, const qr_int* NPS, const qr_int* SETLIST, const qr_int* SSEL, const qr_int* NPROP,
               const qr_int* DEP, const qr_int* LUNAUX, const qr_int* LUNMSG, const qr_int* PSSPARE, qr_int* IERR);

}  // namespace qrorb::anlzr
