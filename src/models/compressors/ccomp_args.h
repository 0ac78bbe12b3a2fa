// The argument lists KAV_CCOMPRES, its twin G_KAV_CCOMPRES and KAV_CCOMPJAC share, and the
// filling of the residual record from them. Each entry point names its own leading arguments;
// the position arrays to IERR come last in all three, in this order.
#pragma once

#include "models/compressors/ccomp_internal.h"
#include "qrorb/export.h"

// The position arrays, the links, the capacities, GEN_OPT, IUSER, LUN and IERR.
#define QRORB_CCOMP_TAIL_PARAMS                                                                                      \
  qr_int *ix_lossx, qr_int *ix_suct, qr_int *ix_hoff, qr_int *ix_hmul, qr_int *ix_eoff, qr_int *ix_emul,             \
      qr_int *ix_fin, qr_int *ix_tin, qr_int *ix_pin, qr_int *ix_hin, qr_int *ix_vin, qr_int *ix_zin,                \
      qr_int *ix_fout, qr_int *ix_tout, qr_int *ix_pout, qr_int *ix_hout, qr_int *ix_vout, qr_int *ix_zout,          \
      qr_int *ix_send, qr_int *ix_lossc, qr_int *ix_surgec, qr_int *ix_headc, qr_int *ix_effc,                       \
      const qr_int *link_strm, const qr_int *link_head, const qr_int *link_eff, const qr_int *maxstg,                \
      const qr_int *maxcase, const qr_int *nheadc, const qr_int *neffc, const qr_int *nsurgec, const qr_int *nlossc, \
      const qr_int *gen_opt, const qr_int *iuser, const qr_int *lun, qr_int *ierr
#define QRORB_CCOMP_TAIL_ARGS                                                                                     \
  ix_lossx, ix_suct, ix_hoff, ix_hmul, ix_eoff, ix_emul, ix_fin, ix_tin, ix_pin, ix_hin, ix_vin, ix_zin, ix_fout, \
      ix_tout, ix_pout, ix_hout, ix_vout, ix_zout, ix_send, ix_lossc, ix_surgec, ix_headc, ix_effc, link_strm,    \
      link_head, link_eff, maxstg, maxcase, nheadc, neffc, nsurgec, nlossc, gen_opt, iuser, lun, ierr

// The passive leading arguments, in KAV_CCOMPRES's order (the active arrays are set apart).
#define QRORB_CCOMP_PASSIVE_PARAMS                                                                                   \
  const char *model, const double *fac, const qr_int *stg_topt, const qr_int *nstage, const qr_int *ncase,           \
      const qr_int *case_nstg, const qr_int *case_stg, const qr_int *stg_nsec, const qr_int *stg_nc,                 \
      const qr_int *loss_form, const qr_int *stg_comp, const qr_int *maxcmp, const qr_int *ntopt,                    \
      const qr_int *head_form, const qr_int *eff_form, const qr_int *surge_form, const double *lossc0,               \
      const double *surgec0, const double *headc0, const double *effc0, const qr_int *spd_code, const qr_int *phase, \
      qr_len model_len
#define QRORB_CCOMP_PASSIVE_ARGS                                                                                  \
  model, fac, stg_topt, nstage, ncase, case_nstg, case_stg, stg_nsec, stg_nc, loss_form, stg_comp, maxcmp, ntopt, \
      head_form, eff_form, surge_form, lossc0, surgec0, headc0, effc0, spd_code, phase, model_len

namespace qrorb::compressors {

template <class Io>
void fill_passive(ResArgs<Io>& a, QRORB_CCOMP_PASSIVE_PARAMS) {
  a.model = {model, static_cast<std::size_t>(model_len > 0 ? model_len : 0)};
  a.fac = fac, a.stg_topt = stg_topt, a.ntopt = *ntopt, a.nstage = *nstage, a.ncase = *ncase;
  a.case_nstg = case_nstg, a.case_stg = case_stg, a.nsec = stg_nsec, a.nc = stg_nc, a.loss_form = loss_form;
  a.comps = stg_comp, a.maxcmp = *maxcmp, a.head_form = head_form, a.eff_form = eff_form;
  a.surge_form = surge_form, a.lossc0 = lossc0, a.surgec0 = surgec0, a.headc0 = headc0, a.effc0 = effc0;
  a.spd_code = spd_code, a.phase = *phase;
}

template <class Io>
void fill_tail(ResArgs<Io>& a, QRORB_CCOMP_TAIL_PARAMS) {
  (void)maxcase;  // the capacity of the loss tables is the Jacobian's concern only
  a.ix = Positions{ix_lossx, ix_suct, ix_hoff, ix_hmul,  ix_eoff,   ix_emul,  ix_fin,  ix_tin,
                   ix_pin,   ix_hin,  ix_vin,  ix_zin,   ix_fout,   ix_tout,  ix_pout, ix_hout,
                   ix_vout,  ix_zout, ix_send, ix_lossc, ix_surgec, ix_headc, ix_effc};
  a.link_strm = link_strm, a.link_head = link_head, a.link_eff = link_eff, a.maxstg = *maxstg;
  a.nheadc = *nheadc, a.neffc = *neffc, a.nsurgec = *nsurgec, a.nlossc = *nlossc, a.gen_opt = gen_opt;
  a.iuser = iuser, a.lun = *lun, a.ierr = ierr;
}

}  // namespace qrorb::compressors

// The derivative twin of KAV_CCOMPRES (not exported): g_p_, then its 72 arguments with X, F,
// LOSSC, STG_DIAM, HEADC, EFFC, SURGEC, BASE_SPEED, RES1, RES2, PHI1, PHI2 and KVAL as triples.
extern "C" void G_KAV_CCOMPRES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const double* fac, const qr_int* stg_topt, const qr_int* nstage,
    const qr_int* ncase, const qr_int* case_nstg, const qr_int* case_stg, const qr_int* stg_nsec,
    const qr_int* stg_nc, const qr_int* loss_form, double* lossc, double* g_lossc, const qr_int* ldg_lossc,
    const qr_int* stg_comp, const qr_int* maxcmp, const qr_int* ntopt, double* stg_diam, double* g_stg_diam,
    const qr_int* ldg_stg_diam, const qr_int* head_form, double* headc, double* g_headc, const qr_int* ldg_headc,
    const qr_int* eff_form, double* effc, double* g_effc, const qr_int* ldg_effc, const qr_int* surge_form,
    double* surgec, double* g_surgec, const qr_int* ldg_surgec, const double* lossc0, const double* surgec0,
    const double* headc0, const double* effc0, const qr_int* spd_code, double* base_speed, double* g_base_speed,
    const qr_int* ldg_base_speed, const qr_int* phase, double* res1, double* g_res1, const qr_int* ldg_res1,
    double* res2, double* g_res2, const qr_int* ldg_res2, double* phi1, double* g_phi1, const qr_int* ldg_phi1,
    double* phi2, double* g_phi2, const qr_int* ldg_phi2, double* kval, double* g_kval, const qr_int* ldg_kval,
    double* dx, QRORB_CCOMP_TAIL_PARAMS, qr_len model_len);
