// The arguments of the analyzer's residual routine, gathered once by its entry points (the base
// routine and its derivative twin) and read by the one residual body.
#pragma once

#include <string_view>

#include "qrorb/export.h"

namespace qrorb::anlzr {

struct ResidualCall {
  std::string_view model;
  const qr_int *sdesc = nullptr, *nss = nullptr, *ssclass = nullptr, *nc = nullptr, *ids = nullptr, *ncmax = nullptr;
  const double *cmw = nullptr, *csg = nullptr, *clmv = nullptr, *cnbp = nullptr;
  const qr_int *sgflag = nullptr, *apiflag = nullptr, *denflag = nullptr, *hhvflag = nullptr, *lhvflag = nullptr;
  const qr_int *volaflag = nullptr, *rvpflag = nullptr, *nrvpc = nullptr, *rvpids = nullptr, *rvpairmap = nullptr,
               *nair = nullptr;
  const double* airfrac = nullptr;
  const qr_int *nbpord = nullptr, *fpmeth = nullptr, *fpcflag = nullptr;
  qr_int* topt = nullptr;
  const qr_int *phase = nullptr, *iwat = nullptr, *chem = nullptr, *chemrec = nullptr, *hcsolw = nullptr,
               *extflash = nullptr, *gopt = nullptr, *cunit = nullptr;
  const double *fmflow = nullptr, *fvflow = nullptr, *fdens = nullptr, *fhv = nullptr, *fcflow = nullptr;
  const qr_int *volbasis = nullptr, *nsum = nullptr, *sumnc = nullptr, *sumpos = nullptr, *nratio = nullptr,
               *ratnc = nullptr, *ratnum = nullptr, *ratpos = nullptr;
  const qr_int *tbpflag = nullptr, *d2887flag = nullptr, *d86flag = nullptr, *d1160flag = nullptr;
  const qr_int *d86crack = nullptr, *tbptunit = nullptr, *d2887tunit = nullptr, *d86tunit = nullptr,
               *d1160tunit = nullptr, *rvpunit = nullptr, *ih2o = nullptr;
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
  double* assay_work = nullptr;
  const double *assay_ends = nullptr, *assay_tol = nullptr;
  const qr_int* assay_method = nullptr;
  const double* assay_window = nullptr;
  double* assay_coef = nullptr;
  const qr_int* assay_nord = nullptr;
  const void* assay9 = nullptr;
  double *assay_cum = nullptr, *assay_z = nullptr, *assay_g = nullptr, *assay_weights = nullptr, *assay_u = nullptr,
         *assay_v = nullptr, *assay_fitwork = nullptr;
  const qr_int* assay_np = nullptr;
  double* assay_amt = nullptr;
  const qr_int *visflag = nullptr, *visunit = nullptr, *stflag = nullptr, *stunit = nullptr, *tcflag = nullptr,
               *tcunit = nullptr;
  const qr_int *nps = nullptr, *setlist = nullptr, *ssel = nullptr, *nprop = nullptr, *dep = nullptr;
  const qr_int *lunaux = nullptr, *lunmsg = nullptr, *psspare = nullptr;
  qr_int* ierr = nullptr;
};

}  // namespace qrorb::anlzr
